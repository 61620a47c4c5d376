// What reaches the paper through real printer drivers: each form printed as the user prints it, on a
// queue whose driver (a PPD of cups-filters) filters the job, and every word measured on the sheet the
// filters made, from the printable corner the driver's PPD gives.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "common/cupsjob.h"
#include "cupswindow_support.h"
#include "formsettings.h"
#include "pdf_support.h"
#include "privatecups_support.h"
#include "receipt_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;

// A text a form drew: where it asked for it, millimetres from the page's printable corner.
struct DrawnText {
    QPointF mm;
    QString text;
};
struct DrawnPage {
    PageSetup setup;
    QVector<DrawnText> texts;
};
using DrawnDocument = QVector<DrawnPage>;

// The Qt back end, keeping what each document drew; `sent` is called with each document's CUPS job.
class TracingBackend : public QtPrinterBackend {
public:
    QVector<DrawnDocument> documents;  // sent ones, in order
    std::function<void(int job)> sent;

    void beginDocument(const QString& printer, const DocumentOptions& options) override
    {
        QtPrinterBackend::beginDocument(printer, options);
        m_open.clear();
    }
    void beginPage(const PageSetup& page) override
    {
        QtPrinterBackend::beginPage(page);
        m_open.append({page, {}});
    }
    void drawText(double xMm, double yMm, const FontSpec& font, const QString& text) override
    {
        QtPrinterBackend::drawText(xMm, yMm, font, text);
        m_open.last().texts.append({QPointF(xMm, yMm), text});
    }
    QString endDocument() override
    {
        const QString notice = QtPrinterBackend::endDocument();
        documents.append(m_open);
        if (sent)
            sent(lastJobId());
        return notice;
    }

private:
    DrawnDocument m_open;
};

