// What reaches the paper through the printers an office sets up: each form printed as the user prints it, on a
// queue of a private cupsd whose real filter chain makes of the job what that printer receives (the PDF a PDF
// printer gets, the PostScript a PostScript printer gets, the raster a driver or a driverless printer gets),
// through a print server and through a class. For every page the test reads back the sheet the printer was told
// (the job's media) and the sheet it got (its size, and which way the page lies on it), and expects both to be
// the sheet the form's page belongs on by the printer's own description (its PPD, read here from its text); then
// every word must lie within 0.5 mm of its position from the printable corner of that sheet.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

#include "cupswindow_support.h"
#include "formsettings.h"
#include "ippprinter_support.h"
#include "pdf_support.h"
#include "privatecups_support.h"
#include "raster_support.h"
#include "receipt_support.h"
#include "settings/setupfields.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;
// Two sizes this close are one paper: drivers round to points, a form's "A4 in twips" is 296.2 mm long.
constexpr double SamePaperMm = 1.5;

// A text a form drew: where it asked for it, millimetres from the page's printable corner.
struct DrawnText {
    QPointF mm;
    FontSpec font;
    QString text;
};
struct DrawnPage {
    PageSetup setup;
    QVector<DrawnText> texts;
};
using DrawnDocument = QVector<DrawnPage>;

// The PDF back end, keeping what each document drew and each named paper a form asked for; `sent` is called
// with each document's CUPS job.
class TracingBackend : public PdfPrinterBackend {
public:
    QVector<DrawnDocument> documents;  // sent ones, in order
    QSet<int> papersAskedFor;  // PaperCode
    std::function<void(int job)> sent;

    void checkPage(const QString& printer, const PageSetup& page) const override
    {
        if (page.paperSize != PaperCode::Custom)
            const_cast<TracingBackend*>(this)->papersAskedFor.insert(page.paperSize);
        PdfPrinterBackend::checkPage(printer, page);
    }
    void beginDocument(const QString& printer, const DocumentOptions& options) override
    {
        PdfPrinterBackend::beginDocument(printer, options);
        m_open.clear();
    }
    void beginPage(const PageSetup& page) override
    {
        PdfPrinterBackend::beginPage(page);
        m_open.append({page, {}});
    }
    void drawText(double xMm, double yMm, const FontSpec& font, const QString& text) override
    {
        PdfPrinterBackend::drawText(xMm, yMm, font, text);
        m_open.last().texts.append({QPointF(xMm, yMm), font, text});
    }
    PrintNotice endDocument() override
    {
        const PrintNotice notice = PdfPrinterBackend::endDocument();
        documents.append(m_open);
        if (sent)
            sent(lastJobId());
        return notice;
    }

private:
    DrawnDocument m_open;
};

// The sizes of the papers a form names, upright, and their names as a message gives them.
struct NamedPaper {
    int code;
    QSizeF mm;
    const char* told;
};
constexpr NamedPaper NamedPapers[] = {
    {PaperCode::A4, {210, 297}, "A4 (210 × 297 mm)"},
    {PaperCode::EnvelopeDL, {110, 220}, "DL (110 × 220 mm)"},
    {PaperCode::EnvelopeC5, {162, 229}, "C5 (162 × 229 mm)"},
};

bool samePaper(QSizeF a, QSizeF b)
{
    return qAbs(a.width() - b.width()) <= SamePaperMm && qAbs(a.height() - b.height()) <= SamePaperMm;
}

// What a printer's PPD says of its sheets, read from its text as a person reads it.
class PpdText {
public:
    explicit PpdText(const QByteArray& ppd)
    {
        const QString text = QString::fromLatin1(ppd);
        auto each = [&](const char* pattern, const std::function<void(const QRegularExpressionMatch&)>& take) {
            const QRegularExpression line(QLatin1String(pattern), QRegularExpression::MultilineOption);
            for (auto m = line.globalMatch(text); m.hasNext();)
                take(m.next());
        };
        each(R"re(^\*PaperDimension ([^/:]+)[^:]*:\s*"([\d.]+)\s+([\d.]+)")re", [&](const QRegularExpressionMatch& d) {
            m_sizes.insert(d.captured(1), QSizeF(d.captured(2).toDouble(), d.captured(3).toDouble()));
        });
        each(R"re(^\*ImageableArea ([^/:]+)[^:]*:\s*"([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)")re",
             [&](const QRegularExpressionMatch& a) {
                 m_areas.insert(a.captured(1), QRectF(QPointF(a.captured(2).toDouble(), a.captured(3).toDouble()),
                                                      QPointF(a.captured(4).toDouble(), a.captured(5).toDouble())));
             });
        each(R"re(^\*HWMargins:\s*"?([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+))re", [&](const QRegularExpressionMatch& h) {
            // left, bottom, right, top
            m_hardware = QMarginsF(h.captured(1).toDouble(), h.captured(4).toDouble(), h.captured(3).toDouble(),
                                   h.captured(2).toDouble()) * MmPerPoint;
        });
        each(R"re(^\*ParamCustomPageSize (Width|Height):\s*\d+\s+points\s+([\d.]+)\s+([\d.]+))re",
             [&](const QRegularExpressionMatch& c) {
                 const QPointF range(c.captured(2).toDouble() * MmPerPoint, c.captured(3).toDouble() * MmPerPoint);
                 (c.captured(1) == QLatin1String("Width") ? m_customWidthMm : m_customHeightMm) = range;
             });
        m_custom = text.contains(QRegularExpression(QStringLiteral(R"(^\*CustomPageSize True)"),
                                                    QRegularExpression::MultilineOption));
        const QRegularExpressionMatch byDefault =
            QRegularExpression(QStringLiteral(R"(^\*DefaultPageSize:\s*(\S+))"), QRegularExpression::MultilineOption).match(text);
        m_defaultSheet = byDefault.captured(1);
        m_lastPageFirst = text.contains(
            QRegularExpression(QStringLiteral(R"(^\*DefaultOutputOrder:\s*Reverse)"), QRegularExpression::MultilineOption));
    }

