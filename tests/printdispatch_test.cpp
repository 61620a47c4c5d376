/*
 * Checks how a press of a print button becomes a printed form. The first tests call the dispatch
 * functions directly: the routine chosen by tab, feed and button, and the amount that may be
 * printed. The others drive the window: they select a tab and feed with showTab(), type into the
 * boxes, queue an answer for the printer dialog and press the button, then read the recorded
 * documents and messages. An unprintable amount is refused before the dialog opens, whereas words
 * that cannot be laid out cancel the print after it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>

#include "amount/printdispatch.h"
#include "slip_support.h"

using namespace lorvanta;
using namespace lorvanta::test;
using dispatch::Feed;
using dispatch::PrintButton;

namespace {

// An empty cell has a null name, which becomes an empty string so that it compares equal to "" in
// the expected table.
QString routineName(int tab, Feed feed, PrintButton button)
{
    const char* name = dispatch::printRoutine(tab, feed, button).name;
    return name ? QString::fromLatin1(name) : QString();
}

}  // namespace

// Each row is a tab index. The receipt, row 2, has no batch routines: both buttons lead to the
// same pair. The label tab, row 4, has a single filled cell.
TEST(PrintDispatch, ChoosesTheRoutineByTabFeedAndButton)
{
    // Columns: "&Nyomtatás" Álló, Fekvő; "&Csoportos Nyomtatás" Álló, Fekvő.
    const QStringList expected[8] = {
        {"PrintAlloCsekk", "PrintFekvoCsekk", "PrintCsAlloCsekk", "PrintCsFekvoCsekk"},
        {"PrintAlloTerti", "PrintFekvoTerti", "PrintCsAlloTerti", "PrintCsFekvoTerti"},
        {"PrintAlloFelado", "PrintFekvoFelado", "PrintAlloFelado", "PrintFekvoFelado"},
        {"PrintAlloBoritek", "PrintFekvoBoritek", "PrintCsAlloBoritek", "PrintCsFekvoBoritek"},
        {"PrintAlloCimke", "", "", ""},
        {"PrintAlloIrat", "PrintFekvoIrat", "PrintCsAlloIrat", "PrintCsFekvoIrat"},
        {"PrintAlloRCsekk", "PrintFekvoRCsekk", "PrintCsAlloRcsekk", "PrintCsFekvoRcsekk"},
        {"PrintAlloULap", "PrintFekvoULap", "PrintCsAlloUlap", "PrintCsFekvoUlap"},
    };
    for (int tab = 0; tab < 8; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(routineName(tab, Feed::Allo, PrintButton::Single), expected[tab][0]);
        EXPECT_EQ(routineName(tab, Feed::Fekvo, PrintButton::Single), expected[tab][1]);
        EXPECT_EQ(routineName(tab, Feed::Allo, PrintButton::Batch), expected[tab][2]);
        EXPECT_EQ(routineName(tab, Feed::Fekvo, PrintButton::Batch), expected[tab][3]);
    }
    // A tab outside 0 to 7 gives an empty cell, including -1, which QTabWidget reports when no tab
    // is current.
    for (int tab : {-1, 8, 100})
        EXPECT_EQ(dispatch::printRoutine(tab, Feed::Allo, PrintButton::Single).name, nullptr);

    EXPECT_EQ(dispatch::printRoutine(0, Feed::Allo, PrintButton::Single).routine, &FrmLorvanta::PrintAlloCsekk);
    EXPECT_EQ(dispatch::printRoutine(0, Feed::Fekvo, PrintButton::Single).routine, &FrmLorvanta::PrintFekvoCsekk);
    // Every named cell reaches its routine.
    for (int tab = 0; tab < 8; ++tab) {
        for (const Feed feed : {Feed::Allo, Feed::Fekvo}) {
            for (const PrintButton button : {PrintButton::Single, PrintButton::Batch}) {
                const dispatch::PrintRoutine cell = dispatch::printRoutine(tab, feed, button);
                // Name and routine must be set or missing together; a cell with only one of them
                // would look filled to one caller and empty to another.
                EXPECT_EQ(cell.name != nullptr, cell.routine != nullptr) << tab;
            }
        }
    }
}

TEST(PrintDispatch, PrintsOnlyAWholeAmountItsWordsCanSay)
{
    struct Case {
        QString text;
        qint32 limit;
        std::optional<qint32> amount;
    };
    // Blanks are dropped and leading zeros ignored: " 12 000 " gives 12000 and "0999" gives 999.
    // Each limit is itself allowed and the next number refused. Zero, signs, fractions with point
    // or comma, letters and exponents give no amount at all instead of a shortened one, and
    // neither does a number too long for 32 bits.
    const std::vector<Case> cases = {
        {QStringLiteral("1500"), 99999999, 1500},
        {QStringLiteral(" 12 000 "), 99999999, 12000},
        {QStringLiteral("0999"), 99999999, 999},
        {QStringLiteral("99999999"), 99999999, 99999999},
        {QStringLiteral("100000000"), 99999999, std::nullopt},
        {QStringLiteral("9999999"), 9999999, 9999999},
        {QStringLiteral("10000000"), 9999999, std::nullopt},
        {QString(), 99999999, std::nullopt},
        {QStringLiteral("0"), 99999999, std::nullopt},
        {QStringLiteral("-5"), 99999999, std::nullopt},
        {QStringLiteral("0.5"), 99999999, std::nullopt},
        {QStringLiteral("1500,5"), 99999999, std::nullopt},
        {QStringLiteral("abc"), 99999999, std::nullopt},
        {QStringLiteral("12a"), 99999999, std::nullopt},
        {QStringLiteral("1e3"), 99999999, std::nullopt},
        {QStringLiteral("99999999999999999999"), 99999999, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(dispatch::printableAmount(c.text, c.limit), c.amount);
    }
    // Tabs 0, 6 and 7 are read through -> and so must have a rule; tab 1 has none and its print is
    // not held up by an amount. The refusal text shows the limit with points between the
    // thousands.
    EXPECT_EQ(dispatch::amountRule(0)->box, QStringLiteral("txOsszeg"));
    EXPECT_EQ(dispatch::amountRule(6)->limit, 9999999);
    EXPECT_EQ(dispatch::amountRule(7)->box, QStringLiteral("txUosszeg"));
    EXPECT_FALSE(dispatch::amountRule(1));
    EXPECT_EQ(dispatch::amountRefusedText(99999999),
              QStringLiteral("Az összeg csak 1 és 99.999.999 Ft közötti egész szám lehet.\r\nA nyomtatás elmaradt."));
}

// --- Through the window --------------------------------------------------------------------------

namespace {

// Sets only the wanted option. Tests that go through both feeds in one window rely on the window
// to drop the other option itself.
void showTab(FrmLorvanta& w, int tab, bool allo)
{
    w.tabs()->setCurrentIndex(tab);
    w.setSelected(allo ? QStringLiteral("OpOrientacioAllo") : QStringLiteral("OpOrientacioFekvo"), true);
}

}  // namespace

// The amount is checked before the printer dialog: a refused amount must leave the dialog count at
// 0, while a good one opens it once.
TEST(PrintDispatch, SingleSlipAsksForThePrinterAndRefusesAnAmountTheWordsCannotSay)
{
    struct Case {
        QString amount;
        bool prints;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("1500"), true},       {QStringLiteral("12 000"), true},
        {QStringLiteral("99999999"), true},   {QString(), false},
        {QStringLiteral("0"), false},         {QStringLiteral("abc"), false},
        {QStringLiteral("0,5"), false},       {QStringLiteral("0.5"), false},
        {QStringLiteral("-5"), false},        {QStringLiteral("100000000"), false},
    };
    WindowFixture f;
    f.w().setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
    for (const bool allo : {true, false}) {
        showTab(f.w(), 0, allo);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.amount.toStdString() + (allo ? " Álló" : " Fekvő"));
            f.w().setText(QStringLiteral("txOsszeg"), c.amount);
            // One window serves all twenty prints, so calls and documents are cleared before each
            // click. Otherwise the counts below would include the earlier cases.
            f.dialogs.clearCalls();
            f.backend->clearDocuments();
            f.w().button(QStringLiteral("cmdPrint"))->click();
            EXPECT_EQ(f.backend->sentDocuments().size(), c.prints ? 1 : 0);
            // No answer is queued, so the dialog accepts with the printer it opens on.
            EXPECT_EQ(f.dialogs.printerDialogCount(), c.prints ? 1 : 0);
            if (c.prints) {
                EXPECT_TRUE(f.dialogs.messages().isEmpty());
                EXPECT_EQ(f.backend->sentDocuments()[0].pages[0].orientation, allo ? 2 : 1);
            } else {
                ASSERT_EQ(f.dialogs.messages().size(), 1);
                EXPECT_EQ(f.dialogs.messages()[0].text, dispatch::amountRefusedText(99999999));
                EXPECT_EQ(f.dialogs.messages()[0].title, QStringLiteral("Figyelem!"));
                EXPECT_EQ(f.dialogs.messages()[0].icon, MsgIcon::Exclamation);
            }
        }
    }
}

// The money order and the cash-on-delivery card carry their amount on the front only: an empty
// amount refuses the front and lets the back print.
TEST(PrintDispatch, TwoSidedFormsCheckTheAmountOnTheFrontOnly)
{
    struct Case {
        int tab;
        const char* sideButton;
    };
    for (const Case& c : {Case{6, "cmdOldalCsere"}, Case{7, "cmdUtanvetOdalCsere"}}) {
        SCOPED_TRACE(c.tab);
        WindowFixture f;
        showTab(f.w(), c.tab, true);
        // The two forms read different boxes, but both are held to 9999999, one digit fewer than
        // the yellow slip on tab 0.
        f.w().setText(c.tab == 6 ? QStringLiteral("RtxOsszeg") : QStringLiteral("txUosszeg"), QString());
        f.w().button(QStringLiteral("cmdPrint"))->click();
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, dispatch::amountRefusedText(9999999));
        EXPECT_EQ(f.dialogs.printerDialogCount(), 0);

        f.dialogs.clearCalls();
        // The amount box is still empty at this point, so only the change of side can let the
        // print through. The earlier refusal has been cleared, which makes the next dialog count
        // stand for the back alone.
        f.w().button(QLatin1String(c.sideButton))->click();  // the back is shown
        f.w().button(QStringLiteral("cmdPrint"))->click();
        EXPECT_EQ(f.dialogs.printerDialogCount(), 1);
        // Other messages may appear while the back prints; only the amount's refusal is ruled out.
        for (const MessageCall& message : f.dialogs.messages())
            EXPECT_NE(message.text, dispatch::amountRefusedText(9999999));
    }
}

// A valid amount is typed first because an empty one would be refused before the dialog, and the
// cancel would never be reached. The same window prints afterwards, so cancelling must not block
// the next print.
TEST(PrintDispatch, CancelInThePrinterDialogPrintsNothingAndTheChosenPrinterIsUsed)
{
    WindowFixture f;
    showTab(f.w(), 0, true);
    f.w().setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
    f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("1500"));

    f.dialogs.queuePrinterCancel();
    f.w().cmdPrint_Click();
    EXPECT_TRUE(f.backend->documents().isEmpty());

    f.dialogs.queuePrinterOk(QStringLiteral("Teszt nyomtató 3"));
    f.w().cmdPrint_Click();
    ASSERT_EQ(f.backend->sentDocuments().size(), 1);
    EXPECT_EQ(f.backend->sentDocuments()[0].printer, QStringLiteral("Teszt nyomtató 3"));
    // The printer picked in the dialog also becomes the one the printer object reports as default,
    // not just the target of this document.
    EXPECT_EQ(f.printer->defaultPrinter(), QStringLiteral("Teszt nyomtató 3"));
}

// On the label tab only "&Nyomtatás" in "Álló" prints (the label sheet); the other cells are empty.
TEST(PrintDispatch, EmptyCellsOfTheLabelTabDoNothing)
{
    WindowFixture f;
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo);
        showTab(f.w(), 4, allo);
        // In Álló only the batch button is pressed, since the single one would print the label
        // sheet. Fekvő gets both.
        f.w().cmdCsPrint_Click();
        if (!allo)
            f.w().cmdPrint_Click();
    }
    // Checked after the loop, so the three presses together must have opened no dialog, shown no
    // message and started no document.
    EXPECT_EQ(f.dialogs.printerDialogCount(), 0);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
    EXPECT_TRUE(f.backend->documents().isEmpty());
}

TEST(PrintDispatch, CopiesThePicturePositionOnEveryTab)
{
    WindowFixture f;
    struct Case {
        QString x, y;
        qint16 xpoz, ypoz;
    };
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14. An empty box counts as 0.
    // 40000 does not fit in 16 bits, so x keeps the 0 of the case before, while -3 is still taken
    // for y: each coordinate is judged alone. The order of the cases therefore matters.
    const std::vector<Case> cases = {
        {QStringLiteral("12.5"), QStringLiteral("13.5"), 12, 14},
        {QString(), QStringLiteral("7"), 0, 7},
        {QStringLiteral("40000"), QStringLiteral("-3"), 0, -3},  // too large: the previous value stays
    };
    showTab(f.w(), 4, false);  // nothing prints here, the position is copied all the same
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.toStdString());
        f.w().setText(QStringLiteral("lbXpoz"), c.x);
        f.w().setText(QStringLiteral("lbYpoz"), c.y);
        f.w().cmdCsPrint_Click();
        EXPECT_EQ(kozos().Xpoz, c.xpoz);
        EXPECT_EQ(kozos().Ypoz, c.ypoz);
    }
}

// A single form prints its amount in words; when the words cannot be laid out in their font (a size of
// 0 points, as a new settings file reads), the form prints nothing and tells the number, as its batch
// does. The words were laid out while the font was whole and the amount changed after it broke: the
// words on the screen no longer say the amount.
TEST(PrintDispatch, ASingleFormWhoseWordsCannotBeLaidOutPrintsNothingAndTellsItsNumber)
{
    struct Case {
        const char* what;
        int tab;
        QString amountBox;
        std::function<void()> breakWordsFont;
    };
    // Each entry spoils the font only when called, after the first amount has been laid out. The
    // money order repeats the family and size written at the start of the loop because
    // moneyOrderSettings() begins afresh; that way BetuMeret2 is the only difference.
    const std::vector<Case> cases = {
        {"yellow slip", 0, QStringLiteral("txOsszeg"),
         [] {
             Beallitas s = slipSettings();
             s.BetuMeret2 = 0;
             writeSettings(s);
         }},
        {"money order", 6, QStringLiteral("RtxOsszeg"),
         [] {
             RcsekkBeallitas s = moneyOrderSettings();
             s.BetuTipus1 = QStringLiteral("Courier New");
             s.BetuMeret1 = 12;
             s.BetuMeret2 = 0;
             writeSettings(s);
         }},
        // The card prints in its own fonts; its words are laid out in the slip's text font.
        {"cash-on-delivery card", 7, QStringLiteral("txUosszeg"),
         [] {
             Beallitas s = slipSettings();
             s.BetuMeret2 = 0;
             writeSettings(s);
         }},
    };
    for (const Case& c : cases) {
        for (const bool allo : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (allo ? " Álló" : " Fekvő"));
            WindowFixture f;
            // Written before the first amount is typed, so that the money order's words can be
            // laid out once. The other two forms get it as well and are broken through the slip's
            // settings.
            RcsekkBeallitas fonts = moneyOrderSettings();
            fonts.BetuTipus1 = QStringLiteral("Courier New");
            fonts.BetuMeret1 = 12;
            writeSettings(fonts);
            showTab(f.w(), c.tab, allo);
            f.w().setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
            f.w().setText(c.amountBox, QStringLiteral("1500"));
            c.breakWordsFont();
            // 2500 is a printable amount, so the print gets past the amount check and fails on the
            // words. The words from 1500 are still on the screen, and printing them beside 2500
            // would make the form contradict itself.
            f.w().setText(c.amountBox, QStringLiteral("2500"));
            // Typing with a broken font may already have told something; clearing leaves only what
            // the print itself says.
            f.dialogs.clearCalls();

            f.dialogs.queuePrinterOk();
            f.w().button(QStringLiteral("cmdPrint"))->click();
            expectCancelledPrint(f);
            expectErrorNumberMessage(f.dialogs, ErrorNumber::InvalidPropertyValue, MsgIcon::Exclamation);
        }
    }
}

// Once the font is whole again the card's words say the amount printed, though the amount box could
// not lay them out when the amount was typed.
TEST(PrintDispatch, TheCardsWordsAreLaidOutForTheAmountItPrints)
{
    WindowFixture f;
    // A window on the card's tab, with 1500 laid out while the font is still whole: those words
    // are the old ones that must not reach the paper.
    RcsekkBeallitas fonts = moneyOrderSettings();
    fonts.BetuTipus1 = QStringLiteral("Courier New");
    fonts.BetuMeret1 = 12;
    writeSettings(fonts);
    showTab(f.w(), 7, true);
    f.w().setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
    f.w().setText(QStringLiteral("txUosszeg"), QStringLiteral("1500"));
    Beallitas broken = slipSettings();
    broken.BetuMeret2 = 0;
    writeSettings(broken);
    f.w().setText(QStringLiteral("txUosszeg"), QStringLiteral("2500"));
    // The failed layout leaves the previous words standing: the box says 2500, the label still
    // 1500 in words.
    EXPECT_EQ(f.w().text(QStringLiteral("lbosszegBetuvel1")), QStringLiteral("*Egyezer-ötszáz*"));

    // The font is repaired without touching the amount box, so no typing can refresh the words.
    // The print has to lay them out itself.
    writeSettings(slipSettings());
    f.dialogs.queuePrinterOk();
    f.w().button(QStringLiteral("cmdPrint"))->click();
    const QStringList texts = f.onlySentDocument().texts();
    // The card carries the figure in two places, and both must agree with the new words.
    EXPECT_EQ(texts.count(QStringLiteral("***2500***")), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("*Kettőezer-ötszáz*")));
    EXPECT_FALSE(texts.contains(QStringLiteral("*Egyezer-ötszáz*")));
    // The label on the screen is brought up to date too, not just the printed text.
    EXPECT_EQ(f.w().text(QStringLiteral("lbosszegBetuvel1")), QStringLiteral("*Kettőezer-ötszáz*"));
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// The printer box shows the printer a print goes to; the printer dialog opens on it, and a printer
// picked there is where the print goes (with "Kijelölt nyomtató használata" it becomes the chosen one,
// stored as if picked in the box).
TEST(PrintDispatch, ThePrinterBoxShowsWhereAPrintGoesAndAPrinterPickedInTheDialogGetsIt)
{
    const QString first = QStringLiteral("Teszt nyomtató 1");  // the system's default
    const QString second = QStringLiteral("Teszt nyomtató 2");  // the stored choice
    const QString third = QStringLiteral("Teszt nyomtató 3");
    struct Case {
        const char* what;
        qint16 systemDefault;  // AlapNyomtato
        bool noSystemDefault;
        QString picked;  // in the printer dialog; "" keeps the one it opens on
        QString shownBefore;
        QString printedOn;  // "" when nothing prints
        QString shownAfter;
        qint16 storedAfter;  // NyomtatoIndex
    };
    // The stored choice is index 1, the second printer, in each case. Picking the third while the
    // default is in use changes where the print goes and what the box shows, but leaves the stored
    // index at 1. Picking it while a chosen printer is in use stores index 2. With no default set
    // nothing prints, and the stored second printer does not step in.
    const Case cases[] = {
        {"default, kept", -1, false, {}, first, first, first, 1},
        {"default, another picked", -1, false, third, first, third, third, 1},
        {"chosen, kept", 0, false, {}, second, second, second, 1},
        {"chosen, another picked", 0, false, third, second, third, third, 2},
        {"default, none set", -1, true, {}, QStringLiteral("Nincs alapértelmezett nyomtató"), {},
         QStringLiteral("Nincs alapértelmezett nyomtató"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Beallitas settings = slipSettings();
        settings.AlapNyomtato = c.systemDefault;
        settings.NyomtatoIndex = 1;
        WindowFixture f(settings);
        // The default is removed after the window has opened, so the window learns of it from the
        // activation event. sendEvent() delivers at once, which lets the box be read right after
        // and the event live on the stack.
        if (c.noSystemDefault) {
            f.backend->clearSystemDefault();
            QEvent activation(QEvent::WindowActivate);  // the user comes back from the system's settings
            QCoreApplication::sendEvent(&f.w(), &activation);
        }
        EXPECT_EQ(f.w().text(QStringLiteral("Combo2")), c.shownBefore);

        showTab(f.w(), 0, true);
        f.w().setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
        f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("1500"));
        // An empty name accepts the dialog on the printer it opened with.
        f.dialogs.queuePrinterOk(c.picked);
        f.w().button(QStringLiteral("cmdPrint"))->click();

        const QVector<RecordedDocument> sent = f.backend->sentDocuments();
        EXPECT_EQ(sent.size(), c.printedOn.isEmpty() ? 0 : 1);
        // The case without a default sends nothing, so there is no first document to look at.
        if (!sent.isEmpty()) {
            EXPECT_EQ(sent.first().printer, c.printedOn);
        }
        EXPECT_EQ(f.w().text(QStringLiteral("Combo2")), c.shownAfter);
        // Read back from the stored settings, so a choice held only in the window would not pass.
        EXPECT_EQ(readSettings<Beallitas>().NyomtatoIndex, c.storedAfter);
    }
}