// The unprintable edges of a driver's sheets as its PPD gives them.
class PpdMargins {
public:
    explicit PpdMargins(const QString& ppd)
    {
        QFile file(ppd);
        if (!file.open(QIODevice::ReadOnly))
            return;
        static const QRegularExpression dimension(
            QStringLiteral(R"re(^\*PaperDimension ([^/:]+)[^:]*:\s*"([\d.]+) ([\d.]+)")re"), QRegularExpression::MultilineOption);
        static const QRegularExpression area(
            QStringLiteral(R"re(^\*ImageableArea ([^/:]+)[^:]*:\s*"([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression hardware(
            QStringLiteral(R"(^\*HWMargins:\s*([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+))"), QRegularExpression::MultilineOption);
        const QString text = QString::fromLatin1(file.readAll());
        for (auto m = dimension.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch d = m.next();
            m_sizes.insert(d.captured(1), QSizeF(d.captured(2).toDouble(), d.captured(3).toDouble()));
        }
        for (auto m = area.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch a = m.next();
            m_areas.insert(a.captured(1), QRectF(QPointF(a.captured(2).toDouble(), a.captured(3).toDouble()),
                                                 QPointF(a.captured(4).toDouble(), a.captured(5).toDouble())));
        }
        static const QRegularExpression defaultSize(QStringLiteral(R"(^\*DefaultPageSize:\s*(\S+))"),
                                                    QRegularExpression::MultilineOption);
        m_defaultSheet = m_sizes.value(defaultSize.match(text).captured(1)) * MmPerPoint;
        if (const QRegularExpressionMatch h = hardware.match(text); h.hasMatch())
            m_custom = QMarginsF(h.captured(1).toDouble(), h.captured(4).toDouble(), h.captured(3).toDouble(),
                                 h.captured(2).toDouble()) * MmPerPoint;
    }

    bool valid() const { return !m_areas.isEmpty(); }
    // The sheet the driver prints on unless told, in millimetres.
    QSizeF defaultSheet() const { return m_defaultSheet; }

    // Left, top, right and bottom edges in millimetres of an upright sheet of that size (points): a size
    // the PPD lists, or else its custom size.
    QMarginsF of(QSizeF sheetPt) const
    {
        for (auto size = m_sizes.cbegin(); size != m_sizes.cend(); ++size) {
            const QRectF area = m_areas.value(size.key());
            if (size.key().contains(u'.') || area.isEmpty() || qAbs(size->width() - sheetPt.width()) > 1.5
                || qAbs(size->height() - sheetPt.height()) > 1.5)
                continue;  // another size, or a borderless variant of one
            return QMarginsF(area.left(), size->height() - area.bottom(), size->width() - area.right(), area.top())
                * MmPerPoint;
        }
        return m_custom;
    }

private:
    QHash<QString, QSizeF> m_sizes;
    QHash<QString, QRectF> m_areas;  // from the sheet's bottom-left corner, as PostScript counts
    QMarginsF m_custom;
    QSizeF m_defaultSheet;
};

// A sheet the driver made, with its words.
struct Sheet {
    QSizeF sizePt;
    QVector<PdfWordBox> words;
    bool turned = false;  // the page was turned onto it: its lines run up or down the sheet

    explicit Sheet(const PdfPageWords& page) : sizePt(page.size), words(page.words)
    {
        int across = 0;
        int upOrDown = 0;
        for (const PdfWordBox& word : words) {
            if (word.text.size() >= 3)
                (word.box.height() > word.box.width() ? upOrDown : across)++;
        }
        turned = upOrDown > across;
    }

    // Where the page's text corners lie, millimetres from the page's top-left corner as it was drawn. A
    // page turned anticlockwise has its left edge along the sheet's bottom; clockwise, along the top.
    QPointF pageCorner(const PdfWordBox& word, LandscapeTurn turn) const
    {
        if (!turned)
            return word.box.topLeft() * MmPerPoint;
        if (turn == LandscapeTurn::Clockwise)
            return QPointF(word.box.top(), sizePt.width() - word.box.right()) * MmPerPoint;
        return QPointF(sizePt.height() - word.box.bottom(), word.box.left()) * MmPerPoint;
    }

    // The page's printable corner on this sheet.
    QPointF printableCorner(const PpdMargins& ppd, LandscapeTurn turn) const
    {
        const QMarginsF edges = ppd.of(sizePt);
        if (!turned)
            return QPointF(edges.left(), edges.top());
        if (turn == LandscapeTurn::Clockwise)
            return QPointF(edges.top(), edges.right());
        return QPointF(edges.bottom(), edges.left());
    }
};

QVector<Sheet> sheetsOf(const QString& pdf)
{
    QVector<Sheet> sheets;
    for (const PdfPageWords& page : pdfPageWords(pdf))
        sheets.append(Sheet(page));
    return sheets;
}

// Each drawn text's first word lies within 0.5 mm of its position from the sheet's printable corner.
// Returns how many texts were checked.
int expectWordsAtTheirPlaces(const DrawnPage& drawn, const Sheet& sheet, const PpdMargins& ppd, LandscapeTurn turn)
{
    const QPointF corner = sheet.printableCorner(ppd, turn);
    int checked = 0;
    constexpr double LineMm = 6;  // room for a line of text
    for (const DrawnText& text : drawn.texts) {
        const QString first = text.text.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const QPointF wanted = corner + text.mm;
        if (first.size() < 2 || wanted.x() > drawn.setup.sizeMm.width() - LineMm
            || wanted.y() > drawn.setup.sizeMm.height() - LineMm)
            continue;  // a letter, or a word the settings put past the page's edge, on no sheet
        QString seen;
        bool found = false;
        for (const PdfWordBox& word : sheet.words) {
            if (word.text != first)
                continue;
            const QPointF at = sheet.pageCorner(word, turn);
            found = found || (qAbs(at.x() - wanted.x()) <= ToleranceMm && qAbs(at.y() - wanted.y()) <= ToleranceMm);
            seen += QStringLiteral(" (%1, %2)").arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2);
        }
        EXPECT_TRUE(found) << first.toStdString() << " wanted at (" << wanted.x() << ", " << wanted.y()
                           << ") from the corner (" << corner.x() << ", " << corner.y() << "), found at"
                           << seen.toStdString();
        ++checked;
    }
    return checked;
}


using TracingWindow = CupsWindowWith<ScriptedDialogs, TracingBackend>;

// Every print of the program that puts words on a sheet, started as the user starts it.
struct FormPath {
    std::string what;
    std::function<void(TracingWindow&)> print;
};

// Every form's settings, the posting list's name column at the printable corner's edge.
void writeFormSettings()
{
    writeSettings(returnReceiptSettings());
    writeSettings(documentReceiptSettings());
    writeSettings(codCardFonts());  // the money order's and the card's fonts
    writeSettings(codCardSettings());
    writeSettings(envelopeSettings());
    writeSettings(postingReceiptSettings());
    FjBeallitas list = postingListLayout();
    list.NevBal = 0;
    writeSettings(list);
}

// The tabs that print what is typed on them, filled in.
void fillTabs(FrmLorvanta& w)
{
    const std::pair<const char*, const char*> boxes[] = {
        {"txNev3", "Kiss Anna"},           {"txCim3_1", "9021 Győr"},          {"txCim3_2", "Fő utca 1."},
        {"lbSajatNev", "Lorvanta Kft."},    {"lbSajatCim1", "1011 Budapest"},   {"lbSajatCim2", "Duna sor 2."},
        {"txErtek", "50000"},               {"txUtanvet", "1500"},
        {"txtIratCimzettNev", "Kiss Anna"}, {"txtIratCimzettHelyseg", "Győr"},
        {"txtIratCimzettUtca", "Fő utca 1."}, {"txtIratCimzettIrszam", "9021"},
        {"lbIratFeladoNev", "Saját Kft."},  {"lbIratFeladoCim1", "7621 Pécs"}, {"lbIratFeladoCim2", "Király u. 3."},
        {"txtIratSzama", "IR/1"},           {"txtIratFajtaja", "Határozat"},   {"txtIratMelleklet", "1 db"},
        {"txtIratFelvPosta", "Pécs 1"},     {"txtIratKuldAzonosito", "RB123"},
        {"RtxOsszeg", "1500"},              {"RtxCim", "9021 Győr, Fő utca 1."},
        {"RlbNev", "Címzett Bt."},          {"RlbHelys", "Szeged"},            {"RlbCim", "Tisza L. krt. 5."},
        {"RlbIrsz", "6720"},
        {"txUosszeg", "1500"},              {"txUNev", "Kiss Anna"},           {"txUCim", "9021 Győr, Fő utca 1."},
        {"txtBoritekCimzettNev", "Kiss Anna"}, {"txtBoritekCimzettCim1", "Győr"},
        {"txtBoritekCimzettCim2", "Fő utca 1."}, {"txtBoritekCimzettIrSzam", "9021"},
        {"txtBoritekFeladoNev", "Lorvanta Kft."}, {"txtBoritekFeladoCim1", "Budapest"},
        {"txtBoritekFeladoCim2", "Duna sor 2."}, {"txtBoritekFeladoIrSzam", "1011"},
    };
    for (const auto& [box, text] : boxes)
        w.setText(QLatin1String(box), QString::fromUtf8(text));
}

std::vector<FormPath> everyFormPath()
{
    static const char* const tabs[] = {"yellow slip",   "return receipt", "posting receipt", "envelope",
                                       "label sheet",   "official receipt", "money order",   "cash-on-delivery card"};
    std::vector<FormPath> paths;
    for (int tab = 0; tab < 8; ++tab) {
        for (const char* button : {"cmdPrint", "cmdCsPrint"}) {
            for (const char* feed : {"OpOrientacioAllo", "OpOrientacioFekvo"}) {
                const bool labels = tab == LabelTab;
                if (labels && (QByteArray(button) == "cmdCsPrint" || QByteArray(feed) == "OpOrientacioFekvo"))
                    continue;  // one label print
                if (tab == 2 && QByteArray(button) == "cmdCsPrint")
                    continue;  // the posting receipt has no batch
                const std::string what = std::string(tabs[tab]) + (QByteArray(button) == "cmdCsPrint" ? " batch" : "")
                                         + (labels ? "" : QByteArray(feed) == "OpOrientacioAllo" ? ", Álló" : ", Fekvő");
                paths.push_back({what, [=](TracingWindow& w) { w.click(tab, feed, button); }});
            }
        }
    }
    paths.push_back({"posting list", [](TracingWindow& w) { w.window->menuItem(QStringLiteral("mnuCimzettekNyomtatasa"))->trigger(); }});
    return paths;
}

struct Driver {
    const char* what;
    const char* ppd;
    QStringList lpadminOptions;
    LandscapeTurn turn = LandscapeTurn::Anticlockwise;  // how its filters lay a landscape page on the sheet
};

// A laser whose driver gives unequal margins (6.35 mm sides, 12.7 mm top and bottom) and takes no custom
// sizes; its queue fits pages to the sheet unless a job says otherwise.
const Driver UnequalMargins{"unequal margins, no custom sizes, fit by default",
                            "/usr/share/ppd/cupsfilters/HP-Color_LaserJet_CM3530_MFP-PDF.ppd",
                            {QStringLiteral("-o"), QStringLiteral("print-scaling-default=fit")}};
// A printer with equal margins on A4 (and unequal ones on DL) that takes custom sizes.
const Driver EqualMargins{"equal margins, custom sizes",
                          "/usr/share/ppd/cupsfilters/Fuji_Xerox-DocuPrint_CM305_df-PDF.ppd", {}};
// The laser's driver as a printer that takes landscape pages the other way round ("Minus90").
const Driver TurningClockwise{"unequal margins, landscape turned clockwise",
                              "/usr/share/ppd/cupsfilters/HP-Color_LaserJet_CM3530_MFP-PDF.ppd", {},
                              LandscapeTurn::Clockwise};

// What one print sent: each document as drawn and the sheets the driver made of it.
struct Printed {
    QVector<DrawnDocument> drawn;
    QVector<QVector<Sheet>> sheets;
    QString messages;
};

class DriverPrintCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_HERE(havePoppler() ? "" : "poppler-utils not installed");
        for (const Driver* driver : {&UnequalMargins, &EqualMargins})
            REQUIRE_HERE(QFile::exists(QLatin1String(driver->ppd)) ? ""
                                                                      : std::string("no PPD ") + driver->ppd + " (cups-filters)");
        REQUIRE_HERE(m_cups.missing().toStdString());
    }

    // The driver's PPD. The clockwise one is the laser's, saying so, with its right and top edges 10 pt
    // wider than its left and bottom ones, so that each turn has a corner of its own.
    QString ppdOf(const Driver& driver) const
    {
        if (driver.turn != LandscapeTurn::Clockwise)
            return QLatin1String(driver.ppd);
        QFile original(QLatin1String(driver.ppd));
        EXPECT_TRUE(original.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(original.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("*LandscapeOrientation: Plus90")));
        text.replace(QStringLiteral("*LandscapeOrientation: Plus90"), QStringLiteral("*LandscapeOrientation: Minus90"));
        static const QRegularExpression area(QStringLiteral(R"re((\*ImageableArea [^:]*:\s*"[\d.]+ [\d.]+) ([\d.]+) ([\d.]+)")re"));
        QString turned;
        qsizetype from = 0;
        for (auto m = area.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch a = m.next();
            turned += text.mid(from, a.capturedStart() - from)
                    + QStringLiteral("%1 %2 %3\"").arg(a.captured(1)).arg(a.captured(2).toDouble() - 10).arg(a.captured(3).toDouble() - 10);
            from = a.capturedEnd();
        }
        turned += text.mid(from);
        const QString path = m_out.filePath(QStringLiteral("clockwise.ppd"));
        test::writeFile(path, turned.toLatin1());
        return path;
    }

