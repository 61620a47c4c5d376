/*
 * Prints the posting receipt from a filled window in both feeds, Álló and Fekvő, and checks what
 * reached the recording backend. ReceiptFixture writes the settings, fills the fields and clears
 * the service boxes; a test then ticks boxes or breaks something, calls print() and reads sent()
 * and the recorded dialogs. expectedReceipt() builds the items to compare with from the texts the
 * fixture types, so the two must change together. The feeds differ in more than offsets: page
 * setup, printer handling, error messages and the reaction to an unusable font are separate for
 * each.
 */
#include <gtest/gtest.h>

#include "formsettings.h"
#include "misc_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// The order is shared with the marks table in expectedReceipt(), which finds a box's position by
// its index: chkErtek is entry 4 and so belongs to the mark at 61, 95. Moving or adding a box
// needs the same change there, or marks are expected in the wrong places.
const QStringList MarkBoxes{QStringLiteral("chkAjanlott"), QStringLiteral("chkCsomag"), QStringLiteral("chkTerti"),
                            QStringLiteral("chkHivIrat"), QStringLiteral("chkErtek"), QStringLiteral("chkCimzKezebe"),
                            QStringLiteral("chkSK"), QStringLiteral("chkPRI"), QStringLiteral("chkPL"),
                            QStringLiteral("chkLEGI")};


// The caller can alter the receipt settings and the main settings before they are written. The
// lambda holds change and changeMain by reference, so it has to run while the base class is being
// constructed; run later, it would refer to arguments that are gone.
struct ReceiptFixture : MiscWindowFixture {
    explicit ReceiptFixture(const std::function<void(FvevenyBeallitas&)>& change = {},
                            const std::function<void(Beallitas&)>& changeMain = {})
        : MiscWindowFixture({}, [&] {
              FvevenyBeallitas s = postingReceiptSettings();
              // Calling an empty std::function throws, and both arguments are empty by default.
              if (change)
                  change(s);
              writeSettings(s);
              Beallitas main = slipSettings();
              if (changeMain)
                  changeMain(main);
              writeSettings(main);
          })
    {
        // The blanks around these texts exercise trimming: the receipt is expected to drop them at
        // both ends but to keep the three blanks inside "9021   Győr".
        w().setText(QStringLiteral("txNev3"), QStringLiteral(" Kiss Anna "));
        w().setText(QStringLiteral("txCim3_1"), QStringLiteral("9021   Győr"));
        w().setText(QStringLiteral("txCim3_2"), QStringLiteral("Fő utca 1. "));
        w().setText(QStringLiteral("lbSajatNev"), QStringLiteral("Lorvanta Kft.  "));
        w().setText(QStringLiteral("lbSajatCim1"), QStringLiteral("1011 Budapest"));
        w().setText(QStringLiteral("lbSajatCim2"), QStringLiteral("Duna sor 2."));
        w().setText(QStringLiteral("lbSajatCim3"), QStringLiteral("  e-mailben  "));
        w().setText(QStringLiteral("txErtek"), QStringLiteral(" 50000 "));
        w().setText(QStringLiteral("txUtanvet"), QStringLiteral("1500"));
        for (const QString& box : MarkBoxes)
            w().setValue(box, 0);  // registered is ticked from the start
    }

    // Only adds ticks. Boxes ticked earlier stay ticked, so several calls add up.
    void tick(const QStringList& boxes)
    {
        for (const QString& box : boxes)
            w().setValue(box, 1);
    }

    void print(bool allo) { allo ? w().PrintAlloFelado() : w().PrintFekvoFelado(); }
};

