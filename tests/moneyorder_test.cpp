/*
 * Checks what a money order puts on paper, and where, by printing to a recording backend and
 * comparing text, position, font and size. The fixture writes the settings files and fills the
 * window's controls, a print method runs, and the one sent document is read back. Single orders
 * take their texts from the controls, batches from the payer records behind the selected list
 * rows. Both are tried in two feeds, "Álló" and "Fekvő", which shift the configured positions by
 * different constants; expectedFront() holds these for the front. Settings, payers, side and rows
 * must be in place before the print call. Failures must leave a cancelled document and an error
 * message.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include <functional>

#include "batch_support.h"
#include "common/printer/printerbackend.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// The same names as BetuTipus1 and BetuTipus2 in orderSettings(): this one prints the figures, the
// next the words, names and addresses.
const QString Fig = QStringLiteral("Courier New");
const QString Txt = QStringLiteral("Arial");

// The expected positions below are these millimetres plus a constant for the feed, so a change
// here must be carried over to expectedFront() and to the numbers in the tests of the back.
RcsekkBeallitas orderSettings()
{
    RcsekkBeallitas s;
    s.Osszeg_x1 = mm(10);
    s.Osszeg_x2 = mm(100);
    s.Osszeg_y1 = mm(20);
    s.Osszeg_y2 = mm(40);
    s.CsSzoveg_x1 = mm(12.5);
    s.CsSzoveg_x2 = mm(110);
    s.CsSzoveg_y1 = mm(50);
    s.CsSzoveg_y2 = mm(60);
    s.Felado_y = mm(70);
    s.Felado_x = mm(15);
    s.Cim_x1 = mm(20);
    s.Cim_x2 = mm(130);
    s.Cim_y = mm(80);
    s.Irsz_y = mm(95);
    s.Cim2_y = mm(85);
    s.Irsz2_y = mm(100);
    s.FeladoHatoldal_y = mm(30);
    s.FeladoHatoldal_x = mm(40);
    s.KozlemHatoldal_y = mm(70);
    s.KozlemHatoldal_x = mm(50);
    s.BetuTipus1 = QStringLiteral("Courier New");
    s.BetuTipus2 = QStringLiteral("Arial");
    s.BetuMeret1 = 12;
    s.BetuMeret2 = 10;
    // The blanks around the constant party's name, town and street are deliberate: the batch tests
    // expect these texts trimmed.
    s.AllandoNev = QStringLiteral(" Állandó Kft. ");
    s.AllandoHelyseg = QStringLiteral("Budapest ");
    s.AllandoCim = QStringLiteral(" Váci út 1.");
    s.AllandoIrszam = QStringLiteral("1132");
    return s;
}

// Switches that are not listed keep their value from slipSettings(). The numbers index Nyomtatando
// directly, without a range check.
Beallitas switchesOff(const std::vector<int>& off)
{
    Beallitas s = slipSettings();
    for (const int i : off)
        s.Nyomtatando[i] = 0;
    return s;
}

struct OrderFixture : BatchFixture {
    explicit OrderFixture(const Beallitas& settings = slipSettings()) : BatchFixture(settings)
    {
        // Written after the base has been built with the general settings. The two structures are
        // separate settings, and tests that spoil one of them write it again later.
        writeSettings(orderSettings());
    }

    // The caption names the side the button leads to, not the one shown: with the front showing it
    // reads "Csekk Hátoldala". Setting the caption is all that is needed to choose the side that
    // gets printed.
    void showSide(bool front)
    {
        w().setText(QStringLiteral("cmdOldalCsere"), front ? QStringLiteral("Csekk Hátoldala") : QStringLiteral("Csekk Első oldal"));
    }

    // The addressee labels as the tab shows them.
    void showAddressee()
    {
        w().setText(QStringLiteral("RlbNev"), QStringLiteral(" Címzett Bt. "));
        w().setText(QStringLiteral("RlbHelys"), QStringLiteral("Szeged"));
        w().setText(QStringLiteral("RlbCim"), QStringLiteral("Tisza L. krt. 5. "));
        w().setText(QStringLiteral("RlbIrsz"), QStringLiteral("6720 "));
    }

    // Several texts carry blanks at their ends, which ScreenFront expects to be gone. RtxtSzoveg21
    // supplies the first line of words and RtxtSzoveg11 the second.
    void fillFront()
    {
        w().setText(QStringLiteral("RtxOsszeg"), QStringLiteral(" 1500"));
        w().setText(QStringLiteral("RtxtSzoveg21"), QStringLiteral("Egyezer-"));
        w().setText(QStringLiteral("RtxtSzoveg11"), QStringLiteral("ötszáz"));
        w().setText(FrmLorvanta::indexed("RtxNev", 0), QStringLiteral("  Feladó Ferenc "));
        w().setText(QStringLiteral("RtxCim"), QStringLiteral("9021 Győr, Fő utca 1. "));
        showAddressee();
    }

    void fillBack()
    {
        w().setText(QStringLiteral("txtNevHatul"), QStringLiteral(" Hátsó Hanna"));
        w().setText(QStringLiteral("txtHelysHatul"), QStringLiteral("Eger "));
        w().setText(QStringLiteral("txtCimHatul"), QStringLiteral("Dobó tér 1."));
        w().setText(QStringLiteral("txtIrszHatul"), QStringLiteral(" 3300"));
        // The third notice stays empty to show that an empty line still takes up its row and does
        // not pull the fourth one up.
        for (int line = 0; line < 4; ++line)
            w().setText(FrmLorvanta::indexed("RcsekkKozlemenyHatul", line),
                        line == 2 ? QString() : QStringLiteral(" közlemény %1 ").arg(line + 1));
    }
};

// Texts as they should appear on paper, already trimmed and with their asterisks. The addressee
// needs all four entries, because expectedFront() reads them by index.
struct FrontTexts {
    QString figures;
    QString lineA, lineB;
    QString senderName, senderAddress;
    QStringList addressee;  // name, town, street, postcode
};

// Every item of the front with orderSettings() and every switch on; addresseePoints is the size the
// addressee lines print at.
std::vector<ExpectedItem> expectedFront(bool allo, const FrontTexts& t, double addresseePoints)
{
    // Picks the shift for the feed. The first amount is set at x 10 and y 20: "Álló" prints it at
    // 20 and 23, "Fekvő" at 10 and 20.
    const auto k = [&](double alloConstant, double fekvoConstant) { return allo ? alloConstant : fekvoConstant; };
    const double h = lineHeight(10);
    const double ah = lineHeight(addresseePoints);
    // Other tests rely on this order by index: 0 to 2 are the figures, 3 to 6 the words, 7 and 8
    // the sender, and the addressee follows from 9. The sender's address is always 5 mm right of
    // the set position, while the name moves only in the "Álló" feed.
    std::vector<ExpectedItem> items = {
        {t.figures, 10 + k(10, 0), 20 + k(3, 0), Fig, 12},
        {t.figures, 100 + k(10, 0), 20 + k(3, 0), Fig, 12},
        {t.figures, 100 + k(10, 0), 40 + k(3, 0), Fig, 12},
        {t.lineA, 12.5 + k(8, 0), 50 + k(5, 3), Txt, 10},
        {t.lineB, 12.5 + k(8, 0), 50 + k(11, 10), Txt, 10},
        {t.lineA, 110 + k(7, 0), 60 + k(3, 1), Txt, 10},
        {t.lineB, 110 + k(7, 0), 60 + k(9, 8), Txt, 10},
        {t.senderName, 15 + k(5, 0), 70 + k(3, 1), Txt, 10},
        {t.senderAddress, 15 + 5, 70 + k(3, 1) + h, Txt, 10},
    };
    // The addressee is printed twice. Name, town and street follow each other by line height, but
    // the postcode has a configured height of its own and does not move with the font size.
    for (const auto& [x, blockY, postcodeY] : {std::tuple{20 + k(4, 0), 80.0, 95.0}, std::tuple{130 + k(7, 0), 85.0, 100.0}}) {
        // "Fekvő" raises the whole block by 3 mm: the first name goes from 80 to 77 and its
        // postcode from 95 to 92.
        const double dy = k(0, -3);
        items.push_back({t.addressee[0], x, blockY + dy, Txt, addresseePoints});
        items.push_back({t.addressee[1], x, blockY + dy + ah, Txt, addresseePoints});
        items.push_back({t.addressee[2], x, blockY + dy + 2 * ah, Txt, addresseePoints});
        items.push_back({t.addressee[3], x, postcodeY + dy, Txt, addresseePoints});
    }
    return items;
}

// " 1500" typed prints without a gap before the figures.
const FrontTexts ScreenFront{QStringLiteral("***1500***"),
                             QStringLiteral("*Egyezer-"),
                             QStringLiteral("ötszáz*"),
                             QStringLiteral("Feladó Ferenc"),
                             QStringLiteral("9021 Győr, Fő utca 1."),
                             {QStringLiteral("Címzett Bt."), QStringLiteral("Szeged"), QStringLiteral("Tisza L. krt. 5."),
                              QStringLiteral("6720")}};

void printSingle(FrmLorvanta& w, bool allo) { allo ? w.PrintAlloRCsekk() : w.PrintFekvoRCsekk(); }
void printBatch(FrmLorvanta& w, bool allo) { allo ? w.PrintCsAlloRcsekk() : w.PrintCsFekvoRcsekk(); }
const char* feedName(bool allo) { return allo ? "Álló" : "Fekvő"; }

// The blanks around the name, town and street test trimming. As the first payer written, this one
// is record 1 in the batch tests.
const TestPayer Kiss{QStringLiteral("  Kiss Anna "), QStringLiteral("Győr "), QStringLiteral(" Fő utca 1."),
                     QStringLiteral("9021"), 1500};
// The amount is the largest that can be printed; the test of left-out payers goes above it.
const TestPayer Nagy{QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"), QStringLiteral("Kert u. 2."),
                     QStringLiteral("7621"), 9999999};

}  // namespace

// --- The single money order ----------------------------------------------------------------------

TEST(MoneyOrder, FrontPrintsEveryItemAtItsPositionInBothFeeds)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        // A new fixture for each feed, so that onlySentDocument() finds just the document of this
        // round.
        OrderFixture f;
        f.fillFront();
        f.showSide(true);
        printSingle(f.w(), allo);
        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), 1);
        // "Álló": a DL envelope across; "Fekvő": what the printer holds, a fresh document's A4 upright.
        EXPECT_EQ(document.pages[0].paperSize, allo ? PaperCode::EnvelopeDL : PaperCode::A4);
        EXPECT_EQ(document.pages[0].orientation, allo ? OrientationCode::Landscape : OrientationCode::Portrait);
        expectItems(document.items, expectedFront(allo, ScreenFront, 10));
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        // The feed's shifts are added for printing only: the shared settings must still equal the
        // ones written to the file.
        EXPECT_EQ(kozos().RcsekkBeall, orderSettings());
    }
}

TEST(MoneyOrder, BackPrintsTheSenderBlockAndTheNoticesWhateverTheSwitches)
{
    const double h = lineHeight(10);
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        // Switches 0 to 3 govern parts of the front. All are off here, yet the back must print in
        // full.
        OrderFixture f(switchesOff({0, 1, 2, 3}));
        // The front is filled as well, to show that none of its texts get onto the back.
        f.fillFront();
        f.fillBack();
        f.showSide(false);
        printSingle(f.w(), allo);
        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), 1);
        EXPECT_EQ(document.pages[0].orientation, allo ? OrientationCode::Landscape : OrientationCode::Portrait);
        EXPECT_EQ(document.pages[0].paperSize, allo ? PaperCode::EnvelopeDL : PaperCode::A4);
        // Worked out from the configured 40 and 30 for the sender and 50 and 70 for the notices.
        // "Álló" adds 4 across and takes off 4 and 2 down; "Fekvő" takes off 4 across, and 6 and 4
        // down.
        const double x = allo ? 44 : 36;
        const double y = allo ? 26 : 24;
        const double noticeX = allo ? 54 : 46;
        const double noticeY = allo ? 68 : 66;
        // An empty item at x 0 separates street and postcode, so the postcode lands on the fifth
        // line, 4 line heights below the name.
        expectItems(document.items,
                    {{QStringLiteral("Hátsó Hanna"), x, y, Txt, 10},
                     {QStringLiteral("Eger"), x, y + h, Txt, 10},
                     {QStringLiteral("Dobó tér 1."), x, y + 2 * h, Txt, 10},
                     {QString(), 0, y + 3 * h, Txt, 10},
                     {QStringLiteral("3300"), x + 5, y + 4 * h, Txt, 10},  // further right
                     {QStringLiteral("közlemény 1"), noticeX, noticeY, Txt, 10},
                     {QStringLiteral("közlemény 2"), noticeX, noticeY + h, Txt, 10},
                     {QString(), noticeX, noticeY + 2 * h, Txt, 10},
                     {QStringLiteral("közlemény 4"), noticeX, noticeY + 3 * h, Txt, 10}});
    }
}

// Switches 0 and 1 together remove the figures and the words, 2 the sender's name and 3 the
// address. The two addressee blocks print in every case.
TEST(MoneyOrder, FrontSwitchesAndTheBlankInPlaceOfTheSender)
{
    const double h = lineHeight(10);
    const QString blank = QStringLiteral(" ");
    const QStringList addressees{QStringLiteral("Címzett Bt."), QStringLiteral("Szeged"), QStringLiteral("Tisza L. krt. 5."),
                                 QStringLiteral("6720")};
    struct Case {
        const char* what;
        std::vector<int> off;  // not an initializer_list: its array would end with the table's line
        QStringList texts;
    };
    // With the name switched off a single blank is still printed, even when the address is off
    // too, so the list of texts starts with it.
    const std::vector<Case> cases = {
        {"all four off", {0, 1, 2, 3}, QStringList{blank} + addressees + addressees},
        {"address without the name", {0, 1, 2}, QStringList{blank, QStringLiteral("9021 Győr, Fő utca 1.")} + addressees + addressees},
        {"name without the address", {0, 1, 3}, QStringList{QStringLiteral("Feladó Ferenc")} + addressees + addressees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrderFixture f(switchesOff(c.off));
        f.fillFront();
        f.showSide(true);
        f.w().PrintAlloRCsekk();
        const RecordedDocument document = f.onlySentDocument();
        EXPECT_EQ(document.texts(), c.texts);
    }

    // The blank stands where the print position is: below the last word line; the address follows.
    OrderFixture f(switchesOff({2}));
    f.fillFront();
    f.showSide(true);
    f.w().PrintAlloRCsekk();
    const QVector<RecordedItem> items = f.onlySentDocument().items;
    // The items are read by index below, so a short document has to end the test here.
    ASSERT_GE(items.size(), 9);
    EXPECT_EQ(items[7].text, blank);
    // The last word line is at 60 + 9 = 69 mm, and the blank comes one line height under it
    // instead of at the sender's configured 70 + 3.
    EXPECT_NEAR(items[7].y, 60 + 9 + h, 1e-4);
    // The address keeps its own x of 15 + 5 = 20, but its height follows from the blank: 69 mm
    // plus two line heights.
    EXPECT_NEAR(items[8].x, 20, 1e-4);
    EXPECT_NEAR(items[8].y, 60 + 9 + 2 * h, 1e-4);
}

// The asterisks stay when there is nothing between them: an empty amount gives three and three,
// "******". With the second word box empty, the closing asterisk moves to the first line and the
// second line prints as an empty text.
TEST(MoneyOrder, WordsAsTheBoxLeftThemAndAnEmptyAmount)
{
    OrderFixture f;
    f.fillFront();
    f.w().setText(QStringLiteral("RtxOsszeg"), QString());
    f.w().setText(QStringLiteral("RtxtSzoveg21"), QStringLiteral("Ötszáz"));
    f.w().setText(QStringLiteral("RtxtSzoveg11"), QString());
    f.showSide(true);
    f.w().PrintFekvoRCsekk();
    const QStringList texts = f.onlySentDocument().texts();
    EXPECT_EQ(texts.mid(0, 7), (QStringList{QStringLiteral("******"), QStringLiteral("******"), QStringLiteral("******"),
                                            QStringLiteral("*Ötszáz*"), QString(), QStringLiteral("*Ötszáz*"), QString()}));
}

// A failing single money order cancels its document and says so; the next one prints.
TEST(MoneyOrder, AnAmountTypedWithABlankPrintsItsFiguresWithoutAGap)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        OrderFixture f;
        f.fillFront();
        f.showSide(true);
        // Unlike the tests that call a print method directly, this one goes through the tab, the
        // orientation option and the print button.
        f.w().tabs()->setCurrentIndex(6);
        f.w().setSelected(allo ? QStringLiteral("OpOrientacioAllo") : QStringLiteral("OpOrientacioFekvo"), true);
        f.w().setText(QStringLiteral("RtxOsszeg"), QStringLiteral("12 345"));
        // Has to be queued before the click, because click() runs the whole print before it
        // returns.
        f.dialogs.queuePrinterOk();
        f.w().button(QStringLiteral("cmdPrint"))->click();
        const QStringList texts = f.onlySentDocument().texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("***12345***")));
        // filter() looks for parts of texts, so it would also find the amount with its gap inside
        // the asterisks.
        EXPECT_TRUE(texts.filter(QStringLiteral("12 345")).isEmpty());
    }
}

// Every cause is tried in both feeds and on both sides, each with a new fixture. The same fixture
// then prints again, which shows that a failure leaves nothing behind that blocks the next order.
TEST(MoneyOrder, AFailureCancelsTheDocumentWithAMessage)
{
    struct Case {
        const char* what;
        std::function<void(OrderFixture&)> arrange;
        AppError number;
    };
    const std::vector<Case> cases = {
        {"printer position beyond the installed printers",
         [](OrderFixture&) {
             // Replaces the settings file the fixture has written: printer position 5 is not among
             // the installed ones, and the expected error is built from that same number.
             Beallitas s = slipSettings();
             s.AlapNyomtato = 0;
             s.NyomtatoIndex = 5;
             writeSettings(s);
         },
         printfailure::listedPrinterNotInstalled(5)},
        {"text font the printer refuses, after the figures",
         [](OrderFixture& f) { f.backend->refuseFont(QStringLiteral("Arial")); }, AppError(ErrorNumber::InvalidPropertyValue)},
        {"empty settings file", [](OrderFixture&) { writeSettings(RcsekkBeallitas{}); },
         AppError(ErrorNumber::InvalidPropertyValue)},
        {"printer that cannot be reached",
         [](OrderFixture& f) { f.backend->refusePrinter(QStringLiteral("Teszt nyomtató 1")); }, AppError(ErrorNumber::PrinterError)},
    };
    for (const Case& c : cases) {
        for (const bool allo : {true, false}) {
            for (const bool front : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + " " + feedName(allo) + (front ? " front" : " back"));
                OrderFixture f;
                f.fillFront();
                f.fillBack();
                f.showSide(front);
                // Comes after the fixture is built and filled; run earlier, its settings would be
                // overwritten by the fixture's own.
                c.arrange(f);
                printSingle(f.w(), allo);
                expectCancelledPrint(f);
                ASSERT_NO_FATAL_FAILURE(expectErrorNumberMessage(f.dialogs, c.number));

                // Undoes whatever the case arranged. Both settings files are rewritten because the
                // cases spoil different ones.
                f.backend->clearRefusals();
                writeSettings(slipSettings());
                writeSettings(orderSettings());
                printSingle(f.w(), allo);
                // Only one document counts as sent, so the cancelled one before it never reached
                // the printer.
                EXPECT_EQ(f.onlySentDocument().pages.size(), 1);
            }
        }
    }
}

// --- The money-order batch -----------------------------------------------------------------------

TEST(MoneyOrderBatch, PrintsAFrontPerSelectedPayerWithTheConstantParty)
{
    for (const bool allo : {true, false}) {
        for (const bool payerIsSender : {true, false}) {
            SCOPED_TRACE(std::string(feedName(allo)) + (payerIsSender ? ", payer sends" : ", payer receives"));
            OrderFixture f;
            writePayers({Kiss, Nagy});
            // Option 0 makes the payer the sender, and the addressee is then taken from the labels
            // on the tab. Option 1 makes the payer the addressee and the constant party from the
            // settings the sender.
            f.w().setSelected(FrmLorvanta::indexed("opAllando", payerIsSender ? 0 : 1), true);
            f.showAddressee();
            f.showSide(false);  // the "Fekvő" batch prints fronts whatever the side; "Álló" below
            if (allo)
                f.showSide(true);
            // Rows and selection are in the order 2, 1, and the pages must follow the list, not
            // the record numbers: Nagy is on page 1 and Kiss on page 2.
            f.showRows({2, 1}, {2, 1});
            printBatch(f.w(), allo);

            const RecordedDocument document = f.onlySentDocument();
            ASSERT_EQ(document.pages.size(), 2);
            for (const PageSetup& page : document.pages) {
                if (allo) {
                    EXPECT_EQ(page.paperSize, PaperCode::EnvelopeDL);
                    EXPECT_EQ(page.orientation, OrientationCode::Landscape);
                } else {
                    // The upright A4 sheet in twips set at the start.
                    EXPECT_NEAR(page.sizeMm.width(), 11910 / 1440.0 * 25.4, 1e-3);
                    EXPECT_NEAR(page.sizeMm.height(), 16790 / 1440.0 * 25.4, 1e-3);
                }
            }
            // The constant party has one blank between postcode and town, while a payer's address
            // has three, as in "7621   Pécs,Kert u. 2.".
            const QStringList constantSender{QStringLiteral("Állandó Kft."), QStringLiteral("1132 Budapest,Váci út 1.")};
            const QStringList shownAddressee = ScreenFront.addressee;
            const double addresseePoints = allo ? 12 : 10;  // the text font at the figures' size across
            // The long amount in words is divided after the thousands: the first line ends with
            // the hyphen and the closing asterisk stands on the second.
            FrontTexts nagy{QStringLiteral("***9999999***"),
                            QStringLiteral("*Kilencmilliókilencszázkilencvenkilencezer-"),
                            QStringLiteral("kilencszázkilencvenkilenc*"),
                            payerIsSender ? QStringLiteral("Nagy Béla") : constantSender[0],
                            payerIsSender ? QStringLiteral("7621   Pécs,Kert u. 2.") : constantSender[1],
                            payerIsSender ? shownAddressee
                                          : QStringList{QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"),
                                                        QStringLiteral("Kert u. 2."), QStringLiteral("7621")}};
            expectItems(document.itemsOnPage(1), expectedFront(allo, nagy, addresseePoints));
            // The words for 1500 fit on one line, so both asterisks are there and the second line
            // is empty. The single order splits the same amount because its two boxes do.
            FrontTexts kiss{QStringLiteral("***1500***"),
                            QStringLiteral("*Egyezer-ötszáz*"),
                            QString(),
                            payerIsSender ? QStringLiteral("Kiss Anna") : constantSender[0],
                            payerIsSender ? QStringLiteral("9021   Győr,Fő utca 1.") : constantSender[1],
                            payerIsSender ? shownAddressee
                                          : QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Győr"),
                                                        QStringLiteral("Fő utca 1."), QStringLiteral("9021")}};
            expectItems(document.itemsOnPage(2), expectedFront(allo, kiss, addresseePoints));
            // The printer is asked for once per batch, not once per page.
            EXPECT_EQ(f.dialogs.printerDialogCount(), 1);
            EXPECT_TRUE(f.dialogs.messages().isEmpty());
            // After the batch the shared state still holds the payer printed last, Kiss, together
            // with the thousands part of that amount.
            EXPECT_EQ(kozos().AktNevek.Nev.trimmed(), QStringLiteral("Kiss Anna"));
            EXPECT_EQ(kozos().AzazEzres, QStringLiteral("Egyezer-"));
        }
    }
}

TEST(MoneyOrderBatch, BatchWordsFigureZeroAndSmallLetters)
{
    struct Case {
        qint32 amount;
        QString figures, lineA, lineB;
    };
    // Zero has no words, so the two asterisks meet as "**". An amount under a thousand starts with
    // a small letter, "*ötszáz*", whereas 1500 starts with the capital of "Egyezer-".
    const std::vector<Case> cases = {
        {0, QStringLiteral("***0***"), QStringLiteral("**"), QString()},
        {500, QStringLiteral("***500***"), QStringLiteral("*ötszáz*"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        OrderFixture f;
        TestPayer payer = Kiss;
        payer.amount = c.amount;
        writePayers({payer});
        f.showSide(true);
        f.showRows({1}, {1});
        f.w().PrintCsAlloRcsekk();
        const QStringList texts = f.onlySentDocument().texts();
        EXPECT_EQ(texts.mid(0, 7), (QStringList{c.figures, c.figures, c.figures, c.lineA, c.lineB, c.lineA, c.lineB}));
    }
}

TEST(MoneyOrderBatch, TheAlloBatchPrintsBacksWhileTheBackIsShown)
{
    const double h = lineHeight(10);
    for (const bool payerIsSender : {true, false}) {
        SCOPED_TRACE(payerIsSender ? "payer sends" : "payer receives");
        // All eight listed switches are off, and the backs must print regardless.
        OrderFixture f(switchesOff({0, 1, 2, 3, 4, 5, 6, 7}));
        writePayers({Kiss, Nagy});
        f.w().setSelected(FrmLorvanta::indexed("opAllando", payerIsSender ? 0 : 1), true);
        // Only the notices should come from these boxes. The sender typed here, Hátsó Hanna, must
        // give way to the payer or the constant party.
        f.fillBack();
        f.showSide(false);
        f.showRows({1, 2}, {1, 2});
        f.w().PrintCsAlloRcsekk();

        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), 2);
        // Page 2 belongs to record 2, so the payer as sender is Nagy. The empty fourth entry is
        // the gap before the postcode.
        const QStringList sender = payerIsSender
                                       ? QStringList{QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"),
                                                     QStringLiteral("Kert u. 2."), QString(), QStringLiteral("7621")}
                                       : QStringList{QStringLiteral("Állandó Kft."), QStringLiteral("Budapest"),
                                                     QStringLiteral("Váci út 1."), QString(), QStringLiteral("1132")};
        // Same heights as on a single "Álló" back, but here the empty line and the postcode stand
        // at x 44 like the rest, without the 5 mm shift.
        std::vector<ExpectedItem> expected;
        for (int line = 0; line < 5; ++line)
            expected.push_back({sender[line], 44, 26 + line * h, Txt, 10});
        for (int line = 0; line < 4; ++line)
            expected.push_back({line == 2 ? QString() : QStringLiteral("közlemény %1").arg(line + 1), 54, 68 + line * h, Txt, 10});
        expectItems(document.itemsOnPage(2), expected);

        // The "Fekvő" batch prints fronts.
        f.backend->clearDocuments();
        // Turns the switches on again; with them all off the front would carry no figures to look
        // for.
        writeSettings(slipSettings());
        f.w().PrintCsFekvoRcsekk();
        EXPECT_TRUE(f.onlySentDocument().texts().contains(QStringLiteral("***1500***")));
    }
}

// A foreign payer keeps its street (Nev2) before the country, as sender and as addressee.
TEST(MoneyOrderBatch, AForeignAddressPrintsItsStreet)
{
    // In a foreign record the town field holds the foreign postcode and town, the street field the
    // country, and the postcode field is blank.
    TestPayer foreign = Kiss;
    foreign.name2 = QStringLiteral("Hauptstraße 5");
    foreign.town = QStringLiteral("1010 Wien");
    foreign.street = QStringLiteral("Ausztria");
    foreign.postcode = QStringLiteral(" ");
    foreign.foreign = true;
    for (const bool payerIsSender : {true, false}) {
        SCOPED_TRACE(payerIsSender ? "payer sends" : "payer receives");
        OrderFixture f;
        writePayers({foreign});
        f.w().setSelected(FrmLorvanta::indexed("opAllando", payerIsSender ? 0 : 1), true);
        f.showAddressee();
        f.showSide(true);
        f.showRows({1}, {1});
        f.w().PrintCsFekvoRcsekk();
        const QStringList texts = f.onlySentDocument().texts();
        // The blank postcode still fills its four places, and with the three blanks that follow it
        // the town starts after seven. As addressee the same payer has the street and country on
        // one line and an empty postcode.
        if (payerIsSender)
            EXPECT_EQ(texts[8], QStringLiteral("       1010 Wien,Hauptstraße 5, Ausztria"));
        else
            EXPECT_EQ(texts.mid(9, 4), (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("1010 Wien"),
                                                    QStringLiteral("Hauptstraße 5, Ausztria"), QString()}));
    }
}

TEST(MoneyOrderBatch, PayersThatCannotBePrintedAreLeftOutWithAMessage)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        OrderFixture f;
        TestPayer tooLarge = Nagy;
        // Above the limit of 9,999,999 that the message names, so this payer is left out while the
        // batch goes on.
        tooLarge.amount = 12'345'678;
        writePayers({tooLarge, Kiss});
        f.showSide(true);
        // Only two payers are written, so record 9 cannot be read. It stands between the others to
        // show that the rows after it are still printed.
        f.showRows({1, 9, 2}, {1, 9, 2});
        printBatch(f.w(), allo);
        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), 1);
        EXPECT_TRUE(document.texts().contains(QStringLiteral("***1500***")));
        // Both left-out payers share one message, each with its record number; the name appears
        // only where the record could be read.
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text,
                  QStringLiteral("Az alábbi tételek kimaradtak a nyomtatásból:\r\n"
                                 "1. rekord, Nagy Béla: az összeg (12345678 Ft) csak 0 és 9.999.999 Ft között "
                                 "nyomtatható.\r\n"
                                 "9. rekord: az adatai nem olvashatók."));
    }
}

// These errors concern the whole run, so nothing is sent, even though both payers could be
// printed. Compare the test above, where a single bad payer is skipped.
TEST(MoneyOrderBatch, AFailureCancelsTheWholeBatchWithTheErrorNumber)
{
    struct Case {
        const char* what;
        std::function<void(OrderFixture&)> arrange;
        int number;
    };
    // Column 2 of a row holds its record number, which "12a" spoils in the first row. The third
    // case lists four rows for a database of two payers.
    const std::vector<Case> cases = {
        {"printer dialog cancelled", [](OrderFixture& f) { f.dialogs.queuePrinterCancel(); },
         ErrorNumber::DialogCancelled},
        {"record number that is no number", [](OrderFixture& f) { f.list().setText(0, 2, QStringLiteral("12a")); },
         ErrorNumber::TypeMismatch},
        {"more rows than the database has room for", [](OrderFixture& f) { f.showRows({1, 2, 2, 1}, {1, 2}); },
         ErrorNumber::SubscriptOutOfRange},
        {"figures font the printer refuses", [](OrderFixture& f) { f.backend->refuseFont(QStringLiteral("Courier New")); },
         ErrorNumber::InvalidPropertyValue},
    };
    for (const Case& c : cases) {
        for (const bool allo : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + " " + feedName(allo));
            OrderFixture f;
            writePayers({Kiss, Nagy});
            f.showSide(true);
            f.showRows({1, 2}, {1, 2});
            // Has to follow showRows(), since one case edits a row that must already exist and
            // another replaces the rows.
            c.arrange(f);
            printBatch(f.w(), allo);
            expectCancelledPrint(f);
            ASSERT_NO_FATAL_FAILURE(expectErrorNumberMessage(f.dialogs, c.number, MsgIcon::Exclamation));
        }
    }

    // No row selected: the dialog still comes and no page is sent.
    OrderFixture f;
    writePayers({Kiss});
    f.showRows({1}, {});
    f.w().PrintCsAlloRcsekk();
    // The printer dialog comes before the selection is found to be empty, and neither a document
    // nor a message follows.
    EXPECT_EQ(f.dialogs.printerDialogCount(), 1);
    EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}