    // A queue printing through the driver; its jobs land in the test's folder.
    QString addQueue(const Driver& driver)
    {
        const QString queue = queueName("Driver");
        m_cups.removeQueue(queue);
        EXPECT_TRUE(m_cups.addDriverQueue(queue, ppdOf(driver), output(), driver.lpadminOptions));
        return queue;
    }

    // The print, started as the user starts it, with every form's settings and tab filled in.
    Printed print(const QString& queue, const FormPath& path)
    {
        TracingWindow w(queue);
        writeFormSettings();
        fillTabs(*w.window);
        Printed printed;
        w.backend->sent = [&](int job) {
            EXPECT_EQ(m_cups.waitUntilDone(job), QStringLiteral("completed")) << m_cups.errorLog().toStdString();
            const QString kept = m_out.filePath(QStringLiteral("job-%1.pdf").arg(job));
            EXPECT_TRUE(QFile::rename(output(), kept));
            printed.sheets.append(sheetsOf(kept));
        };
        w.dialogs.queuePrinterOk(queue);
        path.print(w);
        printed.drawn = w.backend->documents;
        printed.messages = w.messageTexts().join(u'|');
        return printed;
    }

private:
    QString output() const { return m_out.filePath(QStringLiteral("sheet.pdf")); }

    PrivateCups m_cups;
    QTemporaryDir m_out;
};

}  // namespace