// Every text item of the filled tab and the ticked marks, at the feed's offsets.
std::vector<ExpectedItem> expectedReceipt(bool allo, bool valueDeclared, const QStringList& ticked)
{
    // The coordinates below are a common base that each feed shifts. The addressee's name at 30,
    // 40 is expected at 62, 33 in Álló and at 30, 39 in Fekvő. Amounts and marks have vertical
    // shifts of their own, so one offset cannot serve the whole page.
    const double dx = allo ? 32 : 0;
    const double block = allo ? -7 : -1;
    const double amount = allo ? -5 : 0;
    const double h = lineHeight(10);
    const QString font = QStringLiteral("Arial");
    // Lines of a block are one line height apart, except the e-mail line: it sits 3 lower than the
    // step gives and moves right by 22 instead of 32 in Álló, to 47.5 rather than 57.5.
    std::vector<ExpectedItem> items = {
        {QStringLiteral("Kiss Anna"), 30 + dx, 40 + block, font, 10},
        {QStringLiteral("9021   Győr"), 30 + dx, 40 + block + h, font, 10},
        {QStringLiteral("Fő utca 1."), 30 + dx, 40 + block + 2 * h, font, 10},
        {QStringLiteral("Lorvanta Kft."), 25.5 + dx, 10 + block, font, 10},
        {QStringLiteral("1011 Budapest"), 25.5 + dx, 10 + block + h, font, 10},
        {QStringLiteral("Duna sor 2."), 25.5 + dx, 10 + block + 2 * h, font, 10},
        {QStringLiteral("e-mailben"), 25.5 + (allo ? 22 : 0), 10 + block + 3 * h + 3, font, 10},
    };
    // Without a declared value the list holds 8 texts before the marks, with it 9; the amount from
    // txUtanvet is expected either way.
    if (valueDeclared)
        items.push_back({QStringLiteral("50000"), 80 + dx, 60 + amount, font, 10});
    items.push_back({QStringLiteral("1500"), 90 + dx, 70 + amount, font, 10});
    const double markDy = allo ? -6 : 0;
    const std::vector<std::pair<double, double>> marks = {{21, 85}, {31, 85}, {41, 85}, {51, 85}, {61, 95},
                                                          {71, 85}, {22, 100}, {32, 100}, {42, 100}, {52, 100}};
    // Marks are listed in the order of MarkBoxes, whatever order the caller names them in. For
    // chkErtek in Álló the base 61, 95 becomes an X at 93, 89, in 8 points instead of 10.
    for (int i = 0; i < MarkBoxes.size(); ++i) {
        if (ticked.contains(MarkBoxes[i]))
            items.push_back({QStringLiteral("X"), marks[size_t(i)].first + dx, marks[size_t(i)].second + markDy, font, 8});
    }
    return items;
}

}  // namespace

TEST(PostingReceipt, PrintsEveryItemAndEveryTickedMarkAtItsPositionInBothFeeds)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        ReceiptFixture f;
        // All ten boxes ticked give 19 items: nine texts and ten marks. A mark printed for chk5 or
        // chk6 would be one too many.
        f.tick(MarkBoxes);
        f.tick({QStringLiteral("chk5"), QStringLiteral("chk6")});  // no place of their own on the receipt
        f.print(allo);

        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), 1);
        if (allo) {
            EXPECT_EQ(document.pages[0].paperSize, 27);
            EXPECT_EQ(document.pages[0].orientation, 2);
            EXPECT_EQ(document.pages[0].sizeMm, QSizeF(220, 110));
        } else {
            EXPECT_EQ(document.pages[0].sizeMm, QSizeF(165, 120));
            EXPECT_EQ(document.pages[0].orientation, 1);  // the printer's own, not set
        }
        expectItems(document.items, expectedReceipt(allo, true, MarkBoxes));
        EXPECT_FALSE(document.items[0].font.bold);
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        // A print must not change the shared receipt settings, or its changes would carry over to
        // the next receipt.
        EXPECT_EQ(kozos().FvevenyBeall, postingReceiptSettings());
    }
}

TEST(PostingReceipt, EachServiceBoxPrintsOnlyItsOwnMarkAndTheValueOnlyWhenDeclared)
{
    struct Case {
        const char* what;
        QStringList ticked;
        bool valuePrinted;
    };
    // The fixture leaves 50000 in txErtek for all these cases, so the tick on chkErtek alone
    // decides whether it prints.
    const std::vector<Case> cases = {
        {"nothing ticked: no value even though the box holds one", {}, false},
        {"registered and priority", {QStringLiteral("chkAjanlott"), QStringLiteral("chkPRI")}, false},
        {"declared value", {QStringLiteral("chkErtek")}, true},
        {"e-notice and into the addressee's hands", {QStringLiteral("chkLEGI"), QStringLiteral("chkCimzKezebe")},
         false},
    };
    for (const bool allo : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(allo ? "Álló: " : "Fekvő: ") + c.what);
            ReceiptFixture f;
            f.tick(c.ticked);
            f.print(allo);
            // An ASSERT, because the next line takes element 0. Its failure ends the whole test,
            // so the remaining cases do not run.
            ASSERT_EQ(f.sent().size(), 1);
            expectItems(f.sent()[0].items, expectedReceipt(allo, c.valuePrinted, c.ticked));
        }
    }
}