    bool valid() const { return !m_sizes.isEmpty(); }
    // The printer puts out the last sheet first (an inkjet stacking face up).
    bool lastPageFirst() const { return m_lastPageFirst; }

    // The size of a sheet the PPD lists by that name, or of a custom one ("Custom.210x105mm"), in millimetres.
    std::optional<QSizeF> sizeOf(const QString& media) const
    {
        if (m_sizes.contains(media))
            return m_sizes.value(media) * MmPerPoint;
        return customSize(media);
    }
    static std::optional<QSizeF> customSize(const QString& media)
    {
        static const QRegularExpression custom(QStringLiteral(R"(^Custom\.([\d.]+)x([\d.]+)mm$)"));
        const QRegularExpressionMatch m = custom.match(media);
        if (!m.hasMatch())
            return std::nullopt;
        return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }

    // The listed sheet of that size (a plain one, not a borderless variant), in millimetres.
    std::optional<QSizeF> listed(QSizeF mm) const
    {
        for (auto size = m_sizes.cbegin(); size != m_sizes.cend(); ++size) {
            if (!size.key().contains(u'.') && samePaper(*size * MmPerPoint, mm))
                return *size * MmPerPoint;
        }
        return std::nullopt;
    }
    // Whether a page of that size reaches the printer as a custom size of its own: within the driver's range,
    // and not within 1 % of a listed sheet either way round, which Ghostscript's CUPS raster device would take
    // it for.
    bool takesCustom(QSizeF mm) const
    {
        auto within = [](double length, QPointF range) {
            return range.y() <= 0 || (length >= range.x() - 0.2 && length <= range.y() + 0.2);
        };
        auto near = [](QSizeF page, QSizeF sheet) {
            return qAbs(page.width() - sheet.width()) < 0.01 * sheet.width()
                && qAbs(page.height() - sheet.height()) < 0.01 * sheet.height();
        };
        for (const QSizeF& sheet : m_sizes) {
            if (near(mm, sheet * MmPerPoint) || near(mm.transposed(), sheet * MmPerPoint))
                return false;
        }
        return m_custom && within(mm.width(), m_customWidthMm) && within(mm.height(), m_customHeightMm);
    }
    // The sheet it prints on unless told (as the PPD says, or as the queue was set up); the narrowest sheet it
    // lists that holds a page of that size.
    std::optional<QSizeF> defaultSheet() const { return m_queueDefaultMm ? m_queueDefaultMm : sizeOf(m_defaultSheet); }
    void setQueueDefault(QSizeF mm) { m_queueDefaultMm = mm; }
    std::optional<QSizeF> narrowestHolding(QSizeF page) const
    {
        std::optional<QSizeF> narrowest;
        for (auto size = m_sizes.cbegin(); size != m_sizes.cend(); ++size) {
            const QSizeF mm = *size * MmPerPoint;
            if (!size.key().contains(u'.') && holds(mm, page) && (!narrowest || mm.width() < narrowest->width()))
                narrowest = mm;
        }
        return narrowest;
    }
    static bool holds(QSizeF sheet, QSizeF page)
    {
        return sheet.width() >= page.width() - SamePaperMm && sheet.height() >= page.height() - SamePaperMm;
    }

    // The unprintable edges of the sheet of that name, else of the upright sheet of that size, in millimetres:
    // its printable area where the PPD gives one, else the hardware margins where it has them, else none.
    QMarginsF edgesOf(const QString& name, QSizeF sheetMm) const
    {
        const QRectF named = m_areas.value(name);
        if (!named.isEmpty()) {
            const QSizeF size = m_sizes.value(name);
            return QMarginsF(named.left(), size.height() - named.bottom(), size.width() - named.right(), named.top())
                 * MmPerPoint;
        }
        for (auto size = m_sizes.cbegin(); size != m_sizes.cend(); ++size) {
            const QRectF area = m_areas.value(size.key());
            if (size.key().contains(u'.') || area.isEmpty() || !samePaper(*size * MmPerPoint, sheetMm))
                continue;
            return QMarginsF(area.left(), size->height() - area.bottom(), size->width() - area.right(), area.top())
                 * MmPerPoint;
        }
        return m_hardware;
    }

private:
    QHash<QString, QSizeF> m_sizes;  // points
    QHash<QString, QRectF> m_areas;  // from the sheet's bottom-left corner, as PostScript counts
    QMarginsF m_hardware;
    bool m_custom = false;
    QPointF m_customWidthMm;  // least, most
    QPointF m_customHeightMm;
    QString m_defaultSheet;
    std::optional<QSizeF> m_queueDefaultMm;
    bool m_lastPageFirst = false;
};

// The sheet a page belongs on, upright as it is fed, and whether the page lies across it (turned a quarter
// anticlockwise: its left edge along the sheet's bottom). A page goes onto a sheet of its own size that the
// printer lists or takes as a custom size; a page of a size the printer takes neither way lies upright on the
// printer's own sheet, one as wide as the page: its default, else A4, else the narrowest. Without a driver to
// say, a named paper is that paper, a page of A4's size A4, and any other lies upright on A4.
struct SheetWanted {
    QSizeF mm;
    bool turned = false;
};
SheetWanted sheetWanted(const PageSetup& page, const std::optional<PpdText>& ppd)
{
    const bool turned = page.orientation == OrientationCode::Landscape && page.sizeMm.width() > page.sizeMm.height();
    const QSizeF upright = turned ? page.sizeMm.transposed() : page.sizeMm;
    const QSizeF a4(210, 297);
    if (!ppd) {
        if (page.paperSize != PaperCode::Custom)
            return {upright, turned};
        return samePaper(upright, a4) ? SheetWanted{a4, turned} : SheetWanted{a4, false};
    }
    if (const std::optional<QSizeF> listed = ppd->listed(upright))
        return {*listed, turned};
    if (ppd->takesCustom(upright))
        return {upright, turned};
    for (const std::optional<QSizeF>& sheet : {ppd->defaultSheet(), ppd->listed(QSizeF(210, 297))}) {
        if (sheet && PpdText::holds(*sheet, page.sizeMm))
            return {*sheet, false};
    }
    return {ppd->narrowestHolding(page.sizeMm).value_or(QSizeF()), false};
}

