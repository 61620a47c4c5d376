// Where a page lies on a printer's sheet, from what its driver says; and what libcups reads of a PPD.
// No CUPS server is needed.

#include <gtest/gtest.h>

#include <optional>

#include "common/apperror.h"
#include "common/printer/pageplacement.h"
#include "common/printer/printerdriver.h"

using namespace lorvanta;

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;

PrinterDriver::Sheet sheet(const char* name, double width, double length, QMarginsF margins)
{
    return {QByteArray(name), QSizeF(width, length), margins};
}

// A laser with unequal edges (left 18, top 30, right 12, bottom 40 pt) on its sheets but C5, whose edges are
// 8 pt all round; no custom sizes.
PrinterDriver laser()
{
    PrinterDriver driver;
    const QMarginsF edges(18, 30, 12, 40);
    driver.sheets = {sheet("A4", 595, 842, edges), sheet("A4.Fullbleed", 595, 842, {}), sheet("EnvDL", 312, 624, edges),
                     sheet("EnvC5", 459, 649, QMarginsF(8, 8, 8, 8)), sheet("A5", 420, 595, edges)};
    driver.defaultSheet = "A4";
    return driver;
}

// A Brother laser through brlaser: 8 pt (2.82 mm) all round.
PrinterDriver brother()
{
    PrinterDriver driver;
    driver.sheets = {sheet("A4", 595, 842, QMarginsF(8, 8, 8, 8)), sheet("EnvDL", 312, 624, QMarginsF(8, 8, 8, 8))};
    driver.defaultSheet = "A4";
    return driver;
}

// An inkjet through Gutenprint: no margins, custom sizes 2 to 8.5 inches across.
PrinterDriver inkjet()
{
    PrinterDriver driver;
    driver.sheets = {sheet("Letter", 612, 792, {}), sheet("A4", 595, 842, {}), sheet("DL", 311, 623, {})};
    driver.defaultSheet = "Letter";
    driver.customSizes = true;
    driver.customMinPt = QSizeF(144, 144);
    driver.customMaxPt = QSizeF(612, 86400);
    return driver;
}

// The inkjet with a Japanese postcard size, within 1 % of the cash-on-delivery card turned.
PrinterDriver inkjetWithPostcard()
{
    PrinterDriver driver = inkjet();
    driver.sheets.append(sheet("w297h421", 297, 421, {}));
    return driver;
}

// A laser with sheets near the slip and the cash-on-delivery card but no custom sizes: DL (110 x 220 mm, the
// slip turned) and A6 (105 x 148 mm, the card turned), with edges of 5 pt.
PrinterDriver laserWithNearSheets()
{
    PrinterDriver driver = laser();
    driver.sheets.append(sheet("A6", 297, 420, QMarginsF(5, 5, 5, 5)));
    return driver;
}

// A driverless laser as CUPS describes it: 4.23 mm edges, 6.00 mm at the bottom, custom sizes 76-216 mm across
// and `leastLength` points or more down.
PrinterDriver driverless(double leastLength = 360)
{
    PrinterDriver driver;
    const QMarginsF edges(11.99, 11.99, 11.99, 17.01);
    driver.sheets = {sheet("A4", 595.28, 841.89, edges), sheet("A5", 419.53, 595.28, edges),
                     sheet("EnvC5", 459.21, 649.13, edges), sheet("EnvDL", 311.81, 623.62, edges),
                     sheet("Letter", 612, 792, edges)};
    driver.defaultSheet = "A4";
    driver.customSizes = true;
    driver.customMinPt = QSizeF(215.43, leastLength);
    driver.customMaxPt = QSizeF(612.28, 1009.13);
    driver.customMarginsPt = edges;
    return driver;
}

// A printer that feeds A5 unless told, with the further sheets given; no custom sizes.
PrinterDriver a5Default(std::initializer_list<PrinterDriver::Sheet> more)
{
    PrinterDriver driver;
    driver.sheets = {sheet("A5", 420, 595, QMarginsF(10, 10, 10, 10))};
    driver.sheets.append(more);
    driver.defaultSheet = "A5";
    return driver;
}