// Every form, landscape and portrait, on each driver: every word drawn lands at its position from the
// printable corner of the page as the driver laid it on the sheet, 1:1 where the queue would fit it.
TEST_F(DriverPrintCups, EveryFormLandsAtItsPositionsFromThePrintableCornerOfTheDriversSheet)
{
    for (const Driver* driver : {&UnequalMargins, &EqualMargins, &TurningClockwise}) {
        const QString queue = addQueue(*driver);
        const PpdMargins ppd{ppdOf(*driver)};
        ASSERT_TRUE(ppd.valid());
        for (const FormPath& path : everyFormPath()) {
            SCOPED_TRACE(driver->what + (": " + path.what));
            const Printed printed = print(queue, path);
            EXPECT_EQ(printed.messages.toStdString(), "");
            ASSERT_FALSE(printed.drawn.isEmpty());
            ASSERT_EQ(printed.sheets.size(), printed.drawn.size());
            for (qsizetype d = 0; d < printed.drawn.size(); ++d) {
                ASSERT_EQ(printed.sheets.at(d).size(), printed.drawn.at(d).size());
                for (qsizetype p = 0; p < printed.drawn.at(d).size(); ++p) {
                    SCOPED_TRACE("page " + std::to_string(p + 1));
                    EXPECT_GE(expectWordsAtTheirPlaces(printed.drawn.at(d).at(p), printed.sheets.at(d).at(p), ppd, driver->turn),
                              3);
                }
            }
        }
    }
}