// The size of the sheet a job's media names, as the queue's PPD (or, with none, Qt) names it.
std::optional<QSizeF> toldSize(const QString& media, const std::optional<PpdText>& ppd)
{
    if (ppd)
        return ppd->sizeOf(media);
    static const QHash<QString, QSizeF> qtNames = {
        {QStringLiteral("A4"), {210, 297}}, {QStringLiteral("EnvDL"), {110, 220}}, {QStringLiteral("EnvC5"), {162, 229}}};
    if (qtNames.contains(media))
        return qtNames.value(media);
    return PpdText::customSize(media);
}

// A sheet the printer received: the words of a PDF page, or the ink of a raster page.
struct Sheet {
    QSizeF sizePt;
    QVector<PdfWordBox> words;
    std::optional<RasterSheet> raster;

    QSizeF sizeMm() const { return sizePt * MmPerPoint; }

    // Whether the lines of a PDF page run up or down the sheet.
    bool linesRunUpOrDown() const
    {
        int across = 0;
        int upOrDown = 0;
        for (const PdfWordBox& word : words) {
            if (word.text.size() >= 3)
                (word.box.height() > word.box.width() ? upOrDown : across)++;
        }
        return upOrDown > across;
    }

    // A point of the page, millimetres from its top-left corner as it was drawn, on this sheet: turned, the
    // page's left edge lies along the sheet's bottom.
    QPointF onSheet(QPointF pageMm, bool turned) const
    {
        return turned ? QPointF(pageMm.y(), sizeMm().height() - pageMm.x()) : pageMm;
    }

    // Where a word's top-left corner as drawn lies on the page, from its box on a PDF sheet.
    QPointF pageCorner(const PdfWordBox& word, bool turned) const
    {
        return turned ? turnedPageCorner(sizePt, word) : word.box.topLeft() * MmPerPoint;
    }

    // Whether `text` (its first word) stands at `wantedMm` of the page, within the tolerance; `seen` gets where
    // it was found instead.
    bool holds(const DrawnText& text, const QString& first, QPointF wantedMm, bool turned, QString& seen) const
    {
        auto near = [](QPointF a, QPointF b) {
            return qAbs(a.x() - b.x()) <= ToleranceMm && qAbs(a.y() - b.y()) <= ToleranceMm;
        };
        auto note = [&](QPointF at) { seen += QStringLiteral(" (%1, %2)").arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2); };
        if (raster) {
            const QPointF wantedOnSheet = onSheet(wantedMm, turned);
            const std::optional<QPointF> found = findText(*raster, first, text.font, turned, wantedOnSheet);
            if (found)
                note(*found);
            else
                seen += QStringLiteral(" nowhere within 1.5 mm of (%1, %2) on the sheet")
                            .arg(wantedOnSheet.x(), 0, 'f', 2)
                            .arg(wantedOnSheet.y(), 0, 'f', 2);
            return found && near(*found, wantedOnSheet);
        }
        bool found = false;
        for (const PdfWordBox& word : words) {
            if (word.text != first)
                continue;
            const QPointF at = pageCorner(word, turned);
            found = found || near(at, wantedMm);
            note(at);
        }
        return found;
    }
};

constexpr double LineMm = 6;  // room for a line of text

// The texts of a page worth looking for: their first word, where the page would have them from `corner`.
struct Wanted {
    const DrawnText* text;
    QString first;
    QPointF mm;
};
QVector<Wanted> wantedTexts(const DrawnPage& drawn, QPointF corner)
{
    QVector<Wanted> wanted;
    for (const DrawnText& text : drawn.texts) {
        const QString first = text.text.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const QPointF at = corner + text.mm;
        if (first.size() < 2 || at.x() > drawn.setup.sizeMm.width() - LineMm || at.y() > drawn.setup.sizeMm.height() - LineMm)
            continue;  // a letter, or a word the settings put past the page's edge, on no sheet
        wanted.append({&text, first, at});
    }
    return wanted;
}

// The sheets of a PostScript file as Ghostscript prints them (after a printer's own job language, where it has one).
QVector<RasterSheet> postScriptSheets(const QString& received)
{
    QByteArray bytes = test::fileBytes(received);
    bytes.remove(0, std::max<qsizetype>(0, bytes.indexOf("%!")));
    const QString ps = received + QStringLiteral(".ps");
    test::writeFile(ps, bytes);
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pgmraw"),
                                    QStringLiteral("-r%1").arg(SheetDpi), QStringLiteral("-sOutputFile=%1-%03d.pgm").arg(ps), ps});
    QVector<RasterSheet> sheets;
    if (!gs.waitForFinished(120000) || gs.exitCode() != 0)
        return sheets;
    for (int page = 1;; ++page) {
        const QImage grey(QStringLiteral("%1-%2.pgm").arg(ps).arg(page, 3, 10, QLatin1Char('0')));
        if (grey.isNull())
            break;
        RasterSheet sheet{QSizeF(grey.size()) * 72.0 / SheetDpi, grey.convertToFormat(QImage::Format_Grayscale8), {}};
        for (int y = 0; y < sheet.ink.height(); ++y) {
            uchar* line = sheet.ink.scanLine(y);
            for (int x = 0; x < sheet.ink.width(); ++x)
                line[x] = line[x] < 128 ? 0 : 255;
        }
        sheets.append(sheet);
    }
    return sheets;
}

