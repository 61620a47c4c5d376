/*
 * Prints envelopes from the main window into a recording printer and compares every text,
 * position, font, page setup and message with expected values built here. EnvelopeFixture writes
 * the settings and payer files before it opens the window, then fills the envelope tab; a test
 * adjusts controls or the state shared through kozos(), calls a print routine and inspects the
 * document sent. Expected texts come from addresseeBlock and senderBlock, joined in printing order
 * and checked by expectTexts, with pictures checked apart. The last tests work on the tab itself,
 * where PlacedPicture reopens the window with a stored picture to drag, hover over and save.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QApplication>
#include <QMouseEvent>

#include "formsettings.h"
#include "common/apperror.h"
#include "common/failurestyle.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/printer/printerbackend.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/formpicturefiles.h"
#include "mainwindow_support.h"
#include "printtest_support.h"

namespace lorvanta::test {
namespace {

constexpr int AddresseePoints = EnvelopeAddresseePoints;
constexpr int SenderPoints = EnvelopeSenderPoints;


// Fields go in exactly as given, so a test can store a blank such as the foreign payer's postcode
// " " and expect it to print as an empty line.
NevekRekord payer(const char* name, const char* name2, const char* town, const char* street, const char* postcode,
                  bool foreign = false)
{
    NevekRekord p;
    p.Nev = u(name);
    p.Nev2 = u(name2);
    p.Helyseg = u(town);
    p.Cim = u(street);
    p.Irszam = u(postcode);
    p.KulfCim = foreign ? FlagYes : Flag(0);
    return p;
}

// One printed text as the tests expect it.
struct Line {
    QString text;
    double x;
    double y;
    double points;
    bool bold;
    QString family = QStringLiteral("Arial");
};

// The addressee block as printed: name lines one empty line apart from the town, the postcode at
// 14 points, then an empty line at the feed's size.
std::vector<Line> addresseeBlock(const QStringList& lines, double x, double y, const std::array<bool, 5>& bold,
                                 double afterPostcode)
{
    // Each line moves the next one down by the height of its own size, so the postcode's 14 points
    // and the closing line's size count in what follows. Empty lines are expected at left 0, not
    // at x, and carry the bold of the line before them.
    std::vector<Line> out;
    double at = y;
    const auto add = [&](const QString& text, double left, double points, bool b) {
        out.push_back({text, left, at, points, b});
        at += lineHeight(points);
    };
    add(lines[0], x, AddresseePoints, bold[0]);
    add(lines[1], x, AddresseePoints, bold[1]);
    // The second name is expected even when empty, and only a filled one is followed by an extra
    // empty line. A full addressee therefore gives 8 items, one without a second name 7, and the
    // town stands one line higher in the latter.
    if (!lines[1].isEmpty())
        add(QString(), 0, AddresseePoints, bold[1]);
    add(lines[2], x, AddresseePoints, bold[2]);
    add(lines[3], x, AddresseePoints, bold[3]);
    add(QString(), 0, AddresseePoints, bold[3]);
    add(lines[4], x, 14, bold[4]);
    add(QString(), 0, afterPostcode, bold[4]);
    return out;
}

std::vector<Line> senderBlock(const QStringList& lines, double x, double y, const std::array<bool, 4>& bold,
                              double points = SenderPoints, const QString& family = QStringLiteral("Arial"))
{
    std::vector<Line> out;
    for (int i = 0; i < 5; ++i)
        out.push_back({lines[i], x, y + i * lineHeight(points), points, bold[size_t(std::min(i, 3))], family});
    return out;
}

// Changes the family alone, so positions and sizes expected for Arial must still hold when the
// fallback font is used.
std::vector<Line> inFamily(std::vector<Line> lines, const QString& family)
{
    for (Line& line : lines)
        line.family = family;
    return lines;
}

// Pictures are left out before comparing, so the expected lines need no place for them, but the
// order of the texts counts. The size check ends this function before a missing item could be
// indexed; like every ASSERT in a helper, it does not stop the calling test.
void expectTexts(const QVector<RecordedItem>& items, const std::vector<Line>& expected)
{
    QVector<RecordedItem> texts;
    for (const RecordedItem& item : items) {
        if (!item.isPicture)
            texts.append(item);
    }
    ASSERT_EQ(texts.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i << " " << expected[i].text.toStdString());
        const RecordedItem& item = texts[qsizetype(i)];
        EXPECT_EQ(item.text, expected[i].text);
        EXPECT_NEAR(item.x, expected[i].x, ItemTolerance);
        EXPECT_NEAR(item.y, expected[i].y, ItemTolerance);
        EXPECT_DOUBLE_EQ(item.font.pointSize, expected[i].points);
        EXPECT_EQ(item.font.bold, expected[i].bold);
        EXPECT_EQ(item.font.family, expected[i].family);
    }
}

std::vector<Line> joined(std::vector<Line> a, const std::vector<Line>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The tab's texts differ from SavedSender in the first four lines, which shows whether a print
// took its sender from the tab or from the saved settings. The fifth line is the same in both.
const QStringList TabAddressee = {u("Kovács Éva"), u("Kovács Péterné"), u("Győr"), u("Árpád út 12."), u("9021")};
const QStringList TabSender = {u("Képernyő Feladó"), u("Budapest"), u("Váci út 1."), u("1132"),
                               u("Ajánlott küldemény")};
const QStringList SavedSender = {u("Mentett Feladó Kft."), u("Szeged"), u("Tisza L. krt. 3."), u("6720"),
                                 u("Ajánlott küldemény")};

// The base class supplies the folder, the recording backend, the dialogs and the opening of the
// window. Files are written before open() so that the window finds them, and clearCalls comes
// last, after opening and filling the tab. The payers become records 1, 2 and 3 in the order they
// are appended; NyomtatoIndex 1 is expected to print on "Teszt nyomtató 2".
struct EnvelopeFixture : OpenWindowFixture {
    EnvelopeFixture()
    {
        Beallitas settings;
        settings.NyomtatoIndex = 1;
        writeSettings(settings);
        writeSettings(envelopeSettings());
        appendRecord(QStringLiteral("nevek1.dat"), payer("Kiss Anna", "", "Győr", "Fő utca 1.", "9021"));
        appendRecord(QStringLiteral("nevek1.dat"),
                     payer("Nagy Béla", "Nagy Béláné", "Pécs", "Király u. 5.", "7621"));
        appendRecord(QStringLiteral("nevek1.dat"), payer("John Smith", "12 Baker Street", "NW1 6XE London",
                                                         "Egyesült Királyság", " ", true));
        window = open();
        fillTab();
        clearCalls();
    }

    // The texts go in with spaces around them while the tests expect them bare, so each print also
    // checks the trimming. All bold ticks are cleared to give every test the same start; the free
    // text txtFelado5mezo has no tick in the list.
    void fillTab()
    {
        const char* const addressee[] = {"txtBoritekCimzettNev", "txtBoritekCimzettNev2", "txtBoritekCimzettCim1",
                                         "txtBoritekCimzettCim2", "txtBoritekCimzettIrSzam"};
        for (int i = 0; i < 5; ++i)
            w().setText(QLatin1String(addressee[i]), QStringLiteral("  ") + TabAddressee[i] + u' ');
        const char* const sender[] = {"txtBoritekFeladoNev", "txtBoritekFeladoCim1", "txtBoritekFeladoCim2",
                                      "txtBoritekFeladoIrSzam", "txtFelado5mezo"};
        for (int i = 0; i < 5; ++i)
            w().setText(QLatin1String(sender[i]), TabSender[i] + u' ');
        for (const char* tick : {"chkFKCNev", "chkFKCNev2", "chkFKCCim1", "chkFKCCim2", "chkFKCIrsz", "chkFKFNev",
                                 "chkFKFCim1", "chkFKFCim2", "chkFKFIrsz"})
            w().setValue(QLatin1String(tick), 0);
    }

    // A picture of 150 x 100 mm shown in Image3 at the slider's 1900 twips.
    void showPicture()
    {
        // 10000 dots per metre are 10 per millimetre, so 1500 x 1000 pixels make the 150 x 100 mm,
        // a 3:2 shape that the printed size must keep.
        QImage picture(1500, 1000, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        picture.setDotsPerMeterX(10000);
        picture.setDotsPerMeterY(10000);
        ASSERT_TRUE(picture.save(folder.file(QStringLiteral("logo.png")), "PNG"));
        w().control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1900);
        kozos().KepUtvonal = folder.file(QStringLiteral("logo.png"));
        // Called by hand once the path is set: the slider was moved before there was a path to
        // load, so its own change could not show this picture.
        w().HScroll1_Change();
        w().setValue(QStringLiteral("chkKepPrint"), 1);
    }

    // The list's order is not the file's, so rows are looked up by record number instead of being
    // assumed equal to it.
    int rowOf(qint32 record) { return rowOfRecord(list(), record); }

    void selectRecords(std::initializer_list<qint32> records)
    {
        selectOnlyRecords(list(), records);
    }
};

// One size with one feed direction. group picks the entry of Meretek, and dx and dy shift
// addressee, sender and picture alike. For upright C6 the addressee's 80, 60 becomes 80 + 66 = 146
// and 60 + 20 = 80, and the sender's 10, 12 becomes 76, 32. afterPostcode is the point size of the
// empty line that closes the addressee block.
struct FeedCase {
    const char* what;
    bool allo;
    const char* option;
    int group;
    int dx, dy;
    int paper;
    int orientation;
    double afterPostcode;
};

// The upright rows share one landscape paper and differ in their shifts; the flat rows are
// portrait without any shift, with C6 on a smaller paper than the other two. A wrong shift and a
// wrong paper therefore show up in different rows.
const FeedCase FeedCases[] = {
    {"Álló C6", true, "OpB1", 1, 66, 20, PaperCode::EnvelopeC5, OrientationCode::Landscape, 12},
    {"Álló C5", true, "OpB2", 2, 0, 0, PaperCode::EnvelopeC5, OrientationCode::Landscape, 12},
    {"Álló C5/6", true, "OpB3", 3, 15, 25, PaperCode::EnvelopeC5, OrientationCode::Landscape, 12},
    {"Fekvő C6", false, "OpB1", 1, 0, 0, PaperCode::EnvelopeC5, OrientationCode::Portrait, 8},
    {"Fekvő C5", false, "OpB2", 2, 0, 0, PaperCode::A4, OrientationCode::Portrait, 8},
    {"Fekvő C5/6", false, "OpB3", 3, 0, 0, PaperCode::A4, OrientationCode::Portrait, 8},
};

// --- Single envelope -------------------------------------------------------------------------------

TEST(SingleEnvelope, EveryItemAtItsPlaceForEachSizeAndFeed)
{
    for (const FeedCase& c : FeedCases) {
        SCOPED_TRACE(c.what);
        EnvelopeFixture f;
        f.showPicture();
        f.w().setSelected(QLatin1String(c.option), true);
        kozos().FeladoX = kozos().CimzettX = 0;  // the routine takes the size's positions again
        // The picture's place comes from the shared state, not from the size's settings, and still
        // gets the feed's shift: for upright C6 it is expected at 20 + 66 = 86 and 30 + 20 = 50.
        kozos().Xpoz = 20;
        kozos().Ypoz = 30;
        c.allo ? f.w().PrintAlloBoritek() : f.w().PrintFekvoBoritek();

        const RecordedDocument document = f.onlySentDocument();
        EXPECT_EQ(document.printer, QStringLiteral("Teszt nyomtató 2"));
        ASSERT_EQ(document.pages.size(), 1);
        EXPECT_EQ(document.pages[0].paperSize, c.paper);
        EXPECT_EQ(document.pages[0].orientation, c.orientation);

        const BoritekMeret m = envelopeSettings().Meretek[c.group];
        EXPECT_EQ(kozos().CimzettX, m.CimzettX);
        EXPECT_EQ(kozos().FeladoY, m.FeladoY);
        expectTexts(document.items,
                    joined(addresseeBlock(TabAddressee, m.CimzettX + c.dx, m.CimzettY + c.dy, {}, c.afterPostcode),
                           senderBlock(TabSender, m.FeladoX + c.dx, m.FeladoY + c.dy, {})));

        // Addressee block (8 items), picture, sender block.
        ASSERT_EQ(document.items.size(), 14);
        const RecordedItem& picture = document.items[8];
        ASSERT_TRUE(picture.isPicture);
        EXPECT_NEAR(picture.x, 20 + c.dx, ItemTolerance);
        EXPECT_NEAR(picture.y, 30 + c.dy, ItemTolerance);
        // 34.991 by 23.327 keeps the 3:2 shape. The pixel size below stays 1500 x 1000, so the
        // picture goes to the printer in full resolution and not as the scaled preview.
        EXPECT_NEAR(picture.pictureSizeMm.width(), 34.991, ItemTolerance);
        EXPECT_NEAR(picture.pictureSizeMm.height(), 23.327, ItemTolerance);
        EXPECT_EQ(picture.picturePixels, QSize(1500, 1000));
    }
}

TEST(SingleEnvelope, BoldTicksAndTheThreeSwitches)
{
    EnvelopeFixture f;
    f.w().setSelected(QStringLiteral("OpB2"), true);
    for (const char* tick : {"chkFKCNev2", "chkFKCCim2", "chkFKFCim1", "chkFKFIrsz"})
        f.w().setValue(QLatin1String(tick), 1);
    // A second name of spaces counts as empty after trimming: its line is still printed, in bold
    // here, but the extra empty line after it is dropped.
    f.w().setText(QStringLiteral("txtBoritekCimzettNev2"), QStringLiteral("   "));
    f.w().PrintFekvoBoritek();
    const QStringList addressee = {TabAddressee[0], QString(), TabAddressee[2], TabAddressee[3], TabAddressee[4]};
    // The free text keeps the postcode's bold.
    expectTexts(f.onlySentDocument().items, joined(addresseeBlock(addressee, 110, 90, {false, true, false, true, false}, 8),
                                           senderBlock(TabSender, 15, 14, {false, true, false, true})));

    // Expected counts for the three switches. A full addressee has 5 texts and 3 empty lines; a
    // switched-off sender leaves 4 empty lines and no free text, so addressee and picture without
    // sender give 5 + 1 marks and 3 + 4 empty lines. A switched-off addressee leaves no empty
    // lines at all.
    struct Switches {
        const char* what;
        int addressee, picture, sender;
        int marks;       // texts that are not empty, pictures included
        int emptyLines;
    };
    const Switches cases[] = {
        {"no addressee", 0, 1, 1, 1 + 5, 0},
        {"no sender: four empty lines", 1, 1, 0, 5 + 1, 3 + 4},
        {"nothing: one page without a mark", 0, 0, 0, 0, 4},
    };
    for (const Switches& c : cases) {
        SCOPED_TRACE(c.what);
        EnvelopeFixture g;
        g.showPicture();
        g.w().setValue(QStringLiteral("chkCimzett"), c.addressee);
        // showPicture has already ticked chkKepPrint, so the case's own value has to be set after
        // it.
        g.w().setValue(QStringLiteral("chkKepPrint"), c.picture);
        g.w().setValue(QStringLiteral("chkFelado"), c.sender);
        if (!c.addressee)
            g.w().setText(QStringLiteral("txtBoritekCimzettNev"), QString());  // no refusal without addressee
        g.w().PrintAlloBoritek();
        const RecordedDocument document = g.onlySentDocument();
        EXPECT_EQ(document.pages.size(), 1);
        int marks = 0;
        int empty = 0;
        for (const RecordedItem& item : document.items)
            (item.isPicture || !item.text.isEmpty() ? marks : empty) += 1;
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(empty, c.emptyLines);
    }
}

// The name is judged after trimming, so spaces alone are refused. The refusal comes before any
// document is begun, and its title is spaced differently from the one used for printing failures.
TEST(SingleEnvelope, AnAddresseeWithoutANameIsRefused)
{
    EnvelopeFixture f;
    f.w().setText(QStringLiteral("txtBoritekCimzettNev"), QStringLiteral("   "));
    f.w().PrintAlloBoritek();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.messages()[0].text, u("Nincs címzett..."));
    EXPECT_EQ(f.dialogs.messages()[0].title, u("! H I B A ! "));
    EXPECT_EQ(f.dialogs.messages()[0].icon, MsgIcon::None);
    EXPECT_TRUE(f.backend->documents().isEmpty());
}

// The first refused setting, told once the envelope went out.
void expectRefusalToldAfterPrinting(const EnvelopeFixture& f)
{
    // Exactly one message is allowed even when several settings were refused, as with the font and
    // paper together. Only the start of the text is compared, since the rest depends on the
    // setting.
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].text.startsWith(QStringLiteral("Hiba kódszáma: 380\r\n")))
        << f.dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(f.dialogs.messages()[0].title, ErrorNumberMessageTitle);
}

// A refused setting falls back to "Times New Roman" and the envelope goes on, the refusal told after it;
// any other failure shows its description and number and cancels the envelope.
TEST(EnvelopeFailures, RefusedSettingsGoOnOtherFailuresCancel)
{
    {
        SCOPED_TRACE("refused font and paper");
        EnvelopeFixture f;
        f.backend->refuseFont(QStringLiteral("Arial"));
        // The refused paper leaves the page at A4, yet the orientation is still expected as
        // landscape: one refused setting does not hold back the next. Positions stay those of
        // upright C6.
        f.backend->refusePaper(PaperCode::EnvelopeC5);
        f.w().PrintAlloBoritek();
        const RecordedDocument document = f.onlySentDocument();
        EXPECT_EQ(document.pages[0].paperSize, PaperCode::A4);
        EXPECT_EQ(document.pages[0].orientation, OrientationCode::Landscape);
        expectTexts(document.items, inFamily(joined(addresseeBlock(TabAddressee, 146, 80, {}, 12),
                                                    senderBlock(TabSender, 76, 32, {})),
                                             QStringLiteral("Times New Roman")));
        expectRefusalToldAfterPrinting(f);
    }
    {
        SCOPED_TRACE("sender size 0: the sender stays at the addressee size, in the fallback font");
        BoritekBeallitas settings = envelopeSettings();
        settings.FeladoBetuMeret = 0;
        EnvelopeFixture f;
        // Written after the fixture exists, because its constructor stores the plain
        // envelopeSettings() and would overwrite this. That the window is already open does no
        // harm: the print still sees the new size.
        writeSettings(settings);
        f.w().PrintFekvoBoritek();
        // The addressee was printed before the sender's size was refused, so it keeps Arial. Only
        // the sender changes, to the fallback family, and at the addressee's size because its own
        // was never accepted.
        expectTexts(f.onlySentDocument().items, joined(addresseeBlock(TabAddressee, 80, 60, {}, 8),
                                               senderBlock(TabSender, 10, 12, {}, AddresseePoints,
                                                           QStringLiteral("Times New Roman"))));
        expectRefusalToldAfterPrinting(f);
    }

    {
        SCOPED_TRACE("no size selected: the positions left before, the fallback font, no paper set");
        EnvelopeFixture f;
        // With no size chosen the positions in kozos() are used as they stand and the upright feed
        // adds no shift, so the first line is expected exactly at 33, 44.
        f.w().setSelected(QStringLiteral("OpB1"), false);
        kozos().CimzettX = 33;
        kozos().CimzettY = 44;
        kozos().FeladoX = 5;
        kozos().FeladoY = 6;
        f.w().PrintAlloBoritek();
        const RecordedDocument document = f.onlySentDocument();
        EXPECT_EQ(document.pages[0].paperSize, PaperCode::A4);
        ASSERT_FALSE(document.items.isEmpty());
        EXPECT_EQ(document.items[0].text, TabAddressee[0]);
        EXPECT_NEAR(document.items[0].x, 33, ItemTolerance);
        EXPECT_NEAR(document.items[0].y, 44, ItemTolerance);
        EXPECT_EQ(document.items[0].font.family, QStringLiteral("Times New Roman"));
        expectRefusalToldAfterPrinting(f);
    }

    // arrange runs on a finished fixture, so it can overwrite the settings file or change the
    // backend just before printing. number is the error whose description the single message must
    // show.
    struct Case {
        const char* what;
        std::function<void(EnvelopeFixture&)> arrange;
        AppError number;
    };
    const Case cases[] = {
        {"no printer at NyomtatoIndex",
         [](EnvelopeFixture&) {
             Beallitas settings;
             settings.NyomtatoIndex = 7;
             writeSettings(settings);
         },
         printfailure::listedPrinterNotInstalled(7)},
        {"printer unreachable",
         [](EnvelopeFixture& f) { f.backend->refusePrinter(QStringLiteral("Teszt nyomtató 2")); },
         AppError(ErrorNumber::PrinterError)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnvelopeFixture f;
        c.arrange(f);
        f.w().PrintAlloBoritek();
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, descriptionMessageText(c.number));
        EXPECT_EQ(f.dialogs.messages()[0].title, u("!  H I B A  ! "));
        EXPECT_EQ(f.dialogs.messages()[0].icon, MsgIcon::None);
        // After a failure nothing may be left half done: no document sent, none open in the
        // printer, and both settings files closed again, so that later reads and writes are not
        // blocked.
        EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
        EXPECT_FALSE(f.printer->documentOpen());
        EXPECT_EQ(openHandles(f.folder.file(QStringLiteral("Set.dat"))), 0);
        EXPECT_EQ(openHandles(f.folder.file(QStringLiteral("boritek.dat"))), 0);
    }
}

// --- Batch -----------------------------------------------------------------------------------------

TEST(EnvelopeBatch, OneEnvelopePerSelectedRowInListOrderWithTheSavedSender)
{
    for (const FeedCase& c : FeedCases) {
        SCOPED_TRACE(c.what);
        EnvelopeFixture f;
        f.showPicture();
        f.w().setSelected(QLatin1String(c.option), true);
        f.w().setValue(QStringLiteral("chkFKCCim1"), 1);
        f.w().setValue(QStringLiteral("chkFKFNev"), 1);
        kozos().Xpoz = -5;
        kozos().Ypoz = 40;
        // Records are given as 3, 1 to show that the order of selecting has no effect; the pages
        // must follow the rows of the list.
        f.selectRecords({3, 1});  // selected bottom up
        c.allo ? f.w().PrintCsAlloBoritek() : f.w().PrintCsFekvoBoritek();

        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), 2);  // no empty page after the last envelope
        for (const PageSetup& page : document.pages) {
            EXPECT_EQ(page.paperSize, c.paper);
            EXPECT_EQ(page.orientation, c.orientation);
        }
        const BoritekMeret m = envelopeSettings().Meretek[c.group];
        // Bold still comes from the tab's ticks although the texts come from the files: chkFKCCim1
        // makes the town bold and chkFKFNev the sender's name.
        const std::array<bool, 5> bold{false, false, true, false, false};
        const std::map<int, QStringList> addressees = {
            {1, {u("Kiss Anna"), QString(), u("Győr"), u("Fő utca 1."), u("9021")}},
            {3, {u("John Smith"), u("12 Baker Street"), u("NW1 6XE London"), u("Egyesült Királyság"), QString()}},
        };
        // The page order is worked out from the rows actually shown, so the test holds whichever
        // way the list sorts the two names.
        const QList<int> order = f.rowOf(1) < f.rowOf(3) ? QList<int>{1, 3} : QList<int>{3, 1};
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const QVector<RecordedItem> items = document.itemsOnPage(page);
            expectTexts(items, joined(addresseeBlock(addressees.at(order[page - 1]), m.CimzettX + c.dx,
                                                     m.CimzettY + c.dy, bold, c.afterPostcode),
                                      senderBlock(SavedSender, m.FeladoX + c.dx, m.FeladoY + c.dy,
                                                  {true, false, false, false})));
            const auto picture = std::find_if(items.begin(), items.end(), [](const RecordedItem& i) {
                return i.isPicture;
            });
            ASSERT_NE(picture, items.end());
            EXPECT_NEAR(picture->x, -5 + c.dx, ItemTolerance);
            EXPECT_NEAR(picture->y, 40 + c.dy, ItemTolerance);
        }
        // After the batch the shared record holds the payer printed last, while the addressee
        // typed on the tab is untouched.
        EXPECT_EQ(kozos().AktNevek.Nev.trimmed(), addressees.at(order[1])[0]);
        EXPECT_EQ(f.w().text(QStringLiteral("txtBoritekCimzettNev")).trimmed(), TabAddressee[0]);
    }
}

TEST(EnvelopeBatch, NoSelectionPrintsNothingAndUnreadableRecordsAreSkipped)
{
    EnvelopeFixture f;
    f.selectRecords({});
    f.w().PrintCsAlloBoritek();
    EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
    EXPECT_TRUE(f.dialogs.messages().isEmpty());

    // Payer 32,768 is reached; a row naming no record is reported and skipped.
    {
        QFile file(f.folder.file(QStringLiteral("nevek1.dat")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Growing the file to 32767 whole records makes the next one appended number 32768, one
        // more than a signed 16-bit number can hold.
        ASSERT_TRUE(file.resize(qint64(32767) * NevekRekord::Length));
    }
    appendRecord(QStringLiteral("nevek1.dat"), payer("Utolsó Ügyfél", "", "Eger", "Dobó tér 1.", "3300"));
    ListView* list = f.w().listView(QStringLiteral("ListView1"));
    const int last = list->addRow({u("Utolsó Ügyfél"), QString(), QStringLiteral(" 32768")});
    const int missing = list->addRow({u("Eltűnt"), QString(), QStringLiteral(" 40000")});
    // Comes before the two setSelected calls because it sets the whole selection; the added rows
    // then join record 2.
    f.selectRecords({2});
    list->setSelected(missing, true);
    list->setSelected(last, true);
    f.w().PrintCsFekvoBoritek();

    const RecordedDocument document = f.onlySentDocument();
    EXPECT_EQ(document.pages.size(), 2);
    QStringList names;
    // The first item of each page is the addressee's name, which is enough to tell whose envelope
    // it is. Two pages for three selected rows also show that the skipped record leaves no blank
    // page.
    for (int page = 1; page <= document.pages.size(); ++page)
        names << document.itemsOnPage(page).first().text;
    QStringList expected = {u("Nagy Béla"), u("Utolsó Ügyfél")};
    if (f.rowOf(32768) < f.rowOf(2))
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(names, expected);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_TRUE(f.dialogs.messages()[0].text.contains(QStringLiteral("40000")));
    EXPECT_EQ(f.dialogs.messages()[0].icon, MsgIcon::Exclamation);
}

// The row of record 1 is valid, yet nothing is sent: unlike a number without a record, which is
// skipped, text in the number column ends the whole batch. Column 2 holds the record number.
TEST(EnvelopeBatch, ARecordNumberThatIsNoNumberCancelsTheBatch)
{
    EnvelopeFixture f;
    ListView* list = f.w().listView(QStringLiteral("ListView1"));
    f.selectRecords({1, 2});
    list->setText(f.rowOf(2), 2, QStringLiteral("kettő"));
    f.w().PrintCsAlloBoritek();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.messages()[0].text, descriptionMessageText(AppError(ErrorNumber::TypeMismatch)));
    EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
    for (const char* name : {"nevek1.dat", "boritek.dat", "Set.dat"})
        EXPECT_EQ(openHandles(f.folder.file(QLatin1String(name))), 0) << name;
}

// --- The envelope tab ------------------------------------------------------------------------------

TEST(EnvelopeTab, SwitchesShowAndHideTheirPartsKeepingTheTexts)
{
    EnvelopeFixture f;
    // isVisible() is true only when all parents are shown too, so the window has to be shown and
    // the envelope tab, index 3, made current before any visibility is checked.
    f.w().show();
    f.w().tabs()->setCurrentIndex(3);
    const QStringList sender = {"txtBoritekFeladoNev", "txtBoritekFeladoCim1", "txtBoritekFeladoCim2",
                                "txtBoritekFeladoIrSzam", "chkFKFNev", "chkFKFCim1", "chkFKFCim2", "chkFKFIrsz"};
    const QString senderName = f.w().text(QStringLiteral("txtBoritekFeladoNev"));
    f.w().setValue(QStringLiteral("chkFelado"), 0);
    for (const QString& name : sender)
        EXPECT_FALSE(f.w().control(name)->isVisible()) << name.toStdString();
    // The free text does not belong to the parts that chkFelado hides, although a print with the
    // sender switched off leaves it out as well.
    EXPECT_TRUE(f.w().control(QStringLiteral("txtFelado5mezo"))->isVisible());
    f.w().setValue(QStringLiteral("chkFelado"), 1);
    for (const QString& name : sender)
        EXPECT_TRUE(f.w().control(name)->isVisible()) << name.toStdString();
    EXPECT_EQ(f.w().text(QStringLiteral("txtBoritekFeladoNev")), senderName);

    f.w().setValue(QStringLiteral("chkCimzett"), 0);
    EXPECT_FALSE(f.w().control(QStringLiteral("frameCimzett"))->isVisible());
    f.w().setValue(QStringLiteral("chkCimzett"), 1);
    EXPECT_TRUE(f.w().control(QStringLiteral("txtBoritekCimzettNev"))->isVisible());
}

// The pointer moving over a widget with no button held.
void hover(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The picture on the shown envelope tab, stored at 880, 3100 twips, 1900 x 1900.
struct PlacedPicture : EnvelopeFixture {
    QLabel* image = nullptr;

    PlacedPicture()
    {
        window.reset();
        KepBeallitas stored;
        // Distinct non-zero bytes, so that a save which cleared or reordered the reserved field
        // would show in the file.
        stored.Tartalek1.bytes = {1, 2, 3, 4};
        stored.Bal = 880;
        stored.Felso = 3100;
        stored.Szelesseg = Fixed::fromWhole(1900);
        stored.Magassag = Fixed::fromWhole(1900);
        writeSettings(stored);
        window = openShown();
        w().tabs()->setCurrentIndex(3);
        w().setValue(QStringLiteral("chkKepPrint"), 1);
        image = w().label(QStringLiteral("Image3"));
    }
};

TEST(EnvelopePicture, DraggingMovesThePictureAndTheLabelsFollow)
{
    PlacedPicture f;
    // C6 reads 44 twips to the millimetre: 880 / 44 = 20 and 3100 / 44 = 70.45, shown as 70.
    EXPECT_EQ(f.w().text(QStringLiteral("lbXpoz")), "20");
    EXPECT_EQ(f.w().text(QStringLiteral("lbYpoz")), "70");

    // A pixel is 15 twips here, so 10 pixels right and 20 down give the 150 and 300. The release
    // repeats the same point within the image, which has moved by then; the expected position
    // shows that the release adds no further move.
    QTest::mousePress(f.image, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(f.image, QPoint(20, 30));  // 150 and 300 twips further
    QTest::mouseRelease(f.image, Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_EQ(f.image->pos(), QPoint(make::px(880 + 150), make::px(3100 + 300)));
    EXPECT_EQ(f.w().text(QStringLiteral("lbXpoz")), "23");  // 1030 / 44
    EXPECT_EQ(f.w().text(QStringLiteral("lbYpoz")), "77");  // 3400 / 44

    // Released: moving the pointer moves nothing.
    hover(f.image, QPoint(40, 40));
    EXPECT_EQ(f.image->pos(), QPoint(make::px(1030), make::px(3400)));

    // Past the envelope's left edge the position turns negative.
    QTest::mousePress(f.image, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(f.image, QPoint(100 - 84, 10));  // 1260 twips left: 1030 - 1260 = -230
    QTest::mouseRelease(f.image, Qt::LeftButton, {}, QPoint(16, 10));
    // -230 / 44 = -5.2, shown as -5: the position is not held at zero.
    EXPECT_EQ(f.w().text(QStringLiteral("lbXpoz")), "-5");

    // C5 reads the same place 31 twips to the millimetre down.
    f.w().setSelected(QStringLiteral("OpB2"), true);
    EXPECT_EQ(f.w().text(QStringLiteral("lbYpoz")), "110");  // 3400 / 31
}

TEST(EnvelopePicture, OverhangWarningComparesHeightAndTopWithTheEnvelope)
{
    // The height is fixed at 3.5 cm, 35 mm, and top is in millimetres. For OpB1, 35 + 80 = 115
    // warns and 35 + 79 = 114 does not; for OpB2, 115 still fits and 35 + 128 = 163 warns.
    struct Case {
        const char* option;
        const char* top;
        bool shown;
    };
    const Case cases[] = {{"OpB1", "80", true}, {"OpB1", "79", false}, {"OpB3", "80", true}, {"OpB2", "80", false},
                          {"OpB2", "128", true}};
    PlacedPicture f;
    int x = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.top);
        f.w().setSelected(QLatin1String(c.option), true);
        f.w().setText(QStringLiteral("lbMagas"), numbers::oneDecimalFormat(3.5) + QStringLiteral(" cm"));
        // The warning is judged from the label's text at the time of the hover, not from the
        // image's real place, which never changes here. The hover then writes the real place back,
        // so the label has to be set again for every case.
        f.w().setText(QStringLiteral("lbYpoz"), QLatin1String(c.top));
        hover(f.image, QPoint(++x, 5));
        const QLabel* warning = f.w().label(QStringLiteral("lbFigyelem"));
        EXPECT_EQ(warning->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(warning->text(), u("A kép alja lelóg a borítákról!"));
        }
        // The fourth letter of the option tells the scale: OpB2 divides by 31 and shows 3100 / 31
        // = 100, the others divide by 44 and show 70.
        EXPECT_EQ(f.w().text(QStringLiteral("lbYpoz")), numbers::hashFormat(3100 / (c.option[3] == '2' ? 31.0 : 44.0)));
    }
}

TEST(EnvelopePicture, TheMovingCursorComesFromTheProgramFolder)
{
    PlacedPicture f;
    hover(f.image, QPoint(3, 3));
    EXPECT_EQ(f.image->cursor().shape(), Qt::SizeAllCursor);  // no cursor file

    // Written after a hover has already fallen back to the standard shape, so the next hover must
    // look for the file again instead of remembering that it was missing. Closing the file first
    // puts its bytes on disk before that.
    QFile file(f.folder.file(QString::fromLatin1(moveCursorFileName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cursorFileBytes(moveCursorImage(), QPoint(16, 16)));
    file.close();
    hover(f.image, QPoint(4, 4));
    EXPECT_EQ(f.image->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(f.image->cursor().hotSpot(), QPoint(16, 16));
}

// "Kép mentése" stores the path, the place and the preview size, keeping the reserved bytes.
TEST(EnvelopePicture, SavingStoresPlacePathAndSizeAndARestartRestoresThem)
{
    PlacedPicture f;
    // 7 pixels right and 3 up at 15 twips each: 880 + 105 = 985 and 3100 - 45 = 3055.
    QTest::mousePress(f.image, Qt::LeftButton, {}, QPoint(1, 4));
    QTest::mouseMove(f.image, QPoint(8, 1));
    QTest::mouseRelease(f.image, Qt::LeftButton, {}, QPoint(8, 1));
    kozos().KepUtvonal = QStringLiteral("/képek/logó.jpg  ");
    f.w().button(QStringLiteral("cmdKepMentese"))->click();

    KepBeallitas expected;
    expected.Utvonal = QStringLiteral("/képek/logó.jpg");
    expected.Tartalek1.bytes = {1, 2, 3, 4};
    expected.Bal = 880 + 105;
    expected.Felso = 3100 - 45;
    expected.Szelesseg = Fixed::fromWhole(1900);
    expected.Magassag = Fixed::fromWhole(1900);
    // Comparing the whole encoded record covers every field at once, including the reserved bytes
    // and the path without its trailing spaces.
    EXPECT_EQ(f.bytes(QStringLiteral("Kepment.dat")), encodeRecord(expected));
    EXPECT_TRUE(f.dialogs.messages().isEmpty());

    // A path longer than the field is refused, the file stays as it was.
    kozos().KepUtvonal = QStringLiteral("/") + QString(300, u'x');
    f.w().button(QStringLiteral("cmdKepMentese"))->click();
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.bytes(QStringLiteral("Kepment.dat")), encodeRecord(expected));

    f.window.reset();
    // Clears the shared state after the old window is gone, so that path and place can only come
    // back from the file when the window opens again.
    resetKozos();
    auto again = f.openShown();
    EXPECT_EQ(again->text(QStringLiteral("lbXpoz")), "22");  // 985 / 44
    EXPECT_EQ(again->text(QStringLiteral("lbYpoz")), "69");  // 3055 / 44
    EXPECT_EQ(again->label(QStringLiteral("Image3"))->pos(), QPoint(make::px(985), make::px(3055)));
}

}  // namespace
}  // namespace lorvanta::test