PageSetup a4(int orientation)
{
    return {PaperCode::A4, orientation, orientation == OrientationCode::Landscape ? QSizeF(297, 210) : QSizeF(210, 297)};
}
PageSetup named(int paper, int orientation, QSizeF asItLies) { return {paper, orientation, asItLies}; }
PageSetup custom(QSizeF asItLies, int orientation = OrientationCode::Portrait)
{
    return {PaperCode::Custom, orientation, asItLies};
}
// The "Fekvő" yellow slip: 210 mm across, 105 down, fed unturned.
const PageSetup FekvoSlip = custom({210, 105});
// A form's "upright A4 sheet in twips" (11910 x 16790), turned across.
const PageSetup TwipsA4Across = custom({296.16, 210.08}, OrientationCode::Landscape);

QPointF mm(double xPt, double yPt) { return QPointF(xPt, yPt) * MmPerPoint; }

struct Case {
    const char* what;
    std::optional<PrinterDriver> driver;
    PageSetup page;
    QByteArray media;
    bool turned;  // drawn across the upright sheet
    QPointF originMm;  // the printable corner from the page's top-left corner, as the form draws it
};

}  // namespace

// A landscape page lies across its upright sheet a quarter turned anticlockwise whatever the driver says of
// turning: its printable corner is the sheet's bottom and left edges.
TEST(PagePlacement, EachPageMeasuresFromThePrintableCornerOfItsOwnSheetTurnedAnticlockwiseAcrossIt)
{
    const QPointF noDriver(10 * MmPerPoint, 10 * MmPerPoint);
    const Case cases[] = {
        // No driver (a raw queue): the corner it has always printed from; a named paper as named, a page the size
        // of A4 on A4, any other upright at the top left of A4, never a size of its own.
        {"raw A4", std::nullopt, a4(1), "A4", false, noDriver},
        {"raw A4 across", std::nullopt, a4(2), "A4", true, noDriver},
        {"raw DL across", std::nullopt, named(PaperCode::EnvelopeDL, 2, {220, 110}), "EnvDL", true, noDriver},
        {"raw C5", std::nullopt, named(PaperCode::EnvelopeC5, 1, {162, 229}), "EnvC5", false, noDriver},
        {"raw twips A4 across", std::nullopt, TwipsA4Across, "A4", true, noDriver},
        {"raw Fekvő slip", std::nullopt, FekvoSlip, "A4", false, noDriver},
        {"raw card", std::nullopt, custom({150, 105}, OrientationCode::Landscape), "A4", false, noDriver},
        // Unequal edges: across the sheet the bottom edge runs along the page's left, the left along its top.
        {"laser A4", laser(), a4(1), "A4", false, mm(18, 30)},
        {"laser A4 across", laser(), a4(2), "A4", true, mm(40, 18)},
        {"laser DL across", laser(), named(PaperCode::EnvelopeDL, 2, {220, 110}), "EnvDL", true, mm(40, 18)},
        // C5's own edges, smaller than A4's.
        {"laser C5", laser(), named(PaperCode::EnvelopeC5, 1, {162, 229}), "EnvC5", false, mm(8, 8)},
        {"laser C5 across", laser(), named(PaperCode::EnvelopeC5, 2, {229, 162}), "EnvC5", true, mm(8, 8)},
        // A page the size of a listed sheet is printed on it, turned like any other.
        {"laser twips A4 across", laser(), TwipsA4Across, "A4", true, mm(40, 18)},
        // Without custom sizes the slip lies upright on the default sheet, at its place from the top left.
        {"laser Fekvő slip", laser(), FekvoSlip, "A4", false, mm(18, 30)},
        // A sheet merely near the page is never taken for it: the slip and the card are not a turned DL or A6.
        {"near sheets Fekvő slip", laserWithNearSheets(), FekvoSlip, "A4", false, mm(18, 30)},
        {"near sheets card", laserWithNearSheets(), custom({150, 105}), "A4", false, mm(18, 30)},
        // A6 itself, to the rounding of a size in points, is that sheet.
        {"near sheets upright card", laserWithNearSheets(), custom({104, 149}), "A6", false, mm(5, 5)},
        // Edges below Qt's 10 pt.
        {"brother A4", brother(), a4(1), "A4", false, mm(8, 8)},
        {"brother A4 across", brother(), a4(2), "A4", true, mm(8, 8)},
        // No edges at all; custom sizes within its range.
        {"inkjet A4", inkjet(), a4(1), "A4", false, QPointF(0, 0)},
        {"inkjet DL across", inkjet(), named(PaperCode::EnvelopeDL, 2, {220, 110}), "DL", true, QPointF(0, 0)},
        {"inkjet Fekvő slip", inkjet(), FekvoSlip, "Custom.210x105mm", false, QPointF(0, 0)},
        {"inkjet card", inkjet(), custom({150, 105}), "Custom.150x105mm", false, QPointF(0, 0)},
        // A sheet within 1 % of the card turned (104.8 x 148.5 mm) would be taken for it by Ghostscript's raster
        // device: the card is not asked as a custom size but lies upright on the default sheet.
        {"inkjet card near a listed sheet", inkjetWithPostcard(), custom({150, 105}), "Letter", false, QPointF(0, 0)},
        // Driverless: unequal bottom edge, so across the sheet it is the corner's.
        {"driverless A4 across", driverless(), a4(2), "A4", true, mm(17.01, 11.99)},
        {"driverless C5", driverless(), named(PaperCode::EnvelopeC5, 1, {162, 229}), "EnvC5", false, mm(11.99, 11.99)},
        // 105 mm down is below its custom range: the slip lies on its default sheet.
        {"driverless Fekvő slip outside its range", driverless(), FekvoSlip, "A4", false, mm(11.99, 11.99)},
        {"driverless Fekvő slip within its range", driverless(200), FekvoSlip, "Custom.210x105mm", false,
         mm(11.99, 11.99)},
        // A default sheet narrower than the slip: A4, else the narrowest that is wide enough.
        {"A5 default with A4", a5Default({sheet("Letter", 612, 792, {}), sheet("A4", 595, 842, QMarginsF(5, 6, 7, 8))}),
         FekvoSlip, "A4", false, mm(5, 6)},
        {"A5 default with Legal and Letter",
         a5Default({sheet("Legal", 612, 1008, {}), sheet("Letter", 612, 792, QMarginsF(3, 4, 5, 6))}), FekvoSlip,
         "Letter", false, mm(3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PagePlacement placed = placePage(c.page, c.driver ? &*c.driver : nullptr, QStringLiteral("Nyomtato"));
        EXPECT_EQ(placed.media.toStdString(), c.media.toStdString());
        EXPECT_EQ(placed.turned, c.turned);
        EXPECT_NEAR(placed.originMm.x(), c.originMm.x(), 0.005);
        EXPECT_NEAR(placed.originMm.y(), c.originMm.y(), 0.005);
        // The sheet is upright: the driver's own, as long as it says, or the page itself.
        const QSizeF upright = c.turned ? c.page.sizeMm.transposed() : c.page.sizeMm;
        if (c.media.startsWith("Custom.")) {
            EXPECT_NEAR(placed.sheet.size(QPageSize::Millimeter).width(), upright.width(), 0.01);
            EXPECT_NEAR(placed.sheet.size(QPageSize::Millimeter).height(), upright.height(), 0.01);
        } else if (c.driver) {
            const PrinterDriver::Sheet* own = c.driver->sheet(c.media);
            ASSERT_NE(own, nullptr);
            EXPECT_NEAR(placed.sheet.size(QPageSize::Point).width(), own->sizePt.width(), 1);  // whole points
            EXPECT_NEAR(placed.sheet.size(QPageSize::Point).height(), own->sizePt.height(), 1);
        } else {
            EXPECT_EQ(placed.sheet.key().toLatin1(), c.media);
        }
    }
    // A PDF file keeps the form's own size.
    EXPECT_EQ(placeOnItsOwnSheet(FekvoSlip).media.toStdString(), "Custom.210x105mm");
    EXPECT_EQ(placeOnItsOwnSheet(FekvoSlip).originMm, noDriver);
}

TEST(PagePlacement, APaperTheDriverLacksIsRefusedAndASlipNoSheetHoldsNamesThePrinter)
{
    // A driver someone set up is named as the printer's description (PPD); a driverless printer described its
    // papers itself.
    for (const bool driverless : {false, true}) {
        SCOPED_TRACE(driverless ? "driverless" : "with a driver");
        PrinterDriver noC5 = brother();
        noC5.describedByThePrinter = driverless;
        try {
            placePage(named(PaperCode::EnvelopeC5, 1, {162, 229}), &noC5, QStringLiteral("Fotó"));
            ADD_FAILURE() << "C5 placed on a printer without it";
        } catch (const AppError& error) {
            EXPECT_EQ(error.number(), ErrorNumber::InvalidPropertyValue);
            const std::string told = error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QStringLiteral("„Fotó”"))) << told;
            EXPECT_TRUE(error.description().contains(QStringLiteral("C5 (162 × 229 mm)"))) << told;
            EXPECT_EQ(error.description().contains(QStringLiteral("PPD")), !driverless) << told;
            EXPECT_EQ(error.description().contains(QStringLiteral("nem sorolja fel")), driverless) << told;
        }
    }
    // A page no sheet of A4 holds is refused on a queue without a driver too.
    try {
        placePage(custom({250, 105}), nullptr, QStringLiteral("Nyers"));
        ADD_FAILURE() << "a page wider than A4 placed on a queue without a driver";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("„Nyers”"))) << error.description().toStdString();
    }
    const PrinterDriver onlyA5 = a5Default({sheet("A6", 297, 420, {})});
    try {
        placePage(FekvoSlip, &onlyA5, QStringLiteral("Kicsi lapos"));
        ADD_FAILURE() << "the slip placed on a sheet narrower than itself";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::PrinterError);
        EXPECT_TRUE(error.description().contains(QStringLiteral("„Kicsi lapos”"))) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("210 × 105 mm"))) << error.description().toStdString();
    }
}