// The sheets of what a printer received: a CUPS or PWG raster, a PostScript or PDF file.
QVector<Sheet> sheetsOf(const QString& received)
{
    QVector<Sheet> sheets;
    if (isRaster(received)) {
        for (const RasterSheet& page : readRaster(received))
            sheets.append(Sheet{page.sizePt, {}, page});
        return sheets;
    }
    QFile file(received);
    if (file.open(QIODevice::ReadOnly) && file.read(4096).contains("%!PS")) {
        for (const RasterSheet& page : postScriptSheets(received))
            sheets.append(Sheet{page.sizePt, {}, page});
        return sheets;
    }
    for (const PdfPageWords& page : pdfPageWords(received))
        sheets.append(Sheet{page.size, page.words, std::nullopt});
    return sheets;
}

using TracingWindow = CupsWindowWith<ScriptedDialogs, TracingBackend>;

// Every print of the program that puts words on a sheet, started as the user starts it.
struct FormPath {
    std::string what;
    std::function<void(TracingWindow&)> print;
};

// The money order as its settings come with the program.
RcsekkBeallitas moneyOrderDefaults()
{
    RcsekkBeallitas order;
    setup::applyDefaults(setup::rcsekkDefaults(), setup::rcsekkLayoutFields(), &order,
                         {[](const QString&) { return QString(); }, [](const QString&, const QString&) {}});
    return order;
}

// Every form's settings, the posting list's name column at the printable corner's edge.
void writeFormSettings()
{
    writeSettings(returnReceiptSettings());
    writeSettings(documentReceiptSettings());
    writeSettings(moneyOrderDefaults());  // the card's fonts are the money order's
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

constexpr int EnvelopeTab = 3;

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
                paths.push_back({what, [=](TracingWindow& w) {
                                     // The C6 envelope prints on a C5 sheet.
                                     if (tab == EnvelopeTab)
                                         w.window->setSelected(QStringLiteral("OpB1"), true);
                                     w.click(tab, feed, button);
                                 }});
            }
        }
    }
    paths.push_back({"posting list", [](TracingWindow& w) { w.window->menuItem(QStringLiteral("mnuCimzettekNyomtatasa"))->trigger(); }});
    return paths;
}

