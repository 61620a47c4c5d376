#pragma once

// Reading printed PDF files with poppler-utils, and waiting for the jobs of the capture printer.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSizeF>
#include <QStandardPaths>
#include <QThread>
#include <QVector>

namespace lorvanta::test {

inline constexpr double MmPerPdfPoint = 25.4 / 72.0;
inline constexpr double ToleranceMm = 0.5;  // of a position read back from a PDF

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// A word as pdftotext places it: its box in points from the page's top-left corner.
struct PdfWordBox {
    QString text;
    QRectF box;
};
struct PdfPageWords {
    QSizeF size;  // points
    QVector<PdfWordBox> words;  // in reading order
};

// The pages of a PDF file with their words; only page `page` when it is above 0.
inline QVector<PdfPageWords> pdfPageWords(const QString& pdf, int page = 0)
{
    QStringList arguments{QStringLiteral("-bbox")};
    if (page > 0)
        arguments += {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    const QString html = run(QStringLiteral("pdftotext"), arguments + QStringList{pdf, QStringLiteral("-")});
    static const QRegularExpression item(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re"));
    QVector<PdfPageWords> pages;
    for (auto match = item.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) {
            pages.append({QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QString text = m.captured(7)
                                     .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                                     .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                                     .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                                     .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.last().words.append({text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                    QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
        }
    }
    return pages;
}

// Where a word's top-left corner as drawn lies on a landscape page that lies on the upright sheet a quarter turn
// anticlockwise (its left edge along the sheet's bottom): millimetres from the page's own top-left corner.
inline QPointF turnedPageCorner(QSizeF sheetPt, const PdfWordBox& word)
{
    return QPointF(sheetPt.height() - word.box.bottom(), word.box.left()) * MmPerPdfPoint;
}

// The top-left corners of the words of page 1 (one per distinct word) of such a turned page.
inline QHash<QString, QPointF> turnedPageWordCorners(const QString& pdf)
{
    QHash<QString, QPointF> corners;
    for (const PdfPageWords& page : pdfPageWords(pdf, 1)) {
        for (const PdfWordBox& word : page.words)
            corners.insert(word.text, turnedPageCorner(page.size, word));
    }
    return corners;
}

struct PdfWord {
    QString text;
    QPointF corner;  // top-left, millimetres from the paper's corner
};

// The words of one page in reading order; `turned`: as drawn on a landscape page lying on the sheet a quarter
// turn anticlockwise (see turnedPageCorner()).
inline QVector<PdfWord> pdfWords(const QString& pdf, int page = 1, bool turned = false)
{
    QVector<PdfWord> words;
    for (const PdfPageWords& onPage : pdfPageWords(pdf, page)) {
        for (const PdfWordBox& word : onPage.words)
            words.append({word.text, turned ? turnedPageCorner(onPage.size, word) : word.box.topLeft() * MmPerPdfPoint});
    }
    return words;
}

// Top-left corners of the words of page 1 (one per distinct word).
inline QHash<QString, QPointF> wordCorners(const QString& pdf)
{
    QHash<QString, QPointF> corners;
    for (const PdfWord& word : pdfWords(pdf))
        corners.insert(word.text, word.corner);
    return corners;
}

struct PdfPage {
    QSizeF sizeMm;
    int pages = 0;
};

inline PdfPage pdfInfo(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    PdfPage page;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"re(Page size:\s+([\d.]+) x ([\d.]+) pts)re")).match(info);
    if (size.hasMatch())
        page.sizeMm = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) * MmPerPdfPoint;
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral(R"re(Pages:\s+(\d+))re")).match(info);
    if (pages.hasMatch())
        page.pages = pages.captured(1).toInt();
    return page;
}

inline QString fontsOf(const QString& pdf) { return run(QStringLiteral("pdffonts"), {pdf}); }

// The whole text of a printed PDF file.
inline QString pdfText(const QString& pdf)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The jobs of the capture printer (LORVANTA_CAPTURE_DIR), each stored as job-<CUPS job id>.pdf. Other
// tests print to the same queue at the same time: a test finds its own jobs by their id.
class CaptureJobs {
public:
    explicit CaptureJobs(const QString& dir) : m_dir(dir)
    {
        const QStringList names = m_dir.entryList(filter(), QDir::Files);
        m_seen = QSet<QString>(names.begin(), names.end());
    }

    // The path of the next job that arrives, "" after the timeout. It may be another test's job: only
    // for a test that has the queue to itself.
    QString next(int timeoutMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            for (const QString& name : m_dir.entryList(filter(), QDir::Files, QDir::Name)) {
                if (!m_seen.contains(name)) {
                    m_seen.insert(name);
                    return m_dir.filePath(name);
                }
            }
            QThread::msleep(100);
        }
        return {};
    }

    // The path of the job with this CUPS id once it has landed, "" after the timeout.
    QString job(int id, int timeoutMs = 60000) const
    {
        const QString path = m_dir.filePath(QStringLiteral("job-%1.pdf").arg(id));
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(path)) {
            if (waited.elapsed() > timeoutMs)
                return {};
            QThread::msleep(50);
        }
        return path;
    }

    // The jobs that landed since this object was made, up to the job with id `last`: the queue prints
    // in order, so once `last` has landed every earlier job of the queue has too.
    QStringList landedUpTo(int last) const
    {
        QStringList landed;
        for (const QString& name : m_dir.entryList(filter(), QDir::Files)) {
            if (!m_seen.contains(name) && idOf(name) <= last)
                landed.append(m_dir.filePath(name));
        }
        return landed;
    }

    // The next job whose text holds the token (other tests print to the same queue), "" after the
    // timeout; the texts of the other jobs that arrived before it are added to passed.
    QString nextHolding(const QString& token, QStringList* passed = nullptr, int timeoutMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            const QString job = next(int(timeoutMs - waited.elapsed()));
            if (job.isEmpty())
                break;
            const QString text = run(QStringLiteral("pdftotext"), {job, QStringLiteral("-")});
            if (text.contains(token))
                return job;
            if (passed)
                passed->append(text);
        }
        return {};
    }

private:
    static QStringList filter() { return {QStringLiteral("job-*.pdf")}; }
    static int idOf(const QString& name) { return name.mid(4, name.size() - 8).toInt(); }

    QDir m_dir;
    QSet<QString> m_seen;
};

}  // namespace lorvanta::test