// The "Fekvő" yellow slip is fed 210 mm across and 105 down. A driver that takes that size gets exactly
// that sheet, unturned; one that does not prints it upright on its own default sheet, which is as wide,
// with the words where they stand on the slip (the test above). No error either way.
TEST_F(DriverPrintCups, TheFekvoSlipPrintsOnItsOwnSheetOrUprightOnTheDriversDefaultSheet)
{
    const FormPath slips[] = {
        {"single", [](TracingWindow& w) { w.click(SlipTab, "OpOrientacioFekvo", "cmdPrint"); }},
        {"batch", [](TracingWindow& w) { w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint"); }},
    };
    for (const Driver* driver : {&UnequalMargins, &EqualMargins}) {
        const QString queue = addQueue(*driver);
        const PpdMargins ppd{QLatin1String(driver->ppd)};
        const QSizeF sheetMm = driver == &EqualMargins ? QSizeF(210, 105) : ppd.defaultSheet();
        ASSERT_FALSE(sheetMm.isEmpty());
        for (const FormPath& path : slips) {
            SCOPED_TRACE(driver->what + (": " + path.what));
            const Printed printed = print(queue, path);
            EXPECT_EQ(printed.messages.toStdString(), "");
            ASSERT_EQ(printed.sheets.size(), 1);
            for (const Sheet& sheet : printed.sheets.constFirst()) {
                EXPECT_NEAR(sheet.sizePt.width() * MmPerPoint, sheetMm.width(), 0.5);
                EXPECT_NEAR(sheet.sizePt.height() * MmPerPoint, sheetMm.height(), 0.5);
                EXPECT_FALSE(sheet.turned);
            }
        }
    }
}