// The PPD changed so that CUPS hands the driver's raster to the printer's port instead of the driver: the
// raster the driver would get lands in the queue's output.
QByteArray withRasterKept(const QByteArray& ppd)
{
    QString text = QString::fromLatin1(ppd);
    static const QRegularExpression driver(QStringLiteral(R"(\*cupsFilter2?:\s*"application/vnd\.cups-raster[^\n]*)"));
    return text.replace(driver, QStringLiteral(R"(*cupsFilter2: "application/vnd.cups-raster application/vnd.cups-raster 0 -")"))
        .toLatin1();
}

// The PPD changed so that its C5 envelope has edges of 8 pt all round, smaller than its A4 sheet's.
QByteArray withSmallerC5Edges(const QByteArray& ppd)
{
    QString text = QString::fromLatin1(ppd);
    static const QRegularExpression area(QStringLiteral(R"re((\*ImageableArea EnvC5[^:]*:\s*)"[^"]*")re"));
    return text.replace(area, QStringLiteral("\\1\"8 8 451 641\"")).toLatin1();
}

// The PPD changed so that its right and top edges are 10 pt wider than its left and bottom ones, and it says
// that landscape pages turn clockwise: the program turns them itself, so the printer never does.
QByteArray withUnequalEdgesTurningClockwise(const QByteArray& ppd)
{
    QString text = QString::fromLatin1(ppd);
    static const QRegularExpression line(QStringLiteral(R"(\*LandscapeOrientation:[^\n]*\n)"));
    text.replace(line, QStringLiteral("*LandscapeOrientation: Minus90\n"));
    static const QRegularExpression area(QStringLiteral(R"re((\*ImageableArea [^:]*:\s*"[\d.]+ [\d.]+) ([\d.]+) ([\d.]+)")re"));
    QString edited;
    qsizetype from = 0;
    for (auto m = area.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch a = m.next();
        edited += text.mid(from, a.capturedStart() - from)
                + QStringLiteral("%1 %2 %3\"").arg(a.captured(1)).arg(a.captured(2).toDouble() - 10).arg(a.captured(3).toDouble() - 10);
        from = a.capturedEnd();
    }
    return (edited + text.mid(from)).toLatin1();
}

// The PPD without any printable area for its sheets, and with the hardware margins given ("" for none).
QByteArray withoutImageableArea(const QByteArray& ppd, const QByteArray& hardwareMargins)
{
    QString text = QString::fromLatin1(ppd);
    static const QRegularExpression areas(QStringLiteral(R"(\*(ImageableArea|HWMargins)[^\n]*\n)"));
    text.remove(areas);
    if (!hardwareMargins.isEmpty())
        text.replace(QStringLiteral("*DefaultPageSize:"), QStringLiteral("*HWMargins: %1\n*DefaultPageSize:").arg(QLatin1String(hardwareMargins)));
    return text.toLatin1();
}

QByteArray fileText(const char* path) { return test::fileBytes(QLatin1String(path)); }

const char* const FujiPpd = "/usr/share/ppd/cupsfilters/Fuji_Xerox-DocuPrint_CM305_df-PDF.ppd";
const char* const BrotherModel = "drv:///brlaser.drv/brl2340d.ppd";
const char* const HpPostScriptModel = "postscript-hp:0/ppd/hplip/HP/hp-color_laserjet_m452-ps.ppd";
const char* const EpsonEscprModel = "escpr:0/cups/model/epson-inkjet-printer-escpr/Epson-XP-240_Series-epson-escpr-en.ppd";

// One printer's driver as an office sets it up: its PPD from a file or from the driver CUPS has (`model`),
// changed by `edit`.
struct Driver {
    const char* ppdFile = nullptr;
    const char* model = nullptr;
    std::function<QByteArray(const QByteArray&)> edit = {};
    QStringList lpadminOptions = {};
    // The queue set up with a default paper of its own: the sheet `lp` prints a page on, told nothing, is the
    // printer's own default, not the PPD's.
    bool defaultPaperOfItsOwn = false;
    // The user's own options for the printer (lpoptions: "media=A4"), for the queue itself or, with `instance`, for
    // an instance of it, which the program then prints on and which is the user's default printer.
    QByteArray usersOptions = {};
    QByteArray instance = {};
};

// One printer as the program prints on it.
struct PrinterSetup {
    const char* name;
    enum class Kind {
        Raw,  // no driver: the job as sent
        Driver,  // a driver on this cupsd
        Driverless,  // an IPP Everywhere printer (ippeveprinter) describing itself with `ippAttributes`
        PrintServer,  // a queue set up with -m everywhere for a driver queue that another cupsd shares
        RawToPrintServer,  // a queue without a driver handing its jobs to a driver queue that another cupsd shares
        Class,  // a class of two printers with the driver and `otherDriver`
    } kind;
    Driver driver = {};
    QByteArray ippAttributes = {};
    std::optional<Driver> otherDriver = std::nullopt;
};

using Kind = PrinterSetup::Kind;

const PrinterSetup Printers[] = {
    {.name = "RawQueue", .kind = Kind::Raw},
    // A laser whose driver gives unequal margins (6.35 mm sides, 12.7 mm top and bottom) and takes no custom
    // sizes; its queue fits pages to the sheet unless a job says otherwise.
    {.name = "UnequalMarginsFitByDefault", .kind = Kind::Driver,
     .driver = {.ppdFile = HpLaserPdfPpd, .lpadminOptions = {QStringLiteral("-o"), QStringLiteral("print-scaling-default=fit")}}},
    // Equal margins on A4 (unequal on DL), custom sizes.
    {.name = "EqualMarginsCustomSizes", .kind = Kind::Driver, .driver = {.ppdFile = FujiPpd}},
    // The laser's edges made unequal on every side, its driver saying it turns landscape pages clockwise.
    {.name = "UnequalEdgesTurningClockwise", .kind = Kind::Driver,
     .driver = {.ppdFile = HpLaserPdfPpd, .edit = withUnequalEdgesTurningClockwise}},
    // The laser's C5 envelope with smaller edges than its A4 sheet.
    {.name = "C5EdgesSmallerThanA4", .kind = Kind::Driver, .driver = {.ppdFile = HpLaserPdfPpd, .edit = withSmallerC5Edges}},
    // A PPD that gives no printable area: its hardware margins (unequal), or none at all.
    {.name = "NoImageableAreaHardwareMargins", .kind = Kind::Driver,
     .driver = {.ppdFile = HpLaserPdfPpd, .edit = [](const QByteArray& p) { return withoutImageableArea(p, "12 18 14 30"); }}},
    {.name = "NoImageableAreaNoMargins", .kind = Kind::Driver,
     .driver = {.ppdFile = HpLaserPdfPpd, .edit = [](const QByteArray& p) { return withoutImageableArea(p, ""); }}},
    // Driverless lasers (4.23 mm edges, 6.00 mm at the bottom), one taking PDF and raster, one only raster; and
    // one whose custom sizes reach down to the slip's 105 mm.
    {.name = "DriverlessPdf", .kind = Kind::Driverless, .ippAttributes = laserAttributes("application/pdf,image/pwg-raster")},
    {.name = "DriverlessRaster", .kind = Kind::Driverless, .ippAttributes = laserAttributes("image/pwg-raster")},
    {.name = "DriverlessRangeWithTheSlip", .kind = Kind::Driverless, .ippAttributes = laserAttributes("application/pdf", 90)},
    // A Brother laser through brlaser: edges of 2.82 mm (5.64 mm at the top); the raster it gets.
    {.name = "BrotherBrlaser", .kind = Kind::Driver, .driver = {.model = BrotherModel, .edit = withRasterKept}},
    // An HP laser through hpcups, whose C5 envelope has smaller edges than its A4 sheet; a Samsung laser
    // through SpliX. The rasters they get.
    {.name = "HpLaserHpcups", .kind = Kind::Driver,
     .driver = {.model = "drv:///hpcups.drv/hp-laserjet_professional_p1102.ppd", .edit = withRasterKept}},
    {.name = "SamsungSplix", .kind = Kind::Driver, .driver = {.model = "drv:///splix-samsung.drv/ml1640.ppd", .edit = withRasterKept}},
    // A Samsung laser whose driver prints on Letter unless told, its queue set to A4, as an office outside America
    // sets it up.
    {.name = "SamsungSplixSetToA4", .kind = Kind::Driver,
     .driver = {.model = "drv:///splix-samsung.drv/ml2160.ppd", .edit = withRasterKept,
                .lpadminOptions = {QStringLiteral("-o"), QStringLiteral("media-default=iso_a4_210x297mm")},
                .defaultPaperOfItsOwn = true}},
    // An Epson inkjet through Gutenprint, no margins at all; the raster it gets, in grey.
    {.name = "EpsonGutenprintNoMargins", .kind = Kind::Driver,
     .driver = {.model = "gutenprint.5.3://escp2-xp240/expert", .edit = withRasterKept,
                .lpadminOptions = {QStringLiteral("-o"), QStringLiteral("ColorModel=Gray"), QStringLiteral("-o"),
                                   QStringLiteral("Resolution=360dpi"), QStringLiteral("-o"), QStringLiteral("PageSize=A4")}}},
    // The same inkjet through Epson's own driver, which has neither DL nor C5: those forms are refused by name.
    {.name = "EpsonEscpr", .kind = Kind::Driver, .driver = {.model = EpsonEscprModel, .edit = withRasterKept}},
    // An HP PostScript laser (4.23 mm edges, Letter by default): the PostScript it gets.
    {.name = "HpPostScript", .kind = Kind::Driver, .driver = {.model = HpPostScriptModel}},
    // The same laser with the user's own default paper set to A4 (lpoptions -p Q -o media=A4), and an instance of it
    // set so (lpoptions -p Q/a4 -o media=A4) chosen in the program: its custom sizes start at 127 mm, so the Fekvő
    // slip prints on the sheet `lp` prints on.
    {.name = "HpPostScriptUsersA4", .kind = Kind::Driver,
     .driver = {.model = HpPostScriptModel, .defaultPaperOfItsOwn = true, .usersOptions = "media=A4"}},
    {.name = "HpPostScriptInstanceA4", .kind = Kind::Driver,
     .driver = {.model = HpPostScriptModel, .defaultPaperOfItsOwn = true, .usersOptions = "media=A4", .instance = "a4"}},
    // The office's print server sharing the Brother laser, reached as CUPS sets up a shared printer today; the
    // raster the server's driver gets.
    {.name = "PrintServerBrother", .kind = Kind::PrintServer, .driver = {.model = BrotherModel, .edit = withRasterKept}},
    // The same server's queue reached from a desk queue without a driver of its own (lpadmin -m raw -v
    // ipp://server/printers/NAME), the server's driver doing the work; and an HP PostScript laser shared alike.
    {.name = "RawToPrintServerBrother", .kind = Kind::RawToPrintServer, .driver = {.model = BrotherModel, .edit = withRasterKept}},
    {.name = "RawToPrintServerHpPostScript", .kind = Kind::RawToPrintServer, .driver = {.model = HpPostScriptModel}},
    // A class of two alike HP PostScript lasers.
    {.name = "ClassOfAlikePrinters", .kind = Kind::Class, .driver = {.model = HpPostScriptModel},
     .otherDriver = Driver{.model = HpPostScriptModel}},
};

// What one print sent: each document as drawn with its job's media, the sheets the printer received of it.
struct Printed {
    QVector<DrawnDocument> drawn;
    QStringList media;
    QVector<QVector<Sheet>> sheets;
    QSet<int> papersAskedFor;
    QString messages;
};

class DriverPrintCups : public ::testing::TestWithParam<PrinterSetup> {
protected:
    void SetUp() override
    {
        REQUIRE_HERE(havePoppler() ? "" : "poppler-utils not installed");
        REQUIRE_HERE(m_cups.missing().toStdString());
        const PrinterSetup& setup = GetParam();
        m_queue = queueName(setup.name);
        switch (setup.kind) {
        case Kind::Raw:
            REQUIRE_HERE(QFile::exists(QStringLiteral("/usr/lib/cups/backend/capture")) ? ""
                                                                                         : "no capture backend (cups-capture-printer)");
            ASSERT_TRUE(m_cups.addRawCaptureQueue(m_queue, m_out.path()));
            m_outputs = {m_out.filePath(QStringLiteral("job-%1.pdf"))};
            return;
        case Kind::Driverless:
            m_printer.emplace(setup.ippAttributes);
            REQUIRE_HERE(m_printer->missing().toStdString());
            ASSERT_TRUE(m_cups.addDriverlessQueue(m_queue, m_printer->uri()));
            m_told.emplace(m_cups.ppdOf(m_queue));
            m_driver = m_told;
            break;
        case Kind::Driver:
            addDriverQueue(m_cups, m_queue, setup.driver, QStringLiteral("received"));
            m_told.emplace(m_cups.ppdOf(m_queue));  // as the queue has it, with the options it was set up with
            if (!setup.driver.usersOptions.isEmpty()) {
                if (!setup.driver.instance.isEmpty())
                    m_queue += u'/' + QString::fromLatin1(setup.driver.instance);
                const QByteArray kind = setup.driver.instance.isEmpty() ? "Dest " : "Default ";
                m_home.emplace(kind + QFile::encodeName(m_queue) + ' ' + setup.driver.usersOptions);
                ASSERT_TRUE(m_home->ready());
            }
            if (setup.driver.defaultPaperOfItsOwn) {
                const std::optional<QSizeF> own = sheetLpPrintsOn();
                ASSERT_TRUE(own) << "lp printed nothing";
                m_told->setQueueDefault(*own);
            }
            m_driver = m_told;
            break;
        case Kind::PrintServer: {
            m_server.emplace(freeLoopbackPort());
            REQUIRE_HERE(m_server->missing().toStdString());
            const QString shared = queueName("Szerver");
            addDriverQueue(*m_server, shared, setup.driver, QStringLiteral("received"));
            ASSERT_TRUE(m_server->share(shared));
            ASSERT_TRUE(m_cups.addDriverlessQueue(m_queue, m_server->sharedUri(shared)));
            m_told.emplace(m_cups.ppdOf(m_queue));
            m_driver.emplace(m_server->ppdOf(shared));
            break;
        }
        case Kind::RawToPrintServer: {
            m_server.emplace(freeLoopbackPort());
            REQUIRE_HERE(m_server->missing().toStdString());
            const QString shared = queueName("Szerver");
            addDriverQueue(*m_server, shared, setup.driver, QStringLiteral("received"));
            ASSERT_TRUE(m_server->share(shared));
            ASSERT_TRUE(m_cups.addForwardingQueue(m_queue, m_server->sharedUri(shared)));
            // The desk's queue has no driver of its own: the program and the job go by the server's.
            m_driver.emplace(m_server->ppdOf(shared));
            m_told = m_driver;
            break;
        }
        case Kind::Class: {
            const QStringList members = {queueName("TagA"), queueName("TagB")};
            addDriverQueue(m_cups, members.at(0), setup.driver, QStringLiteral("received-a"));
            addDriverQueue(m_cups, members.at(1), *setup.otherDriver, QStringLiteral("received-b"));
            ASSERT_TRUE(m_cups.addClass(m_queue, members));
            ASSERT_TRUE(m_cups.makeDefault(m_queue));  // the posting list prints on the default printer
            m_told.emplace(m_cups.ppdOf(members.at(0)));
            m_driver = m_told;
            break;
        }
        }
        ASSERT_TRUE(m_told->valid() && m_driver->valid());
    }

    // A queue printing through `driver` into a file of its own in the output folder.
    void addDriverQueue(PrivateCups& cups, const QString& queue, const Driver& driver, const QString& output)
    {
        QByteArray ppd = driver.ppdFile ? fileText(driver.ppdFile) : m_cups.ppdOfModel(QLatin1String(driver.model));
        REQUIRE_HERE(ppd.isEmpty() ? std::string("no driver ") + (driver.ppdFile ? driver.ppdFile : driver.model) : "");
        if (driver.edit)
            ppd = driver.edit(ppd);
        const QString ppdPath = m_out.filePath(queue + QStringLiteral(".ppd"));
        test::writeFile(ppdPath, ppd);
        m_outputs.append(m_out.filePath(output));
        ASSERT_TRUE(cups.addDriverQueue(queue, ppdPath, m_outputs.constLast(), driver.lpadminOptions));
    }

    // The print, started as the user starts it, with every form's settings and tab filled in.
    Printed print(const FormPath& path)
    {
        TracingWindow w(m_queue);
        writeFormSettings();
        fillTabs(*w.window);
        Printed printed;
        w.backend->sent = [&](int job) {
            EXPECT_EQ(m_cups.waitUntilDone(job), QStringLiteral("completed")) << m_cups.errorLog().toStdString();
            const QHash<QString, QString> attributes = m_cups.jobAttributes(job);
            printed.media.append(attributes.value(QStringLiteral("media")));
            // Nothing asks the printer to turn the pages: they come upright.
            EXPECT_TRUE(attributes.value(QStringLiteral("orientation-requested"), QStringLiteral("portrait"))
                        == QLatin1String("portrait"))
                << attributes.value(QStringLiteral("orientation-requested")).toStdString();
            const QString received = takeReceived(job);
            ASSERT_FALSE(received.isEmpty()) << "nothing reached the printer";
            keepForLookingAt(received, job);
            QVector<Sheet> sheets = sheetsOf(received);
            // A printer that puts out the last sheet first got the pages the other way round.
            if (m_driver && m_driver->lastPageFirst())
                std::reverse(sheets.begin(), sheets.end());
            printed.sheets.append(sheets);
        };
        w.dialogs.queuePrinterOk(m_queue);
        path.print(w);
        printed.drawn = w.backend->documents;
        printed.papersAskedFor = w.backend->papersAskedFor;
        printed.messages = w.messageTexts().join(u'|');
        return printed;
    }

    // The printer's description as the desk's queue has it (what the program and the job go by), and that of the
    // driver that makes what the printer gets (the print server's own); none for a raw queue.
    const std::optional<PpdText>& told() const { return m_told; }
    const std::optional<PpdText>& driver() const { return m_driver; }
    QString queue() const { return m_queue; }

    // With LORVANTA_KEEP_RECEIVED naming a folder, what each printer received is kept there to be looked at.
    void keepForLookingAt(const QString& received, int job) const
    {
        const QString folder = qEnvironmentVariable("LORVANTA_KEEP_RECEIVED");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            QFile::copy(received, QDir(folder).filePath(QStringLiteral("%1-%2").arg(QLatin1String(GetParam().name)).arg(job)));
    }

private:
    // The sheet the printer gets for a page printed with `lp`, told nothing: the queue's own default paper.
    std::optional<QSizeF> sheetLpPrintsOn()
    {
        const QString file = m_out.filePath(QStringLiteral("minta.pdf"));
        {
            QPdfWriter writer(file);
            writer.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Millimeter));
            QPainter painter(&writer);
            painter.drawText(QPointF(500, 500), QStringLiteral("Minta"));
        }
        const int job = m_cups.printWithLp(m_queue, file);
        if (job <= 0 || m_cups.waitUntilDone(job) != QLatin1String("completed"))
            return std::nullopt;
        const QVector<Sheet> sheets = sheetsOf(takeReceived(job));
        return sheets.isEmpty() ? std::nullopt : std::optional<QSizeF>(sheets.constFirst().sizeMm());
    }

    // What the printer received of the job, kept under a name of its own.
    QString takeReceived(int job)
    {
        if (m_printer) {
            const int before = m_received;
            m_received = m_printer->documents();
            return m_received > before ? m_printer->lastDocument() : QString();
        }
        // Each printer writes into a file of its own (the capture printer one for each job); through a print server
        // the server's driver writes a moment after the desk's job is done.
        QString arrived;
        waitUntil(
            [&] {
                for (const QString& output : m_outputs) {
                    const QString path = output.contains(QStringLiteral("%1")) ? output.arg(job) : output;
                    if (QFile::exists(path))
                        arrived = path;
                }
                return !arrived.isEmpty() && (!m_server || m_server->jobCount() == 0);
            },
            60000);
        if (arrived.isEmpty() || m_outputs.constFirst().contains(QStringLiteral("%1")))
            return arrived;
        const QString kept = m_out.filePath(QStringLiteral("job-%1").arg(job));
        return QFile::rename(arrived, kept) ? kept : QString();
    }

    PrivateCups m_cups;
    std::optional<PrivateCups> m_server;
    std::optional<UserOptions> m_home;
    QTemporaryDir m_out;
    std::optional<IppEverywherePrinter> m_printer;
    QStringList m_outputs;  // where the printers' output lands ("%1": the job's id)
    int m_received = 0;
    QString m_queue;
    std::optional<PpdText> m_told;
    std::optional<PpdText> m_driver;
};

