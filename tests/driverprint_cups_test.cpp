// What reaches the paper through the printers an office sets up: each form printed as the user prints it,
// on a queue of a private cupsd whose real filter chain makes of the job what that printer receives (the PDF
// a PDF printer gets, the raster a driver or a driverless printer gets), and every word looked for on that
// sheet, at its position from the printable corner the printer's own description gives.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QRegularExpression>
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

// The PDF back end, keeping what each document drew; `sent` is called with each document's CUPS job.
class TracingBackend : public PdfPrinterBackend {
public:
    QVector<DrawnDocument> documents;  // sent ones, in order
    std::function<void(int job)> sent;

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
    QString endDocument() override
    {
        const QString notice = PdfPrinterBackend::endDocument();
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
    explicit PpdMargins(const QByteArray& ppd)
    {
        static const QRegularExpression dimension(
            QStringLiteral(R"re(^\*PaperDimension ([^/:]+)[^:]*:\s*"([\d.]+) ([\d.]+)")re"), QRegularExpression::MultilineOption);
        static const QRegularExpression area(
            QStringLiteral(R"re(^\*ImageableArea ([^/:]+)[^:]*:\s*"([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+)")re"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression hardware(
            QStringLiteral(R"re(^\*HWMargins:\s*"?([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+))re"), QRegularExpression::MultilineOption);
        const QString text = QString::fromLatin1(ppd);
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
        static const QRegularExpression order(QStringLiteral(R"(^\*DefaultOutputOrder:\s*Reverse)"),
                                              QRegularExpression::MultilineOption);
        m_lastPageFirst = order.match(text).hasMatch();
        if (const QRegularExpressionMatch h = hardware.match(text); h.hasMatch())
            m_custom = QMarginsF(h.captured(1).toDouble(), h.captured(4).toDouble(), h.captured(3).toDouble(),
                                 h.captured(2).toDouble()) * MmPerPoint;
    }

    bool valid() const { return !m_areas.isEmpty(); }
    // The printer puts out the last sheet first (an inkjet stacking face up).
    bool lastPageFirst() const { return m_lastPageFirst; }
    // The sheet the driver prints on unless told, in millimetres.
    QSizeF defaultSheet() const { return m_defaultSheet; }

    // Left, top, right and bottom edges in millimetres of an upright sheet of that size (points): the size the
    // PPD lists nearest to it, or else its custom size.
    QMarginsF of(QSizeF sheetPt) const
    {
        QMarginsF edges = m_custom;
        double nearest = 1.5;
        for (auto size = m_sizes.cbegin(); size != m_sizes.cend(); ++size) {
            const QRectF area = m_areas.value(size.key());
            const double off = qMax(qAbs(size->width() - sheetPt.width()), qAbs(size->height() - sheetPt.height()));
            if (size.key().contains(u'.') || area.isEmpty() || off > nearest)
                continue;  // another size, or a borderless variant of one
            nearest = off;
            edges = QMarginsF(area.left(), size->height() - area.bottom(), size->width() - area.right(), area.top())
                  * MmPerPoint;
        }
        return edges;
    }

private:
    QHash<QString, QSizeF> m_sizes;
    QHash<QString, QRectF> m_areas;  // from the sheet's bottom-left corner, as PostScript counts
    QMarginsF m_custom;
    QSizeF m_defaultSheet;
    bool m_lastPageFirst = false;
};

// A sheet the printer received: the words of a PDF page, or the ink of a raster page.
struct Sheet {
    QSizeF sizePt;
    QVector<PdfWordBox> words;
    std::optional<RasterSheet> raster;
    bool turned = false;  // a page was turned onto it: its lines run up or down the sheet

    static Sheet ofPdf(const PdfPageWords& page)
    {
        Sheet sheet{page.size, page.words, std::nullopt};
        int across = 0;
        int upOrDown = 0;
        for (const PdfWordBox& word : sheet.words) {
            if (word.text.size() >= 3)
                (word.box.height() > word.box.width() ? upOrDown : across)++;
        }
        sheet.turned = upOrDown > across;
        return sheet;
    }
    static Sheet ofRaster(const RasterSheet& page) { return Sheet{page.sizePt, {}, page}; }

    QSizeF sizeMm() const { return sizePt * MmPerPoint; }

    // A point of the page, millimetres from its top-left corner as it was drawn, on this sheet. A page
    // turned anticlockwise has its left edge along the sheet's bottom; clockwise, along the top.
    QPointF onSheet(QPointF pageMm, LandscapeTurn turn) const
    {
        if (!turned)
            return pageMm;
        if (turn == LandscapeTurn::Clockwise)
            return QPointF(sizeMm().width() - pageMm.y(), pageMm.x());
        return QPointF(pageMm.y(), sizeMm().height() - pageMm.x());
    }

    // Where a word's top-left corner as drawn lies on the page, from its box on a PDF sheet.
    QPointF pageCorner(const PdfWordBox& word, LandscapeTurn turn) const
    {
        if (!turned)
            return word.box.topLeft() * MmPerPoint;
        if (turn == LandscapeTurn::Clockwise)
            return QPointF(word.box.top(), sizePt.width() - word.box.right()) * MmPerPoint;
        return QPointF(sizePt.height() - word.box.bottom(), word.box.left()) * MmPerPoint;
    }

    // The page's printable corner on this sheet: from the driver's edges, or (no driver) Qt's 10 pt.
    QPointF printableCorner(const std::optional<PpdMargins>& ppd, LandscapeTurn turn) const
    {
        if (!ppd)
            return QPointF(10, 10) * MmPerPoint;
        const QMarginsF edges = ppd->of(sizePt);
        if (!turned)
            return QPointF(edges.left(), edges.top());
        if (turn == LandscapeTurn::Clockwise)
            return QPointF(edges.top(), edges.right());
        return QPointF(edges.bottom(), edges.left());
    }

    // Whether `text` (its first word) stands at `wantedMm` of the page, within the tolerance; `seen` gets where
    // it was found instead.
    bool holds(const DrawnText& text, const QString& first, QPointF wantedMm, LandscapeTurn turn, QString& seen) const
    {
        auto near = [](QPointF a, QPointF b) {
            return qAbs(a.x() - b.x()) <= ToleranceMm && qAbs(a.y() - b.y()) <= ToleranceMm;
        };
        auto note = [&](QPointF at) { seen += QStringLiteral(" (%1, %2)").arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2); };
        if (raster) {
            const QPointF wantedOnSheet = onSheet(wantedMm, turn);
            const std::optional<QPointF> found =
                findText(*raster, first, text.font, turned ? turn : LandscapeTurn::None, wantedOnSheet);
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
            const QPointF at = pageCorner(word, turn);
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

// Whether a page was turned onto a raster sheet, seen from its text: a page that is wider than the sheet
// may lie upright on it all the same (a narrower page on the printer's own sheet).
bool turnedOnto(Sheet sheet, const DrawnPage& drawn, const std::optional<PpdMargins>& ppd, LandscapeTurn turn)
{
    const bool pageAcross = drawn.setup.sizeMm.width() > drawn.setup.sizeMm.height();
    const bool sheetAcross = sheet.sizePt.width() > sheet.sizePt.height();
    if (pageAcross == sheetAcross)
        return false;
    int found[2] = {0, 0};
    for (const bool turned : {false, true}) {
        sheet.turned = turned;
        const QVector<Wanted> wanted = wantedTexts(drawn, sheet.printableCorner(ppd, turn));
        for (qsizetype i = 0; i < std::min<qsizetype>(wanted.size(), 4); ++i) {
            QString seen;
            found[turned] += sheet.holds(*wanted.at(i).text, wanted.at(i).first, wanted.at(i).mm, turn, seen);
        }
    }
    return found[1] > found[0];
}

// The sheets of what a printer received: a CUPS or PWG raster, or a PDF (after a printer's own job
// language, where it has one).
QVector<Sheet> sheetsOf(const QString& received, const DrawnDocument& drawn, const std::optional<PpdMargins>& ppd,
                        LandscapeTurn turn)
{
    QVector<Sheet> sheets;
    if (isRaster(received)) {
        const QVector<RasterSheet> pages = readRaster(received);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            Sheet sheet = Sheet::ofRaster(pages.at(i));
            if (i < drawn.size())
                sheet.turned = turnedOnto(sheet, drawn.at(i), ppd, turn);
            sheets.append(sheet);
        }
    } else {
        for (const PdfPageWords& page : pdfPageWords(received))
            sheets.append(Sheet::ofPdf(page));
    }
    return sheets;
}

// Each drawn text's first word lies within 0.5 mm of its position from the sheet's printable corner.
// Returns how many texts were checked.
int expectWordsAtTheirPlaces(const DrawnPage& drawn, const Sheet& sheet, const std::optional<PpdMargins>& ppd,
                             LandscapeTurn turn)
{
    const QPointF corner = sheet.printableCorner(ppd, turn);
    int checked = 0;
    for (const auto& [text, first, wanted] : wantedTexts(drawn, corner)) {
        QString seen;
        EXPECT_TRUE(sheet.holds(*text, first, wanted, turn, seen))
            << first.toStdString() << " wanted at (" << wanted.x() << ", " << wanted.y() << ") from the corner ("
            << corner.x() << ", " << corner.y() << ") of a sheet of " << sheet.sizeMm().width() << " x "
            << sheet.sizeMm().height() << " mm" << (sheet.turned ? ", turned" : "") << ", found at" << seen.toStdString();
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

const std::vector<FormPath> FekvoSlips = {
    {"Fekvő slip", [](TracingWindow& w) { w.click(SlipTab, "OpOrientacioFekvo", "cmdPrint"); }},
    {"Fekvő slip batch", [](TracingWindow& w) { w.click(SlipTab, "OpOrientacioFekvo", "cmdCsPrint"); }},
};

// The PPD changed so that its right and top edges are 10 pt wider than its left and bottom ones (each turn
// then has a corner of its own), and its turn said as `turnLine` ("" for no line at all).
QByteArray withTurn(const QByteArray& ppd, const QByteArray& turnLine)
{
    QString text = QString::fromLatin1(ppd);
    static const QRegularExpression line(QStringLiteral(R"(\*LandscapeOrientation:[^\n]*\n)"));
    text.replace(line, QString::fromLatin1(turnLine.isEmpty() ? QByteArray() : "*LandscapeOrientation: " + turnLine + "\n"));
    static const QRegularExpression area(QStringLiteral(R"re((\*ImageableArea [^:]*:\s*"[\d.]+ [\d.]+) ([\d.]+) ([\d.]+)")re"));
    QString turned;
    qsizetype from = 0;
    for (auto m = area.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch a = m.next();
        turned += text.mid(from, a.capturedStart() - from)
                + QStringLiteral("%1 %2 %3\"").arg(a.captured(1)).arg(a.captured(2).toDouble() - 10).arg(a.captured(3).toDouble() - 10);
        from = a.capturedEnd();
    }
    return (turned + text.mid(from)).toLatin1();
}

// The PPD changed so that its C5 envelope has edges of 8 pt all round, smaller than its A4 sheet's.
QByteArray withSmallerC5Edges(const QByteArray& ppd)
{
    QString text = QString::fromLatin1(ppd);
    static const QRegularExpression area(QStringLiteral(R"re((\*ImageableArea EnvC5[^:]*:\s*)"[^"]*")re"));
    return text.replace(area, QStringLiteral("\\1\"8 8 451 641\"")).toLatin1();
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

QByteArray fileText(const char* path) { return test::fileBytes(QLatin1String(path)); }

const char* const HpLaserPpd = "/usr/share/ppd/cupsfilters/HP-Color_LaserJet_CM3530_MFP-PDF.ppd";
const char* const FujiPpd = "/usr/share/ppd/cupsfilters/Fuji_Xerox-DocuPrint_CM305_df-PDF.ppd";

// One printer as an office sets it up.
struct PrinterSetup {
    const char* name;
    enum class Kind { Raw, Driver, Driverless } kind;
    // Driver: its PPD, from the PPD file or the driver CUPS has (`model`), changed by `edit`.
    const char* ppdFile = nullptr;
    const char* model = nullptr;
    std::function<QByteArray(const QByteArray&)> edit = {};
    QStringList lpadminOptions = {};
    // Driverless: what the printer says of itself.
    QByteArray ippAttributes = {};
    // How its filters lay a landscape page on the sheet, as this test knows them.
    LandscapeTurn turn = LandscapeTurn::Anticlockwise;
};

using Kind = PrinterSetup::Kind;
constexpr auto Clockwise = LandscapeTurn::Clockwise;

const PrinterSetup Printers[] = {
    {.name = "RawQueue", .kind = Kind::Raw},
    // A laser whose driver gives unequal margins (6.35 mm sides, 12.7 mm top and bottom) and takes no custom
    // sizes; its queue fits pages to the sheet unless a job says otherwise.
    {.name = "UnequalMarginsFitByDefault", .kind = Kind::Driver, .ppdFile = HpLaserPpd,
     .lpadminOptions = {QStringLiteral("-o"), QStringLiteral("print-scaling-default=fit")}},
    // Equal margins on A4 (unequal on DL), custom sizes.
    {.name = "EqualMarginsCustomSizes", .kind = Kind::Driver, .ppdFile = FujiPpd},
    // The laser's driver turning landscape pages clockwise: said so, said "Any", or not said at all.
    {.name = "Minus90", .kind = Kind::Driver, .ppdFile = HpLaserPpd,
     .edit = [](const QByteArray& p) { return withTurn(p, "Minus90"); }, .turn = Clockwise},
    {.name = "AnyTurn", .kind = Kind::Driver, .ppdFile = HpLaserPpd,
     .edit = [](const QByteArray& p) { return withTurn(p, "Any"); }, .turn = Clockwise},
    {.name = "NoTurnLine", .kind = Kind::Driver, .ppdFile = HpLaserPpd,
     .edit = [](const QByteArray& p) { return withTurn(p, ""); }, .turn = Clockwise},
    // The laser's C5 envelope with smaller edges than its A4 sheet.
    {.name = "C5EdgesSmallerThanA4", .kind = Kind::Driver, .ppdFile = HpLaserPpd, .edit = withSmallerC5Edges},
    // Driverless lasers (4.23 mm edges, 6.00 mm at the bottom), one taking PDF, one only raster.
    {.name = "DriverlessPdf", .kind = Kind::Driverless, .ippAttributes = laserAttributes("application/pdf"),
     .turn = Clockwise},
    {.name = "DriverlessRaster", .kind = Kind::Driverless, .ippAttributes = laserAttributes("image/pwg-raster"),
     .turn = Clockwise},
    // A Brother laser through brlaser: edges of 2.82 mm (5.64 mm at the top); the raster it gets.
    {.name = "BrotherBrlaser", .kind = Kind::Driver, .model = "drv:///brlaser.drv/brl2340d.ppd", .edit = withRasterKept},
    // An HP laser through hpcups, whose C5 envelope has smaller edges than its A4 sheet (12 pt against 18 and
    // 15.5 pt); a Samsung laser through SpliX. The rasters they get.
    {.name = "HpLaserHpcups", .kind = Kind::Driver, .model = "drv:///hpcups.drv/hp-laserjet_professional_p1102.ppd",
     .edit = withRasterKept},
    {.name = "SamsungSplix", .kind = Kind::Driver, .model = "drv:///splix-samsung.drv/ml1640.ppd", .edit = withRasterKept},
    // An Epson inkjet through Gutenprint, no margins at all; the raster it gets, in grey.
    {.name = "EpsonGutenprintNoMargins", .kind = Kind::Driver, .model = "gutenprint.5.3://escp2-xp240/expert",
     .edit = withRasterKept,
     .lpadminOptions = {QStringLiteral("-o"), QStringLiteral("ColorModel=Gray"), QStringLiteral("-o"),
                        QStringLiteral("Resolution=360dpi"), QStringLiteral("-o"), QStringLiteral("PageSize=A4")}},
};

// What one print sent: each document as drawn and the sheets the printer received of it.
struct Printed {
    QVector<DrawnDocument> drawn;
    QVector<QVector<Sheet>> sheets;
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
        if (setup.kind == PrinterSetup::Kind::Raw) {
            REQUIRE_HERE(QFile::exists(QStringLiteral("/usr/lib/cups/backend/capture")) ? ""
                                                                                         : "no capture backend (cups-capture-printer)");
            ASSERT_TRUE(m_cups.addRawCaptureQueue(m_queue, m_out.path()));
            m_raw = true;
        } else if (setup.kind == PrinterSetup::Kind::Driverless) {
            m_printer.emplace(setup.ippAttributes);
            REQUIRE_HERE(m_printer->missing().toStdString());
            ASSERT_TRUE(m_cups.addDriverlessQueue(m_queue, m_printer->uri()));
            m_ppd.emplace(m_cups.ppdOf(m_queue));
        } else {
            QByteArray ppd = setup.ppdFile ? fileText(setup.ppdFile) : m_cups.ppdOfModel(QLatin1String(setup.model));
            REQUIRE_HERE(ppd.isEmpty() ? std::string("no driver ") + (setup.ppdFile ? setup.ppdFile : setup.model) : "");
            if (setup.edit)
                ppd = setup.edit(ppd);
            const QString ppdPath = m_out.filePath(QStringLiteral("driver.ppd"));
            test::writeFile(ppdPath, ppd);
            ASSERT_TRUE(m_cups.addDriverQueue(m_queue, ppdPath, output(), setup.lpadminOptions));
            m_ppd.emplace(m_cups.ppdOf(m_queue));  // as the queue has it, with the options it was set up with
        }
        ASSERT_TRUE(!m_ppd || m_ppd->valid());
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
            const QString received = takeReceived(job);
            ASSERT_FALSE(received.isEmpty()) << "nothing reached the printer";
            keepForLookingAt(received, job);
            // A printer that puts out the last sheet first got the pages the other way round.
            const bool lastFirst = m_ppd && m_ppd->lastPageFirst();
            DrawnDocument inSheetOrder = w.backend->documents.constLast();
            if (lastFirst)
                std::reverse(inSheetOrder.begin(), inSheetOrder.end());
            QVector<Sheet> sheets = sheetsOf(received, inSheetOrder, m_ppd, GetParam().turn);
            if (lastFirst)
                std::reverse(sheets.begin(), sheets.end());
            printed.sheets.append(sheets);
        };
        w.dialogs.queuePrinterOk(m_queue);
        path.print(w);
        printed.drawn = w.backend->documents;
        printed.messages = w.messageTexts().join(u'|');
        return printed;
    }

    const std::optional<PpdMargins>& ppd() const { return m_ppd; }

    // With LORVANTA_KEEP_RECEIVED naming a folder, what each printer received is kept there to be looked at.
    void keepForLookingAt(const QString& received, int job) const
    {
        const QString folder = qEnvironmentVariable("LORVANTA_KEEP_RECEIVED");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            QFile::copy(received, QDir(folder).filePath(QStringLiteral("%1-%2").arg(QLatin1String(GetParam().name)).arg(job)));
    }

private:
    QString output() const { return m_out.filePath(QStringLiteral("received")); }

    // What the printer received of the job, kept under a name of its own.
    QString takeReceived(int job)
    {
        if (m_printer) {
            const int before = m_received;
            m_received = m_printer->documents();
            return m_received > before ? m_printer->lastDocument() : QString();
        }
        const QString kept = m_out.filePath(QStringLiteral("job-%1").arg(job));
        if (m_raw)  // the capture backend stores it so
            return QFile::exists(kept + QStringLiteral(".pdf")) ? kept + QStringLiteral(".pdf") : QString();
        return QFile::rename(output(), kept) ? kept : QString();
    }

    PrivateCups m_cups;
    QTemporaryDir m_out;
    std::optional<IppEverywherePrinter> m_printer;
    int m_received = 0;
    bool m_raw = false;
    QString m_queue;
    std::optional<PpdMargins> m_ppd;
};

std::string setupName(const ::testing::TestParamInfo<PrinterSetup>& info) { return info.param.name; }
void PrintTo(const PrinterSetup& setup, std::ostream* out) { *out << setup.name; }

}  // namespace

// Every form, landscape and portrait, single and batch: every word drawn lands on what the printer received at
// its position from the printable corner of the page as the filters laid it on the sheet, 1:1 where the queue
// would fit it, turned the way the printer's filters turn it.
TEST_P(DriverPrintCups, EveryFormLandsAtItsPositionsFromThePrintableCornerOfTheSheet)
{
    for (const FormPath& path : everyFormPath()) {
        SCOPED_TRACE(path.what);
        const Printed printed = print(path);
        EXPECT_EQ(printed.messages.toStdString(), "");
        ASSERT_FALSE(printed.drawn.isEmpty());
        ASSERT_EQ(printed.sheets.size(), printed.drawn.size());
        for (qsizetype d = 0; d < printed.drawn.size(); ++d) {
            ASSERT_EQ(printed.sheets.at(d).size(), printed.drawn.at(d).size());
            for (qsizetype p = 0; p < printed.drawn.at(d).size(); ++p) {
                SCOPED_TRACE("page " + std::to_string(p + 1));
                EXPECT_GE(expectWordsAtTheirPlaces(printed.drawn.at(d).at(p), printed.sheets.at(d).at(p), ppd(),
                                                   GetParam().turn),
                          3);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Printers, DriverPrintCups, ::testing::ValuesIn(Printers), setupName);

// The "Fekvő" yellow slip is fed 210 mm across and 105 down. A printer that takes that size gets exactly that
// sheet, unturned; one that does not (no custom sizes, or none that short) prints it upright on its own
// default sheet, which is as wide, with the words where they stand on the slip (the test above). No error
// either way, and never a job the printer refuses.
class FekvoSlipCups : public DriverPrintCups {};

const PrinterSetup FekvoPrinters[] = {
    {.name = "NoCustomSizes", .kind = Kind::Driver, .ppdFile = HpLaserPpd},
    {.name = "CustomSizes", .kind = Kind::Driver, .ppdFile = FujiPpd},
    {.name = "DriverlessRangeWithoutTheSlip", .kind = Kind::Driverless,
     .ippAttributes = laserAttributes("application/pdf"), .turn = Clockwise},
    {.name = "DriverlessRangeWithTheSlip", .kind = Kind::Driverless,
     .ippAttributes = laserAttributes("application/pdf", 90), .turn = Clockwise},
};

TEST_P(FekvoSlipCups, PrintsOnItsOwnSheetOrUprightOnThePrintersDefaultSheet)
{
    const QByteArray printer(GetParam().name);
    const bool takesTheSlip = printer == "CustomSizes" || printer == "DriverlessRangeWithTheSlip";
    const QSizeF sheetMm = takesTheSlip ? QSizeF(210, 105) : ppd()->defaultSheet();
    ASSERT_FALSE(sheetMm.isEmpty());
    for (const FormPath& path : FekvoSlips) {
        SCOPED_TRACE(path.what);
        const Printed printed = print(path);
        EXPECT_EQ(printed.messages.toStdString(), "");
        ASSERT_EQ(printed.sheets.size(), 1);
        ASSERT_EQ(printed.sheets.constFirst().size(), printed.drawn.constFirst().size());
        for (const Sheet& sheet : printed.sheets.constFirst()) {
            EXPECT_NEAR(sheet.sizeMm().width(), sheetMm.width(), 0.5);
            EXPECT_NEAR(sheet.sizeMm().height(), sheetMm.height(), 0.5);
            EXPECT_FALSE(sheet.turned);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Printers, FekvoSlipCups, ::testing::ValuesIn(FekvoPrinters), setupName);