namespace {

// A PPD with one A4 sheet (edges 8, 10, 12, 14 pt: left, bottom, right, top) and `extra` lines.
QByteArray ppdWith(const QByteArray& extra)
{
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
           "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n"
           "*ModelName: \"Test\"\n*ShortNickName: \"Test\"\n*NickName: \"Test\"\n*PSVersion: \"(3010.000) 0\"\n"
           "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: A4\n"
           "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
           "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
           "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"8 10 583 828\"\n"
           "*ImageableArea Letter/Letter: \"0 0 612 792\"\n*DefaultPaperDimension: A4\n"
           "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n"
        + extra;
}

}  // namespace

// A PPD is read as the filters read it; a sheet without a printable area has the hardware margins where the PPD
// gives them, else none, and never a corner off the sheet.
TEST(PpdReading, TheDriversSheetsRangeAndEdgesAreReadAsTheFiltersReadThem)
{
    const std::optional<PrinterDriver> driver = readPpd(
        ppdWith("*ColorDevice: True\n*HWMargins: 3 4 5 6\n*CustomPageSize True: \"pop pop pop pop pop\"\n"
                "*ParamCustomPageSize Width: 1 points 216 612\n*ParamCustomPageSize Height: 2 points 360 1008\n"
                "*ParamCustomPageSize WidthOffset: 3 points 0 0\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                "*ParamCustomPageSize Orientation: 5 int 0 3\n"));
    ASSERT_TRUE(driver);
    EXPECT_FALSE(driver->describedByThePrinter);
    ASSERT_EQ(driver->sheets.size(), 2);
    EXPECT_EQ(driver->defaultSheet, QByteArray("A4"));
    const PrinterDriver::Sheet* a4Sheet = driver->sheet("A4");
    ASSERT_NE(a4Sheet, nullptr);
    EXPECT_EQ(a4Sheet->sizePt, QSizeF(595, 842));
    EXPECT_EQ(a4Sheet->marginsPt, QMarginsF(8, 14, 12, 10));
    EXPECT_EQ(driver->sheet("Letter")->marginsPt, QMarginsF());
    EXPECT_TRUE(driver->customSizes);
    EXPECT_EQ(driver->customMinPt, QSizeF(216, 360));
    EXPECT_EQ(driver->customMaxPt, QSizeF(612, 1008));
    EXPECT_EQ(driver->customMarginsPt, QMarginsF(3, 6, 5, 4));
    EXPECT_TRUE(driver->colour);

    QByteArray noAreas = ppdWith("");
    noAreas.replace("*ImageableArea A4/A4: \"8 10 583 828\"\n", "").replace("*ImageableArea Letter/Letter: \"0 0 612 792\"\n", "");
    const struct {
        const char* what;
        QByteArray ppd;
        QMarginsF a4;
    } withoutArea[] = {
        {"hardware margins", noAreas + "*HWMargins: 3 4 5 6\n", QMarginsF(3, 6, 5, 4)},
        {"none", noAreas, QMarginsF()},
        {"hardware margins wider than the sheet", noAreas + "*HWMargins: 700 0 0 900\n", QMarginsF(595, 842, 0, 0)},
    };
    for (const auto& c : withoutArea) {
        SCOPED_TRACE(c.what);
        const std::optional<PrinterDriver> read = readPpd(c.ppd);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->sheet("A4")->marginsPt, c.a4);
        const PagePlacement placed = placePage(a4(1), &*read, QStringLiteral("Nyomtato"));
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(595, 842) * MmPerPoint).contains(placed.originMm));
    }

    EXPECT_FALSE(readPpd("not a PPD at all"));
    // The descriptions CUPS and cups-filters make of a driverless printer.
    for (const char* made : {"ippeve.ppd", "drvless.ppd"}) {
        const std::optional<PrinterDriver> driverless =
            readPpd(ppdWith("").replace("\"TEST.PPD\"", QByteArray("\"") + made + "\""));
        ASSERT_TRUE(driverless);
        EXPECT_TRUE(driverless->describedByThePrinter) << made;
    }
}