std::string setupName(const ::testing::TestParamInfo<PrinterSetup>& info) { return info.param.name; }
void PrintTo(const PrinterSetup& setup, std::ostream* out) { *out << setup.name; }

// The named papers a form asked for that the printer does not list: each is told, naming the printer and paper.
void expectMissingPapersTold(const Printed& printed, const std::optional<PpdText>& ppd, const QString& printer)
{
    QStringList missing;
    for (const NamedPaper& paper : NamedPapers) {
        if (printed.papersAskedFor.contains(paper.code) && ppd && !ppd->listed(paper.mm))
            missing.append(QString::fromUtf8(paper.told));
    }
    if (missing.isEmpty()) {
        EXPECT_EQ(printed.messages.toStdString(), "");
        return;
    }
    EXPECT_TRUE(printed.messages.contains(QStringLiteral("„%1”").arg(printer))) << printed.messages.toStdString();
    EXPECT_TRUE(std::any_of(missing.cbegin(), missing.cend(), [&](const QString& paper) { return printed.messages.contains(paper); }))
        << printed.messages.toStdString() << " names none of " << missing.join(u',').toStdString();
}

}  // namespace

// Every form, landscape and portrait, single and batch: the printer is told the sheet the page belongs on and
// gets it, upright, the page turned a quarter anticlockwise onto it where it is a landscape page; every word
// lands at its position from that sheet's printable corner, 1:1 where the queue would fit it.
TEST_P(DriverPrintCups, EveryFormReachesItsOwnSheetUprightWithEveryWordInPlace)
{
    for (const FormPath& path : everyFormPath()) {
        SCOPED_TRACE(path.what);
        const Printed printed = print(path);
        expectMissingPapersTold(printed, told(), queue());
        ASSERT_EQ(printed.sheets.size(), printed.drawn.size());
        for (qsizetype d = 0; d < printed.drawn.size(); ++d) {
            const DrawnDocument& drawn = printed.drawn.at(d);
            ASSERT_EQ(printed.sheets.at(d).size(), drawn.size());
            for (qsizetype p = 0; p < drawn.size(); ++p) {
                SCOPED_TRACE("page " + std::to_string(p + 1));
                const SheetWanted wanted = sheetWanted(drawn.at(p).setup, told());
                const Sheet& sheet = printed.sheets.at(d).at(p);
                ASSERT_FALSE(wanted.mm.isEmpty());
                // Told: the job's media is the sheet (a document's pages share one here).
                const std::optional<QSizeF> toldMm = toldSize(printed.media.at(d), told());
                ASSERT_TRUE(toldMm) << "media " << printed.media.at(d).toStdString();
                EXPECT_TRUE(samePaper(*toldMm, wanted.mm))
                    << "told " << printed.media.at(d).toStdString() << ", wanted " << wanted.mm.width() << " x "
                    << wanted.mm.height() << " mm";
                // Got: that sheet, upright, the page lying on it as wanted.
                EXPECT_NEAR(sheet.sizeMm().width(), wanted.mm.width(), 1.0);
                EXPECT_NEAR(sheet.sizeMm().height(), wanted.mm.height(), 1.0);
                if (!sheet.raster) {
                    EXPECT_EQ(sheet.linesRunUpOrDown(), wanted.turned);
                }
                // Every word from the printable corner of that sheet, as the printer's driver gives it: the sheet the
                // driver got by its name, where its raster names it, else the one the job named.
                const QString sheetName = sheet.raster && !sheet.raster->sizeName.isEmpty() ? sheet.raster->sizeName
                                                                                            : printed.media.at(d);
                const QMarginsF edges =
                    driver() ? driver()->edgesOf(sheetName, sheet.sizeMm()) : QMarginsF(10, 10, 10, 10) * MmPerPoint;
                const QPointF corner = wanted.turned ? QPointF(edges.bottom(), edges.left()) : QPointF(edges.left(), edges.top());
                int checked = 0;
                for (const auto& [text, first, at] : wantedTexts(drawn.at(p), corner)) {
                    QString seen;
                    EXPECT_TRUE(sheet.holds(*text, first, at, wanted.turned, seen))
                        << first.toStdString() << " wanted at (" << at.x() << ", " << at.y() << ") from the corner ("
                        << corner.x() << ", " << corner.y() << ") of a sheet of " << sheet.sizeMm().width() << " x "
                        << sheet.sizeMm().height() << " mm" << (wanted.turned ? ", turned" : "") << ", found at"
                        << seen.toStdString();
                    ++checked;
                }
                EXPECT_GE(checked, 3);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Printers, DriverPrintCups, ::testing::ValuesIn(Printers), setupName);

// A class whose printers would lay a page out differently (an HP PostScript laser with 4.23 mm edges beside an
// Epson inkjet with 2.96 mm ones) is not printed to: the user is told, naming the class, to choose one of its
// printers, and no job is sent. A class of alike printers prints (above).
TEST(ClassPrintCups, AClassWhosePrintersDifferIsRefusedNamingItAndSendsNoJob)
{
    PrivateCups cups;
    REQUIRE_HERE(cups.missing().toStdString());
    QTemporaryDir out;
    const QString printerClass = queueName("Csoport");
    const QStringList members = {queueName("Hp"), queueName("Epson")};
    int made = 0;
    for (const auto& [member, model] : {std::pair(members.at(0), HpPostScriptModel), std::pair(members.at(1), EpsonEscprModel)}) {
        const QByteArray ppd = cups.ppdOfModel(QLatin1String(model));
        REQUIRE_HERE(ppd.isEmpty() ? std::string("no driver ") + model : "");
        const QString ppdPath = out.filePath(member + QStringLiteral(".ppd"));
        test::writeFile(ppdPath, ppd);
        ASSERT_TRUE(cups.addDriverQueue(member, ppdPath, out.filePath(QString::number(made++))));
    }
    ASSERT_TRUE(cups.addClass(printerClass, members));
    for (const char* button : {"cmdPrint", "cmdCsPrint"}) {
        SCOPED_TRACE(button);
        TracingWindow w(printerClass);
        writeFormSettings();
        w.dialogs.queuePrinterOk(printerClass);
        w.click(SlipTab, "OpOrientacioAllo", button);
        ASSERT_EQ(w.messageTexts().size(), 1);
        EXPECT_TRUE(w.messageTexts().constFirst().contains(printfailure::classMembersDiffer(printerClass).description()))
            << w.messageTexts().constFirst().toStdString();
        EXPECT_EQ(cups.jobCount(), 0);
        EXPECT_TRUE(w.backend->documents.isEmpty());
    }
}
