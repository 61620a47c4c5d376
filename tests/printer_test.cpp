/*
 * Drives Printer against a back end that records documents in memory, so each test can compare the
 * recorded pages, items, fonts and options with what was asked for. Most tests build a
 * RecordingPrinter, set positions or page values, print, end or kill the document, and then read
 * the record through the shared back end. A document comes into being with the first output, which
 * is why many tests also check that setting, measuring or failing leaves no document behind.
 * Failures arrive as AppError and are turned into a number or a text by two small helpers, so
 * refused calls can be compared like ordinary values. The later tests cover which printer is
 * current as the printer list, the default and the chosen position change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/apperror.h"
#include "common/printer/printer.h"
#include "common/printer/recordingprinterbackend.h"

using namespace lorvanta;

namespace {

// Absolute tolerance for lengths that went through floating-point sums or unit conversion; an
// exact comparison could fail on rounding alone.
constexpr double Eps = 1e-9;

// A printer on the recording back end, in millimetre scale with a 10 pt font.
struct RecordingPrinter {
    // The test and the printer share this object, so the test can change the installed printers or
    // refusals in mid-run and read the record afterwards. It must stay declared before the
    // printer, whose initializer uses it.
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer{backend};

    RecordingPrinter()
    {
        printer.setScaleMode(Printer::ScaleMillimetres);
        printer.setFontSize(10);
    }
    // Needs at least one recorded document, because last() may not be called on an empty list. A
    // killed document stays in the list and counts as the last one too.
    const RecordedDocument& document() const { return backend->documents().last(); }
};

// Runs the action and returns the AppError's number, or 0 when nothing was thrown, so success and
// failure can share one comparison. Exceptions of other types pass through and fail the test.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.number();
    }
    return 0;
}

DocumentOptions copiesOf(int copies)
{
    DocumentOptions options;
    options.copies = copies;
    return options;
}

// Expected positions are built from the recording back end's own metrics, so the tests check how
// far the printer moves and not what a real font measures. Both values hold for the fixture's 10
// pt; a test that changes the size has to ask for its own.
const double Line10 = RecordingPrinterBackend::lineHeightForSizeMm(10);
const double Char10 = RecordingPrinterBackend::charWidthMm(10);

}  // namespace

TEST(Printer, PrintAdvancesToTheLeftEdgeOfTheNextLine)
{
    RecordingPrinter p;
    p.printer.setCurrentX(20);
    p.printer.setCurrentY(30);
    p.printer.print(QStringLiteral("AB"));
    p.printer.setCurrentX(25);
    p.printer.print(QStringLiteral("C"));
    p.printer.print(QString());  // an empty line still moves down

    const QVector<RecordedItem>& items = p.document().items;
    // An ASSERT and not an EXPECT, because the lines below index up to items[2] and must not run
    // on a shorter list.
    ASSERT_EQ(items.size(), 3);
    EXPECT_NEAR(items[0].x, 20, Eps);
    EXPECT_NEAR(items[0].y, 30, Eps);
    EXPECT_NEAR(items[1].x, 25, Eps);
    EXPECT_NEAR(items[1].y, 30 + Line10, Eps);
    // The x of 25 set before "C" does not carry over: print returns x to 0, so the empty third
    // line is recorded at the left edge, two line heights below 30.
    EXPECT_NEAR(items[2].x, 0, Eps);
    EXPECT_NEAR(items[2].y, 30 + 2 * Line10, Eps);
    EXPECT_EQ(items[2].text, QString());
    EXPECT_NEAR(p.printer.currentX(), 0, Eps);
    EXPECT_NEAR(p.printer.currentY(), 30 + 3 * Line10, Eps);
}

TEST(Printer, PrintWithoutAdvanceStaysOnTheLineBehindTheText)
{
    RecordingPrinter p;
    p.printer.setCurrentX(10);
    p.printer.setCurrentY(5);
    p.printer.printNoAdvance(QStringLiteral("***"));
    p.printer.printNoAdvance(QStringLiteral("12"));
    p.printer.print(QStringLiteral("***"));

    const QVector<RecordedItem>& items = p.document().items;
    ASSERT_EQ(items.size(), 3);
    // Each call starts where the one before ended. "***" is three characters wide, so "12" starts
    // at 10 + 3 widths, and its two characters put the last text at 10 + 5 widths.
    EXPECT_NEAR(items[1].x, 10 + 3 * Char10, Eps);
    EXPECT_NEAR(items[2].x, 10 + 5 * Char10, Eps);
    for (const RecordedItem& item : items)
        EXPECT_NEAR(item.y, 5, Eps);
}

TEST(Printer, TwipScaleConvertsPositionsToMillimetres)
{
    RecordingPrinter p;
    p.printer.setScaleMode(Printer::ScaleTwips);
    // An inch is 1440 twips or 25.4 mm, so 1440 must be recorded as 25.4 mm and 720 as 12.7 mm.
    // The back end gets millimetres whatever the scale.
    p.printer.setCurrentX(1440);
    p.printer.setCurrentY(720);
    p.printer.print(QStringLiteral("x"));
    EXPECT_NEAR(p.document().items[0].x, 25.4, Eps);
    EXPECT_NEAR(p.document().items[0].y, 12.7, Eps);
    // Measuring converts the other way: the back end's width of two characters in millimetres
    // comes back in twips, times 1440 / 25.4. The looser tolerance suits the larger number.
    EXPECT_NEAR(p.printer.textWidth(QStringLiteral("ab")), 2 * Char10 * 1440 / 25.4, 1e-6);
}

TEST(Printer, DocumentStartsWithOutputAndNewPageMakesNoEmptyPage)
{
    RecordingPrinter p;
    EXPECT_FALSE(p.printer.documentOpen());
    // With no output yet there is no page to leave, so this must not open a document.
    p.printer.newPage();
    EXPECT_TRUE(p.backend->documents().isEmpty());

    // Every turn ends with newPage, the last one too. Three turns must still give three pages and
    // not four, because a page begins with the output that follows and endDoc comes before any.
    for (const char* payer : {"Első", "Második", "Harmadik"}) {
        p.printer.setCurrentX(40);
        p.printer.setCurrentY(50);
        // The array holds plain char literals with accented letters, so they are decoded as UTF-8
        // explicitly.
        p.printer.print(QString::fromUtf8(payer));
        p.printer.newPage();
        EXPECT_NEAR(p.printer.currentX(), 0, Eps);
        EXPECT_NEAR(p.printer.currentY(), 0, Eps);
    }
    p.printer.endDoc();

    ASSERT_EQ(p.backend->documents().size(), 1);
    const RecordedDocument& doc = p.document();
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.killed);
    EXPECT_EQ(doc.printer, QStringLiteral("Teszt nyomtató 1"));
    ASSERT_EQ(doc.pages.size(), 3);
    // itemsOnPage counts pages from 1, while doc.pages is indexed from 0.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(doc.itemsOnPage(page).size(), 1);
    EXPECT_FALSE(p.printer.documentOpen());
}

TEST(Printer, EndDocWithoutOutputSendsNothing)
{
    // Choosing paper, moving the position and measuring text are not output, so ending twice
    // afterwards finds nothing to send.
    RecordingPrinter p;
    p.printer.setPaperSize(27);
    p.printer.setCurrentX(10);
    (void)p.printer.textWidth(QStringLiteral("mérés"));
    p.printer.endDoc();
    p.printer.endDoc();
    EXPECT_TRUE(p.backend->documents().isEmpty());
}

TEST(Printer, KillDocDiscardsTheDocumentAndIsHarmlessWithoutOne)
{
    RecordingPrinter p;
    p.printer.killDoc();
    EXPECT_TRUE(p.backend->documents().isEmpty());

    p.printer.print(QStringLiteral("egy"));
    p.printer.newPage();
    p.printer.print(QStringLiteral("kettő"));
    p.printer.killDoc();
    p.printer.killDoc();
    // A killed document stays in documents() with its flag set, while sentDocuments() leaves it
    // out. The second killDoc must neither add a record nor fail.
    ASSERT_EQ(p.backend->documents().size(), 1);
    EXPECT_TRUE(p.document().killed);
    EXPECT_FALSE(p.document().ended);
    EXPECT_TRUE(p.backend->sentDocuments().isEmpty());

    p.printer.print(QStringLiteral("új"));  // the next output starts a new document
    p.printer.endDoc();
    ASSERT_EQ(p.backend->sentDocuments().size(), 1);
    EXPECT_EQ(p.backend->sentDocuments()[0].texts(), QStringList{QStringLiteral("új")});
}

TEST(Printer, PageSetUpAppliesToThePageThatStartsNext)
{
    // sizeMm is the size as the page lies, after orientation: paper 27 is expected as 220 x 110 in
    // landscape. Setting a width or height replaces the paper code with 256.
    struct Case {
        const char* name;
        std::function<void(Printer&)> setUp;
        int paperSize;
        int orientation;
        QSizeF sizeMm;
    };
    const std::vector<Case> cases = {
        {"nothing set: A4 portrait", [](Printer&) {}, 9, 1, {210, 297}},
        {"A4 landscape", [](Printer& p) { p.setOrientation(2); }, 9, 2, {297, 210}},
        {"DL landscape", [](Printer& p) { p.setPaperSize(27); p.setOrientation(2); }, 27, 2, {220, 110}},
        {"C5 portrait", [](Printer& p) { p.setPaperSize(28); }, 28, 1, {162, 229}},
        {"millimetres after scale 6", [](Printer& p) { p.setWidth(165); p.setHeight(105); }, 256, 1, {165, 105}},
        {"twips", [](Printer& p) { p.setHeight(16790); p.setWidth(11910); }, 256, 1,
         {11910 * 25.4 / 1440, 16790 * 25.4 / 1440}},
        {"twips then millimetres", [](Printer& p) {
             // The scale stays in millimetres, yet these two values are taken as twips: 11910 *
             // 25.4 / 1440 is about 210.08 mm and 16790 gives about 296.16 mm. The later 105 and
             // 210 are taken as millimetres and replace them, so nothing of the twip size may
             // remain.
             p.setHeight(16790);
             p.setWidth(11910);
             p.setOrientation(1);
             p.setHeight(105);
             p.setWidth(210);
         }, 256, 1, {210, 105}},
        {"paper after a sized page", [](Printer& p) {
             // A paper code set after a custom size must drop that size completely; the result is
             // 220 x 110 and not a turned custom page.
             p.setHeight(16790);
             p.setWidth(11910);
             p.setPaperSize(27);
             p.setOrientation(2);
         }, 27, 2, {220, 110}},
        {"DL then width and height", [](Printer& p) { p.setPaperSize(27); p.setWidth(150); p.setHeight(105); },
         256, 1, {150, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter p;
        // This output starts page one before the case's set-up runs, so pages[0] must keep the
        // default set-up. The text printed after the set-up still belongs to that page, and the
        // new values show from pages[1] on.
        p.printer.print(QStringLiteral("first page, set before"));
        c.setUp(p.printer);
        p.printer.print(QStringLiteral("same page"));
        p.printer.newPage();
        p.printer.print(QStringLiteral("second page"));
        p.printer.endDoc();

        const RecordedDocument& doc = p.document();
        ASSERT_EQ(doc.pages.size(), 2);
        EXPECT_EQ(doc.pages[0], PageSetup{});
        EXPECT_EQ(doc.pages[1].paperSize, c.paperSize);
        EXPECT_EQ(doc.pages[1].orientation, c.orientation);
        EXPECT_NEAR(doc.pages[1].sizeMm.width(), c.sizeMm.width(), 1e-9);
        EXPECT_NEAR(doc.pages[1].sizeMm.height(), c.sizeMm.height(), 1e-9);
    }
}

TEST(Printer, EachDocumentStartsFromA4PortraitAndTheOrigin)
{
    // Both ways of closing a document must reset the position, paper and orientation; otherwise
    // the second print here would land on a landscape envelope.
    for (bool kill : {false, true}) {
        RecordingPrinter p;
        p.printer.setPaperSize(27);
        p.printer.setOrientation(2);
        p.printer.setCurrentX(30);
        p.printer.setCurrentY(40);
        p.printer.print(QStringLiteral("boríték"));
        kill ? p.printer.killDoc() : p.printer.endDoc();
        EXPECT_NEAR(p.printer.currentY(), 0, Eps);

        p.printer.print(QStringLiteral("címke"));
        p.printer.endDoc();
        EXPECT_EQ(p.document().pages[0], PageSetup{});
        EXPECT_EQ(p.printer.paperSize(), 9);
        EXPECT_EQ(p.printer.orientation(), 1);
    }
}

// Each case makes one refused call and expects its error number: 380 for a value that is not
// accepted, 482 when the printer cannot be reached. The checks after it are the same for all
// cases, since a refusal has to leave the fixture's state as it was.
TEST(Printer, RefusedValuesFailAndChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void(RecordingPrinter&)> action;
        int error;
    };
    const std::vector<Case> cases = {
        {"unknown paper", [](RecordingPrinter& p) { p.printer.setPaperSize(5); }, 380},
        {"paper the printer refuses",
         [](RecordingPrinter& p) {
             // The back end is told to refuse inside the action, so the refusal belongs to this
             // case's own fixture and does not reach the next case.
             p.backend->refusePaper(27);
             p.printer.setPaperSize(27);
         },
         380},
        {"custom page the printer refuses",
         [](RecordingPrinter& p) {
             p.backend->refusePaper(PaperCode::Custom);
             // A width alone already makes the page a custom one, so refusing the custom code must
             // make this call fail.
             p.printer.setWidth(165);
         },
         380},
        {"orientation 3", [](RecordingPrinter& p) { p.printer.setOrientation(3); }, 380},
        {"orientation 0", [](RecordingPrinter& p) { p.printer.setOrientation(0); }, 380},
        {"width of 3 mm", [](RecordingPrinter& p) { p.printer.setWidth(3); }, 380},
        {"negative height", [](RecordingPrinter& p) { p.printer.setHeight(-105); }, 380},
        {"scale mode 3", [](RecordingPrinter& p) { p.printer.setScaleMode(3); }, 380},
        {"font size 0", [](RecordingPrinter& p) { p.printer.setFontSize(0); }, 380},
        {"negative font size", [](RecordingPrinter& p) { p.printer.setFontSize(-12); }, 380},
        {"empty font name", [](RecordingPrinter& p) { p.printer.setFontName(QString()); }, 380},
        {"blank font name", [](RecordingPrinter& p) { p.printer.setFontName(QStringLiteral("   ")); }, 380},
        {"font the printer refuses",
         [](RecordingPrinter& p) {
             p.backend->refuseFont(QStringLiteral("Vonalkod"));
             p.printer.setFontName(QStringLiteral("Vonalkod"));
         },
         380},
        {"empty printer name", [](RecordingPrinter& p) { p.printer.setCurrentPrinter(QString()); }, 380},
        {"font index past the list", [](RecordingPrinter& p) { (void)p.printer.fonts(3); }, 380},
        {"unreachable printer",
         [](RecordingPrinter& p) {
             // Refusing the printer raises nothing by itself; the error comes with the print,
             // which must not leave a half-open document.
             p.backend->refusePrinter(QStringLiteral("Teszt nyomtató 1"));
             p.printer.print(QStringLiteral("x"));
         },
         482},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrinter p;
        EXPECT_EQ(errorOf([&] { c.action(p); }), c.error);
        // These are the defaults plus the fixture's scale and size. If the fixture changes, these
        // values have to change with it.
        EXPECT_EQ(p.printer.paperSize(), 9);
        EXPECT_EQ(p.printer.orientation(), 1);
        EXPECT_EQ(p.printer.scaleMode(), Printer::ScaleMillimetres);
        EXPECT_EQ(p.printer.fontSize(), 10);
        EXPECT_EQ(p.printer.fontName(), QStringLiteral("Arial"));
        EXPECT_EQ(p.printer.deviceName(), QStringLiteral("Teszt nyomtató 1"));
        EXPECT_FALSE(p.printer.documentOpen());
        EXPECT_TRUE(p.backend->documents().isEmpty());
    }
}

TEST(Printer, FontNamesEndingInCeMapToTheirBaseFamily)
{
    RecordingPrinter p;
    p.printer.setFontName(QStringLiteral("Times New Roman CE"));
    p.printer.setFontBold(true);
    p.printer.setFontItalic(true);
    p.printer.setFontSize(14);
    EXPECT_EQ(p.printer.fontName(), QStringLiteral("Times New Roman"));
    p.printer.print(QStringLiteral("Kovács Éva"));

    const RecordedItem& item = p.document().items[0];
    // Mapping the name must not disturb the other font properties: bold, italic and 14 pt, set
    // after the name, all reach the recorded item.
    EXPECT_EQ(item.font, (FontSpec{QStringLiteral("Times New Roman"), 14, true, true, false}));
    p.printer.setFontName(QStringLiteral("Arial"));
    EXPECT_EQ(p.printer.fontName(), QStringLiteral("Arial"));
}

TEST(Printer, TextWidthNeedsNoDocument)
{
    RecordingPrinter p;
    p.printer.setFontSize(12);
    EXPECT_NEAR(p.printer.textWidth(QStringLiteral("egyezer")), 7 * RecordingPrinterBackend::charWidthMm(12), Eps);
    EXPECT_NEAR(p.printer.textHeight(), RecordingPrinterBackend::lineHeightForSizeMm(12), Eps);
    EXPECT_FALSE(p.printer.documentOpen());
    EXPECT_TRUE(p.backend->documents().isEmpty());
}

TEST(Printer, WithoutAnyPrinterEveryOutputFailsCleanly)
{
    RecordingPrinter p;
    // The printers vanish after the Printer was built, so it has to notice the empty list at the
    // time of each call.
    p.backend->setPrinters({});
    EXPECT_EQ(p.printer.deviceName(), QString());
    EXPECT_EQ(p.printer.defaultPrinter(), QString());
    EXPECT_EQ(p.printer.fontCount(), 0);
    EXPECT_EQ(errorOf([&] { p.printer.print(QStringLiteral("x")); }), 482);
    EXPECT_EQ(errorOf([&] { (void)p.printer.textWidth(QStringLiteral("x")); }), 482);
    EXPECT_EQ(errorOf([&] { p.printer.setCurrentPrinter(0); }), 482);
    // Ending is allowed even after the failed print, so callers can close up without first asking
    // whether a document was opened.
    EXPECT_EQ(errorOf([&] { p.printer.endDoc(); }), 0);
    EXPECT_FALSE(p.printer.documentOpen());
    EXPECT_TRUE(p.backend->documents().isEmpty());
}

// The font lists are the same for every printer: with several printers and no default they list the
// first printer's fonts; only with no printer at all are they empty.
TEST(Printer, FontsAreListedWithSeveralPrintersAndNoDefault)
{
    const auto backend = std::make_shared<RecordingPrinterBackend>();
    backend->setPrinters({QStringLiteral("Egyik"), QStringLiteral("Másik")});
    backend->clearSystemDefault();
    backend->setFonts({QStringLiteral("Arial"), QStringLiteral("Times New Roman")});
    // Built after the back end is prepared, so it starts with two printers and no default. Being
    // const, it also shows that listing fonts needs no change to the printer.
    const Printer printer(backend);
    ASSERT_EQ(printer.deviceName(), QString());
    ASSERT_EQ(printer.fontCount(), 2);
    EXPECT_EQ(printer.fonts(1), QStringLiteral("Times New Roman"));
    // Valid indexes run from 0 to fontCount() - 1, so with two fonts index 2 is the first one
    // refused.
    EXPECT_EQ(errorOf([&] { (void)printer.fonts(2); }), 380);
}

TEST(Printer, CurrentPrinterFollowsTheDefaultOnlyWhileTrackingIsOn)
{
    RecordingPrinter p;
    p.backend->setSystemDefault(QStringLiteral("Teszt nyomtató 2"));
    // A second Printer on the same back end, made after the system default changed, so that it
    // starts from printer 2. The fixture's own printer plays no part in the checks.
    Printer printer(p.backend);
    EXPECT_EQ(printer.printers().size(), 3);
    EXPECT_TRUE(printer.trackDefault());
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 2"));

    // A chosen printer stays current until the default changes.
    printer.setCurrentPrinter(0);
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 1"));
    printer.setDefaultPrinter(QStringLiteral("Teszt nyomtató 3"));  // the printer dialog's choice
    EXPECT_EQ(printer.defaultPrinter(), QStringLiteral("Teszt nyomtató 3"));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 3"));

    // Switching tracking on keeps the current printer; only a later change moves it.
    printer.setTrackDefault(false);
    // With tracking off, the default can move to printer 2 while the current printer stays at 1.
    // Turning tracking on again must not catch up with that change.
    printer.setCurrentPrinter(0);
    printer.setDefaultPrinter(QStringLiteral("Teszt nyomtató 2"));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 1"));
    printer.setTrackDefault(true);
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 1"));
    p.backend->setSystemDefault(QStringLiteral("Teszt nyomtató 1"));  // the layer's default stays
    // The layer's default was still printer 2, so this is a real change, and with tracking on it
    // takes the current printer along.
    printer.setDefaultPrinter(QStringLiteral("Teszt nyomtató 3"));
    EXPECT_EQ(printer.deviceName(), QStringLiteral("Teszt nyomtató 3"));

    printer.print(QStringLiteral("x"));
    printer.endDoc();
    EXPECT_EQ(p.backend->sentDocuments().last().printer, QStringLiteral("Teszt nyomtató 3"));
}

TEST(Printer, PicturesArePaintedInMillimetresWithoutMovingThePosition)
{
    RecordingPrinter p;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    p.printer.setCurrentX(3);
    // The target rectangle is independent of the current position: x stays 3, which the text
    // printed afterwards confirms.
    p.printer.paintPicture(picture, 10, 12, 30, 15);
    p.printer.paintPicture(QImage(), 0, 0, 10, 10);  // no picture: nothing painted
    p.printer.print(QStringLiteral("felirat"));
    p.printer.endDoc();

    const RecordedDocument& doc = p.document();
    ASSERT_EQ(doc.items.size(), 2);
    EXPECT_TRUE(doc.items[0].isPicture);
    EXPECT_NEAR(doc.items[0].x, 10, Eps);
    EXPECT_NEAR(doc.items[0].y, 12, Eps);
    // The painted size is in millimetres and the source size in pixels; 40 x 20 pixels stretched
    // to 30 x 15 mm must leave both recorded as given.
    EXPECT_EQ(doc.items[0].pictureSizeMm, QSizeF(30, 15));
    EXPECT_EQ(doc.items[0].picturePixels, QSize(40, 20));
    EXPECT_NEAR(doc.items[1].x, 3, Eps);
}

// --- Which printer a document goes to ----------------------------------------------------------------

QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.description();
    }
    return {};
}

// A printer that is gone when the document begins fails it, named; no other printer gets anything.
TEST(Printer, ADocumentGoesToTheChosenPrinterOrNowhere)
{
    const QString first = QStringLiteral("Teszt nyomtató 1");
    const QString second = QStringLiteral("Teszt nyomtató 2");
    struct Case {
        const char* what;
        std::function<void(RecordingPrinter&)> choose;
        QString failure;
    };
    const std::vector<Case> cases = {
        {"list position whose printer was removed",
         [&](RecordingPrinter& p) {
             p.printer.setCurrentPrinter(1);
             p.backend->uninstall(second);
         },
         printfailure::notInstalled(second).description()},
        {"list position past the list",
         [](RecordingPrinter& p) { EXPECT_EQ(errorOf([&] { p.printer.setCurrentPrinter(5); }), 482); },
         printfailure::listedPrinterNotInstalled(5).description()},
        {"negative list position",
         [](RecordingPrinter& p) { EXPECT_EQ(errorOf([&] { p.printer.setCurrentPrinter(-1); }), 482); },
         printfailure::listedPrinterNotInstalled(-1).description()},
        {"printer dialog's choice renamed meanwhile",
         [&](RecordingPrinter& p) {
             // The printer is both the current one and the default before it disappears. Neither
             // the similar new name nor the first printer in the list may stand in for it.
             p.printer.setCurrentPrinter(second);
             p.printer.setDefaultPrinter(second);
             p.backend->uninstall(second);
             p.backend->setPrinters({first, QStringLiteral("Teszt nyomtató 2 (új)"), QStringLiteral("Teszt nyomtató 3")});
         },
         printfailure::notInstalled(second).description()},
        {"name never installed", [](RecordingPrinter& p) { p.printer.setCurrentPrinter(QStringLiteral("Nincs ilyen")); },
         printfailure::notInstalled(QStringLiteral("Nincs ilyen")).description()},
    };
    // Tracking the default must not turn a failed choice into a print on the default printer, so
    // every case runs both ways.
    for (const bool tracking : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (tracking ? ", tracking the default" : ""));
            RecordingPrinter p;
            p.printer.setTrackDefault(tracking);
            c.choose(p);
            EXPECT_EQ(failureOf([&] { p.printer.print(QStringLiteral("x")); }), c.failure);
            EXPECT_EQ(failureOf([&] { p.printer.print(QStringLiteral("y")); }), c.failure);  // still nowhere
            p.printer.endDoc();
            EXPECT_TRUE(p.backend->documents().isEmpty());
            // The branch is picked by a word in the failure text, so the two have to stay in step.
            // Ending the document clears the failed position, and the printer is back on the first
            // one.
            if (c.failure.contains(QStringLiteral("sora"))) {  // a failed choice lasts for its print only
                EXPECT_EQ(p.printer.deviceName(), first);
            }
        }
    }
}

// The printer chosen by its list position is followed by its name as printers come and go: its position moves with
// it, each new one handed on to be stored and kept only once stored; while it is gone it is not shown and keeps its
// last position, and the position the settings keep still means it (a print is refused naming it); it is chosen
// again when it comes back. A position chosen while the list has no printer there takes the first one a list has.
TEST(Printer, TheChosenPrinterIsFollowedByItsNameAsPrintersComeAndGo)
{
    const QString ma = QStringLiteral("MA"), mb = QStringLiteral("MB"), md = QStringLiteral("MD"), me = QStringLiteral("ME");
    RecordingPrinter p;
    p.backend->setPrinters({mb, md});
    QList<int> stored;
    bool storing = true;
    int storeCalls = 0;
    // The return value tells the printer whether the new position was stored; on false it keeps
    // the old one. Calls are counted apart from stored positions so that refused attempts show up
    // too.
    p.printer.setChosenPositionHandler([&](int position) {
        ++storeCalls;
        if (storing)
            stored.append(position);
        return storing;
    });
    p.printer.choosePrinter(1);
    // Each step builds on the one before. MD moves from 1 to 2 when MA is added and keeps 2 while
    // it is gone, even with ME in that place. When the list becomes MD, ME it stays at 2 until
    // storing works, and then moves to 0.
    const struct {
        const char* what;
        QStringList printers;
        bool storing;
        QString shown;  // "" while it is not listed
        int position;
        QList<int> stored;
    } steps[] = {
        {"chosen", {mb, md}, true, md, 1, {}},
        {"a printer sorting first added", {ma, mb, md}, true, md, 2, {2}},
        {"removed", {ma, mb}, true, {}, 2, {2}},
        {"another in its place", {ma, mb, me}, true, {}, 2, {2}},
        {"back", {ma, mb, md, me}, true, md, 2, {2}},
        {"moved where it cannot be stored", {md, me}, false, md, 2, {2}},
        {"stored once it can be", {md, me}, true, md, 0, {2, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Has to be set before the list changes, because a new position is handed to the handler
        // during that change. The last step sets the same list again, which is enough to retry the
        // storing that failed.
        storing = step.storing;
        p.backend->setPrinters(step.printers);
        // Asking stores nothing, however often.
        const int callsBefore = storeCalls;
        for (int ask = 0; ask < 3; ++ask) {
            EXPECT_EQ(p.printer.chosenPrinter(), step.shown);
            EXPECT_EQ(p.printer.chosenPosition(), step.position);
        }
        EXPECT_EQ(storeCalls, callsBefore);
        EXPECT_EQ(stored, step.stored);
        // A print from the position the settings keep goes to it, or is refused naming it.
        p.printer.setCurrentPrinter(step.position);
        EXPECT_EQ(p.printer.deviceName(), md);
        EXPECT_EQ(failureOf([&] { p.printer.print(QStringLiteral("x")); }),
                  step.shown.isEmpty() ? printfailure::notInstalled(md).description() : QString());
        p.printer.endDoc();
    }
    // Seven steps, less the two in which MD was not listed and the print was refused.
    EXPECT_EQ(p.backend->sentDocuments().size(), 5);

    // Chosen while no printer is at its position: the first one a list has there.
    p.backend->setPrinters({});
    p.printer.choosePrinter(0);
    EXPECT_EQ(p.printer.chosenPrinter(), QString());
    // The pending position 0 now finds ME and binds to its name. From then on ME is followed, so
    // adding MA in front moves the position to 1 instead of switching the choice to MA.
    p.backend->setPrinters({me});
    EXPECT_EQ(p.printer.chosenPrinter(), me);
    p.backend->setPrinters({ma, me});
    EXPECT_EQ(p.printer.chosenPrinter(), me);
    EXPECT_EQ(p.printer.chosenPosition(), 1);
}

TEST(Printer, WithoutASystemDefaultTheOnlyPrinterStandsInAndSeveralMustBeChosen)
{
    struct Case {
        QStringList printers;
        QString standsIn;
        QString failure;
    };
    // One printer needs no default, several need a choice, and none has a message of its own. The
    // empty failure text in the first case means that the print must succeed.
    const Case cases[] = {
        {{QStringLiteral("Egyetlen")}, QStringLiteral("Egyetlen"), {}},
        {{QStringLiteral("Egyik"), QStringLiteral("Másik")}, {}, printfailure::noDefaultPrinter().description()},
        {{}, {}, printfailure::noPrinterInstalled().description()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printers.join(u',').toStdString());
        auto backend = std::make_shared<RecordingPrinterBackend>(c.printers);
        // The default is cleared before the Printer is built, so it starts without one.
        backend->clearSystemDefault();
        Printer printer(backend);
        EXPECT_EQ(printer.defaultPrinter(), c.standsIn);
        EXPECT_EQ(failureOf([&] { printer.print(QStringLiteral("x")); }), c.failure);
        printer.endDoc();
        EXPECT_EQ(backend->sentDocuments().size(), c.failure.isEmpty() ? 1 : 0);
        if (c.failure.isEmpty()) {
            EXPECT_EQ(backend->sentDocuments().first().printer, c.standsIn);
        }
    }
}

// The copies of the printer dialog belong to the next document; a stopped printer's note is told once
// per document it took, after it took it.
TEST(Printer, CopiesAndTheStoppedPrintersNoteBelongToOneDocument)
{
    RecordingPrinter p;
    QStringList told;
    p.printer.setNoticeHandler([&](const PrintNotice& notice) {
        // Checked inside the handler because the order matters: the notice may come only after the
        // document has been ended.
        EXPECT_TRUE(p.backend->documents().last().ended);
        told.append(notice.text);
    });
    p.backend->stopPrinter(QStringLiteral("Teszt nyomtató 1"));
    EXPECT_EQ(errorOf([&] { p.printer.setDocumentOptions(copiesOf(0)); }), 380);

    p.printer.setDocumentOptions(copiesOf(3));
    p.printer.print(QStringLiteral("első oldal"));
    p.printer.newPage();
    p.printer.print(QStringLiteral("második oldal"));
    p.printer.endDoc();
    p.printer.setDocumentOptions(copiesOf(2));
    // Killing this document must use up its two copies, so the next document falls back to one.
    p.printer.print(QStringLiteral("eldobva"));
    p.printer.killDoc();
    p.printer.print(QStringLiteral("újra"));
    p.printer.endDoc();

    const QVector<RecordedDocument>& documents = p.backend->documents();
    // The killed document is counted here as documents[1], so the one printed after it is
    // documents[2].
    ASSERT_EQ(documents.size(), 3);
    EXPECT_EQ(documents[0].options.copies, 3);
    EXPECT_EQ(documents[2].options.copies, 1);
    // Two notices for three documents: the two that were ended each give one, the killed one gives
    // none.
    EXPECT_EQ(told, QStringList(2, printfailure::stoppedPrinterNotice(QStringLiteral("Teszt nyomtató 1"))));
}