TEST(PostingReceipt, EmptyFieldsStillTakeTheirLines)
{
    ReceiptFixture f;
    // A field of blanks is trimmed to nothing but still becomes an item with an empty text. If it
    // were dropped, the lines below would move up and the indexes used further down would no
    // longer fit.
    for (const char* name : {"txNev3", "txCim3_1", "txCim3_2", "lbSajatCim2"})
        f.w().setText(QLatin1String(name), QStringLiteral("   "));
    f.print(true);
    ASSERT_EQ(f.sent().size(), 1);
    const QVector<RecordedItem> items = f.sent()[0].items;
    ASSERT_EQ(items.size(), 8);
    const double h = lineHeight(10);
    EXPECT_EQ(items[2].text, QString());
    // The blocks start at 40 - 7 = 33 and 10 - 7 = 3 in Álló. Index 2 is the addressee's third
    // line; index 6 is the e-mail line, which keeps its place although the line above it is empty.
    EXPECT_NEAR(items[2].y, 33 + 2 * h, ItemTolerance);
    EXPECT_EQ(items[6].text, QStringLiteral("e-mailben"));
    EXPECT_NEAR(items[6].y, 3 + 3 * h + 3, ItemTolerance);
}

TEST(PostingReceipt, PrinterChoiceOfEachFeed)
{
    struct Case {
        const char* what;
        bool allo;
        Flag alapNyomtato;
        QString printer;
        bool trackingAfter;
    };
    const QString first = QStringLiteral("Teszt nyomtató 1");
    const QString third = QStringLiteral("Teszt nyomtató 3");
    // NyomtatoIndex counts from zero, so 2 means the third printer. It is set in all four cases,
    // but the default printer wins when AlapNyomtato is FlagYes. Only Fekvő with a chosen printer
    // switches default tracking off.
    const std::vector<Case> cases = {
        {"Álló, chosen printer", true, 0, third, true},
        {"Fekvő, chosen printer", false, 0, third, false},
        {"Álló, default printer", true, FlagYes, first, true},
        {"Fekvő, default printer", false, FlagYes, first, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f({}, [&](Beallitas& s) {
            s.AlapNyomtato = c.alapNyomtato;
            s.NyomtatoIndex = 2;
        });
        // Tracking starts switched on, so finding it off afterwards is the print's doing.
        f.printer->setTrackDefault(true);
        f.print(c.allo);
        ASSERT_EQ(f.sent().size(), 1);
        EXPECT_EQ(f.sent()[0].printer, c.printer);
        EXPECT_EQ(f.printer->trackDefault(), c.trackingAfter);
    }
}

TEST(PostingReceipt, AnInvalidValueInAlloFallsBackToTimesNewRomanAndGoesOn)
{
    // Álló replaces a font it cannot use and still sends the receipt. Fekvő cancels on the same
    // unknown font, as the test of the other failures expects.
    const std::vector<std::pair<const char*, std::function<void(FvevenyBeallitas&)>>> cases = {
        {"unknown font", [](FvevenyBeallitas& s) { s.BetuTipus = QStringLiteral("Nincs Ilyen"); }},
        {"empty font name", [](FvevenyBeallitas& s) { s.BetuTipus = QString(); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        ReceiptFixture f(change);
        f.backend->refuseFont(QStringLiteral("Nincs Ilyen"));
        f.print(true);
        ASSERT_EQ(f.sent().size(), 1);
        // Seven address texts and the 1500: the refused font must not cut the receipt short.
        EXPECT_EQ(f.sent()[0].items.size(), 8);
        EXPECT_EQ(f.sent()[0].items[0].font.family, QStringLiteral("Times New Roman"));
        // The refusal is told once the receipt went out.
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_TRUE(f.dialogs.messages()[0].text.startsWith(QStringLiteral("Hiba kódszáma: 380\r\n")))
            << f.dialogs.messages()[0].text.toStdString();
    }
}

TEST(PostingReceipt, OtherFailuresCancelTheReceiptWithTheFeedsOwnMessage)
{
    // Written while the window is already open, so the change has to take effect at the print.
    // With AlapNyomtato at 0 the listed printer is asked for, and the expected error carries the
    // same index, 7.
    const auto printerNotInstalled = [](ReceiptFixture&) {
        Beallitas s = slipSettings();
        s.AlapNyomtato = 0;
        s.NyomtatoIndex = 7;
        writeSettings(s);
    };
    const auto printerOutOfReach = [](ReceiptFixture& f) { f.backend->refusePrinter(QStringLiteral("Teszt nyomtató 1")); };
    struct Case {
        const char* what;
        bool allo;
        std::function<void(ReceiptFixture&)> breakIt;
        AppError error;
    };
    const std::vector<Case> cases = {
        {"Álló, printer out of reach", true, printerOutOfReach, AppError(ErrorNumber::PrinterError)},
        {"Álló, chosen printer not installed", true, printerNotInstalled, printfailure::listedPrinterNotInstalled(7)},
        {"Fekvő, printer out of reach", false, printerOutOfReach, AppError(ErrorNumber::PrinterError)},
        {"Fekvő, chosen printer not installed", false, printerNotInstalled, printfailure::listedPrinterNotInstalled(7)},
        {"Fekvő, unknown font", false,
         [](ReceiptFixture& f) {
             FvevenyBeallitas s = postingReceiptSettings();
             s.BetuTipus = QStringLiteral("Nincs Ilyen");
             writeSettings(s);
             f.backend->refuseFont(QStringLiteral("Nincs Ilyen"));
         },
         AppError(ErrorNumber::InvalidPropertyValue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f;
        c.breakIt(f);
        f.print(c.allo);
        expectCancelledPrint(f);
        // Álló shows the description and the number on two lines, under its own title and without
        // an icon. Fekvő goes through the common numbered message with an exclamation icon.
        if (c.allo) {  // the feed's own message
            ASSERT_EQ(f.dialogs.messages().size(), 1);
            const MessageCall& shown = f.dialogs.messages()[0];
            EXPECT_EQ(shown.text, c.error.description() + QStringLiteral("\r\nHibakód száma : %1").arg(c.error.number()));
            EXPECT_EQ(shown.title, QStringLiteral("!  H I B A  ! "));
            EXPECT_EQ(shown.icon, MsgIcon::None);
        } else {
            expectErrorNumberMessage(f.dialogs, c.error, MsgIcon::Exclamation);
        }
        // The next receipt prints.
        f.backend->clearRefusals();
        // Both settings are written back because the cases spoil different ones: the missing
        // printer changes the main settings, the unknown font the receipt's. The same window must
        // then print, so a cancelled receipt may leave nothing behind that blocks the next.
        writeSettings(slipSettings());
        writeSettings(postingReceiptSettings());
        f.print(c.allo);
        EXPECT_EQ(f.sent().size(), 1);
    }
}

TEST(PostingReceipt, AmountsTypedWithABlankPrintWithoutAGap)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        ReceiptFixture f;
        f.w().setValue(QStringLiteral("chkErtek"), 1);
        // Blanks between digits go, the one before the unit stays: "1 500 Ft" has to print as
        // "1500 Ft".
        f.w().setText(QStringLiteral("txErtek"), QStringLiteral(" 50 000 "));
        f.w().setText(QStringLiteral("txUtanvet"), QStringLiteral("1 500 Ft"));
        f.print(allo);
        ASSERT_EQ(f.sent().size(), 1);
        const QStringList texts = f.sent()[0].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("50000")));
        EXPECT_TRUE(texts.contains(QStringLiteral("1500 Ft")));
    }
}