// A default paper set for the printer (the queue's own as CUPS reports it, or the user's lpoptions, named as a job
// names a paper) is the driver's default where the driver lists a sheet of that name or size (its own name first, a
// plain sheet before a borderless one); otherwise the driver's default stands.
TEST(PpdReading, ADefaultPaperSetForThePrinterIsTheDefaultSheetWhereTheDriverListsIt)
{
    QByteArray ppd = ppdWith("*PaperDimension A4.Borderless/A4 (Borderless): \"595 842\"\n");
    ppd.replace("*DefaultPageSize: A4", "*DefaultPageSize: Letter");
    const struct {
        const char* mediaDefault;
        const char* sheet;
    } cases[] = {
        {"iso_a4_210x297mm", "A4"},
        {"na_letter_8.5x11in", "Letter"},
        {"A4", "A4"},  // the driver's own name
        {"a4", "A4"},  // the driver's own name, in other letters
        {"iso-a4", "A4"},  // a legacy name
        {"Tray2,A4", "A4"},  // a paper among a tray's name
        {"A4.Borderless", "A4.Borderless"},
        {"iso_a5_148x210mm", "Letter"},  // a paper the driver does not list
        {"A5", "Letter"},
        {"", "Letter"},
        {"no such paper", "Letter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mediaDefault);
        std::optional<PrinterDriver> driver = readPpd(ppd);
        ASSERT_TRUE(driver);
        ASSERT_EQ(driver->defaultSheet, QByteArray("Letter"));
        driver->takeDefaultPaper(c.mediaDefault);
        EXPECT_EQ(driver->defaultSheet, QByteArray(c.sheet));
    }
}

namespace {

QueueDescription classOf(std::initializer_list<std::optional<PrinterDriver>> drivers)
{
    QueueDescription queue;
    queue.isClass = true;
    for (const std::optional<PrinterDriver>& driver : drivers)
        queue.members.append({QStringLiteral("Tag"), driver});
    return queue;
}

}  // namespace

// A class prints only where every member places the page alike: the same sheet, the same printable corner.
TEST(PagePlacement, AClassPlacesAPageOnlyWhereEveryMemberPlacesItAlike)
{
    PrinterDriver wider = brother();
    wider.sheets[0].marginsPt = QMarginsF(12, 12, 12, 12);
    PrinterDriver noDl = brother();
    noDl.sheets.removeLast();
    const struct {
        const char* what;
        QueueDescription queue;
        PageSetup page;
        bool places;
    } cases[] = {
        {"alike", classOf({brother(), brother()}), a4(2), true},
        {"other edges", classOf({brother(), wider}), a4(1), false},
        {"other edges, the page across", classOf({brother(), wider}), a4(2), false},
        {"one raw", classOf({brother(), std::nullopt}), a4(1), false},
        {"one without the paper", classOf({brother(), noDl}), named(PaperCode::EnvelopeDL, 2, {220, 110}), false},
        {"other edges on a sheet that is not printed", classOf({brother(), wider}), named(PaperCode::EnvelopeDL, 1, {110, 220}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const PagePlacement placed = placePage(c.page, c.queue, QStringLiteral("Csoport"));
            EXPECT_TRUE(c.places);
            EXPECT_EQ(placed, placePage(c.page, &*c.queue.members.constFirst().driver, QStringLiteral("Csoport")));
        } catch (const AppError& error) {
            EXPECT_FALSE(c.places);
            EXPECT_EQ(error.description(), printfailure::classMembersDiffer(QStringLiteral("Csoport")).description());
        }
    }
}
