/*
 * Checks printed return receipts item by item against expected texts and positions. The helpers
 * build the expectation from the stored position of each item plus an offset that depends on the
 * feed (Álló or Fekvő) and, for foreign receipts, on single or batch printing. The tests make a
 * ReceiptFixture, fill the window's tab with fillTab, select payer rows where a batch is printed,
 * run a print routine and then read the recorded documents and the messages shown. A single
 * receipt takes its data from the tab; a batch takes the addressee and identifiers from the
 * payers' records and only the post office and date from the tab.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "amount/printdispatch.h"
#include "print/receipts/receiptprint.h"
#include "receipt_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

using Routine = void (FrmLorvanta::*)();

// The addressee lines, and the domestic return address, step down by this much per line. The
// foreign return address does not use it: its lines stand 8 apart.
const double h = lineHeight(10);

// Fills up with blanks but never cuts, since leftJustified truncates only on request. "Pécs" at
// width 40 becomes four letters and 36 blanks.
QString padded(const char* text, int width) { return QString::fromUtf8(text).leftJustified(width, u' '); }

// The own return address exactly as stored.
const QStringList ReturnLines{padded("Saját Kft.", 40), padded("Pécs", 40), padded("Király u. 3.", 40),
                              padded("7621", 10)};

// What a feed adds to the stored positions of the domestic receipt.
struct DomesticOffsets {
    // `text` is added to the x of every item except the marks. The fields from `addressee` to
    // `returnAddress` are added to the y of their own item, and markX and markY shift the X marks
    // only.
    double text, addressee, postOffice, date, itemId, customerId, ownRef, returnAddress, markX, markY;
};
// The first addressee line of an Álló receipt therefore stands at x = 30 + 108 = 138 and y = 10 +
// 50 = 60.
constexpr DomesticOffsets AlloDomestic{108, 50, 49, 46, 47, 49, 49, 47, 127, 50};
// On this feed only the marks move, and only sideways: the first X goes from x = 2 to 2 + 20 = 22.
constexpr DomesticOffsets FekvoDomestic{0, 0, 0, 0, 0, 0, 0, 0, 20, 0};

struct ForeignOffsets {
    // When `itemId` is false the receipt prints no item identifier, and itemIdX and itemIdY are
    // not read.
    double addresseeX, addresseeY;
    bool itemId;
    double itemIdX, itemIdY, returnX, returnY, markX, markY;
};
constexpr ForeignOffsets SingleAlloForeign{108, 47, true, 108, 47, 138, 47, 138, 47};
// The batch differs from the single Álló receipt in two ways: it leaves out the item identifier,
// and its return address and marks sit 3 lower (50 instead of 47). The first X is thus at y =
// 30.25 + 50 = 80.25, not 77.25.
constexpr ForeignOffsets BatchAlloForeign{108, 47, false, 0, 0, 138, 50, 138, 50};
constexpr ForeignOffsets SingleFekvoForeign{20, 0, true, 25, 0, 25, 0, 16, 0};
// Here the missing item identifier is the only difference from the single receipt; the other
// offsets must stay equal to those of SingleFekvoForeign.
constexpr ForeignOffsets BatchFekvoForeign{20, 0, false, 0, 0, 25, 0, 16, 0};

// `lines` must hold at least three entries, because both builders below index 0 to 2 without a
// check. customerId and ownRef are used by the domestic receipt only.
struct Addressee {
    QStringList lines;
    QString itemId, customerId, ownRef;
};

// Adds the feed's offsets to the stored domestic positions. The return address is taken from
// ReturnLines with its padding blanks, while the addressee's values are expected already trimmed.
// All three marks are included, so the result fits only a receipt whose three domestic boxes are
// ticked.
std::vector<ReceiptItem> domesticItems(const DomesticOffsets& o, const Addressee& a, const QString& postOffice,
                                        const QString& date)
{
    std::vector<ReceiptItem> items;
    for (int k = 0; k < 3; ++k)
        items.push_back({a.lines[k], 30 + o.text, 10 + o.addressee + k * h});
    items.push_back({postOffice, 60 + o.text, 10 + o.postOffice});
    items.push_back({date, 60 + o.text, 12.5 + o.date});
    items.push_back({a.itemId, 60 + o.text, 15 + o.itemId});
    items.push_back({a.customerId, 40 + o.text, 20 + o.customerId});
    items.push_back({a.ownRef, 45 + o.text, 25 + o.ownRef});
    for (int k = 0; k < 4; ++k)
        items.push_back({ReturnLines[k], 32 + o.text, 35 + o.returnAddress + k * h});
    // The three mark columns. On the Fekvő feed they come out at x = 22, 28 and 34; the test of
    // the ticked boxes finds own hands at 28 and cash on delivery at 34.
    for (const double column : {2.0, 8.0, 14.0})
        items.push_back({QStringLiteral("X"), column + o.markX, 5 + o.markY});
    return items;
}

// The foreign form has no post office, date, customer identifier or own reference. With the item
// identifier it has 3 + 1 + 4 + 5 = 13 items, without it 12. As with the domestic form, every mark
// is expected, so all five boxes must be ticked.
std::vector<ReceiptItem> foreignItems(const ForeignOffsets& o, const Addressee& a)
{
    std::vector<ReceiptItem> items;
    for (int k = 0; k < 3; ++k)
        items.push_back({a.lines[k], 33.25 + o.addresseeX, 11.5 + o.addresseeY + k * h});
    if (o.itemId)
        items.push_back({a.itemId, 22 + o.itemIdX, 18 + o.itemIdY});
    for (int k = 0; k < 4; ++k)
        items.push_back({ReturnLines[k], 4.25 + o.returnX, 53 + o.returnY + 8 * k});
    // The marks share three columns: on the Fekvő feed 3.5, 9.5 and 15.5 become 19.5, 25.5 and
    // 31.5. Own hands, registered and letter stand in the same column and differ only in y.
    const QString x = QStringLiteral("X");
    items.push_back({x, 3.5 + o.markX, 30.25 + o.markY});   // priority
    items.push_back({x, 9.5 + o.markX, 42.75 + o.markY});   // own hands
    items.push_back({x, 9.5 + o.markX, 36.5 + o.markY});    // registered
    items.push_back({x, 9.5 + o.markX, 30.25 + o.markY});   // letter
    items.push_back({x, 15.5 + o.markX, 30.25 + o.markY});  // parcel
    return items;
}

// Index 0 is the domestic option and index 1 the foreign one. The wanted option is set to true in
// either case, instead of clearing the other.
void chooseDomestic(FrmLorvanta& w, bool domestic)
{
    w.setSelected(FrmLorvanta::indexed("opBelfold", domestic ? 0 : 1), true);
}

void tickMarks(FrmLorvanta& w, const std::vector<const char*>& ticked)
{
    // All five boxes are cleared first, so the result depends only on the list given and not on
    // what fillTab ticked earlier.
    for (const char* name : {"chkTPri", "chkTSk", "chkTUv", "chkLevel", "chkKCsomag"})
        w.setValue(QString::fromLatin1(name), 0);
    for (const char* name : ticked)
        w.setValue(QString::fromLatin1(name), 1);
}

// Puts the tab into a state where every item of the form has something to print. All five boxes
// are ticked even for a domestic receipt, which prints marks for only three of them. Many values
// carry blanks at their ends to show that printing trims them.
void fillTab(FrmLorvanta& w, bool domestic)
{
    chooseDomestic(w, domestic);
    w.setText(QStringLiteral("txNev2"), QStringLiteral(" Címzett Neve "));
    w.setText(QStringLiteral("txCim2_1"), QStringLiteral("9021   Győr "));
    w.setText(QStringLiteral("txCim2_2"), QStringLiteral("Fő utca 1."));
    w.setText(QStringLiteral("txtTertiPosta"), QStringLiteral(" Pécs 1 "));
    w.setText(QStringLiteral("txtTertiDatum"), QStringLiteral("2026.05.04 "));
    w.setText(QStringLiteral("txKudemenyAzonosito"), QStringLiteral(" RL999"));
    w.setText(QStringLiteral("txUgyfelAzonosito"), QStringLiteral("UGY-7 "));
    w.setText(QStringLiteral("txUgyfelSajatJelzese"), QStringLiteral(" SJ-7 "));
    tickMarks(w, {"chkTPri", "chkTSk", "chkTUv", "chkLevel", "chkKCsomag"});
}

// What must appear on paper for the values typed in fillTab: blanks at the ends are gone, but the
// three inside "9021   Győr" stay.
const Addressee ScreenAddressee{{QStringLiteral("Címzett Neve"), QStringLiteral("9021   Győr"),
                                 QStringLiteral("Fő utca 1.")},
                                QStringLiteral("RL999"),
                                QStringLiteral("UGY-7"),
                                QStringLiteral("SJ-7")};

// The loop checks nothing when the document has no pages, so callers must assert the page count
// first. Every page is checked, since each one in a batch carries its own page setup.
void expectAlloSheet(const RecordedDocument& document)
{
    for (const PageSetup& page : document.pages) {
        EXPECT_EQ(page.paperSize, 9);
        EXPECT_EQ(page.orientation, 2);
        EXPECT_EQ(page.sizeMm, QSizeF(297, 210));
    }
}

void expectFekvoSheet(const RecordedDocument& document)
{
    for (const PageSetup& page : document.pages) {
        EXPECT_NEAR(page.sizeMm.width(), 165, ItemTolerance);
        EXPECT_NEAR(page.sizeMm.height(), 105, ItemTolerance);
    }
}

}  // namespace

// --- Single receipts -----------------------------------------------------------------------------

TEST(ReturnReceipt, SingleReceiptPrintsEveryItemAtItsPosition)
{
    struct Case {
        const char* what;
        Routine routine;
        bool domestic;
        bool allo;
        bool tracking;  // TrackDefault after printing on the chosen printer
    };
    const std::vector<Case> cases = {
        {"Álló, domestic", &FrmLorvanta::PrintAlloTerti, true, true, false},
        {"Álló, foreign", &FrmLorvanta::PrintAlloTerti, false, true, false},
        {"Fekvő, domestic", &FrmLorvanta::PrintFekvoTerti, true, false, true},
        {"Fekvő, foreign", &FrmLorvanta::PrintFekvoTerti, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that documents, messages and the printer's TrackDefault
        // do not carry over from the case before.
        ReceiptFixture f;
        fillTab(f.w(), c.domestic);
        (f.w().*c.routine)();

        // ASSERT, because sent()[0] below would be out of range if nothing had been printed.
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        EXPECT_EQ(document.printer, ChosenPrinter);
        ASSERT_EQ(document.pages.size(), 1);
        c.allo ? expectAlloSheet(document) : expectFekvoSheet(document);
        const std::vector<ReceiptItem> expected =
            c.domestic ? domesticItems(c.allo ? AlloDomestic : FekvoDomestic, ScreenAddressee, QStringLiteral("Pécs 1"),
                                       QStringLiteral("2026.05.04"))
                       : foreignItems(c.allo ? SingleAlloForeign : SingleFekvoForeign, ScreenAddressee);
        expectItems(document.items, expected);
        // The Álló routine leaves TrackDefault off and the Fekvő routine leaves it on, for the
        // domestic and the foreign form alike.
        EXPECT_EQ(f.printer->trackDefault(), c.tracking);
        EXPECT_FALSE(f.printer->documentOpen());
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        // Printing must not leave adjustments of its own in the settings held in memory.
        EXPECT_EQ(kozos().TertiBeall, returnReceiptSettings());
    }
}

TEST(ReturnReceipt, OnlyTheTickedServiceBoxesOfTheReceiptPrintAnX)
{
    struct Case {
        const char* what;
        bool domestic;
        std::vector<const char*> ticked;
        std::vector<std::pair<double, double>> marks;
    };
    // The expected marks are final positions with the Fekvő offsets already added: own hands on
    // the domestic form is 8 + 20 = 28, registered on the foreign form 9.5 + 16 = 25.5.
    const std::vector<Case> cases = {
        {"domestic, none", true, {}, {}},
        {"domestic ignores letter and parcel", true, {"chkLevel", "chkKCsomag"}, {}},
        {"domestic, own hands", true, {"chkTSk"}, {{28, 5}}},
        {"domestic, cash on delivery", true, {"chkTUv"}, {{34, 5}}},
        {"foreign, priority", false, {"chkTPri"}, {{19.5, 30.25}}},
        {"foreign, the third box marks registered", false, {"chkTUv"}, {{25.5, 36.5}}},
        {"foreign, letter and parcel", false, {"chkLevel", "chkKCsomag"}, {{25.5, 30.25}, {31.5, 30.25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f;
        fillTab(f.w(), c.domestic);
        tickMarks(f.w(), c.ticked);
        f.w().PrintFekvoTerti();
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        std::vector<std::pair<double, double>> marks;
        // A mark is recognised by its text alone, which works because no filled field and no
        // return line is just "X". The comparison below depends on print order, letter before
        // parcel, and needs no tolerance since all these sums are exact in binary.
        for (const RecordedItem& item : document.items) {
            if (item.text == QStringLiteral("X"))
                marks.emplace_back(item.x, item.y);
        }
        EXPECT_EQ(marks, c.marks);
    }
}

TEST(ReturnReceipt, EmptyFieldsKeepTheirLinesAndNoPayerIsRequired)
{
    ReceiptFixture f;
    fillTab(f.w(), true);
    f.w().setText(QStringLiteral("txNev2"), {});
    f.w().setText(QStringLiteral("txCim2_1"), {});
    f.w().PrintAlloTerti();
    ASSERT_EQ(f.sent().size(), 1);
    // The emptied name and town still take up an item each. The street therefore stays the third
    // item, two line heights below the first, instead of moving up. No row was selected in the
    // payer list either.
    const QVector<RecordedItem> items = f.sent()[0].items;
    EXPECT_EQ(items[0].text, QString());
    EXPECT_EQ(items[2].text, QStringLiteral("Fő utca 1."));
    EXPECT_NEAR(items[2].y, 10 + 50 + 2 * h, ItemTolerance);
}

// --- Batches -------------------------------------------------------------------------------------

TEST(ReturnReceipt, BatchPrintsAPagePerSelectedPayerInListOrder)
{
    struct Case {
        const char* what;
        Routine routine;
        bool domestic;
        bool allo;
    };
    const std::vector<Case> cases = {
        {"Álló, domestic", &FrmLorvanta::PrintCsAlloTerti, true, true},
        {"Álló, foreign", &FrmLorvanta::PrintCsAlloTerti, false, true},
        {"Fekvő, domestic", &FrmLorvanta::PrintCsFekvoTerti, true, false},
        {"Fekvő, foreign", &FrmLorvanta::PrintCsFekvoTerti, false, false},
    };
    // These values come from the payers' records. None of the name, address or identifiers typed
    // by fillTab may show up on a batch page.
    const Addressee nagy{{QStringLiteral("Nagy Béla"), QStringLiteral("1011 Budapest"), QStringLiteral("Ó utca 2.")},
                         QStringLiteral("RL222"),
                         QStringLiteral("AZ-2"),
                         QStringLiteral("SAJ-2")};
    const Addressee kiss{{QStringLiteral("Kiss Anna"), QStringLiteral("9021 Győr"), QStringLiteral("Fő utca 1.")},
                         QStringLiteral("RL111"),
                         QStringLiteral("AZ-1"),
                         QStringLiteral("SAJ-1")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f;
        fillTab(f.w(), c.domestic);
        // In descending order Nagy precedes Kiss although Kiss is selected first, so the page
        // order can only come from the list.
        f.sortByNameDescending();
        f.select({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")});
        (f.w().*c.routine)();

        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        EXPECT_EQ(document.printer, ChosenPrinter);
        ASSERT_EQ(document.pages.size(), 2);  // no empty sheet after the last receipt
        c.allo ? expectAlloSheet(document) : expectFekvoSheet(document);
        // Post office and date are the same on every page, as they come from the tab; the foreign
        // form uses the batch offsets, without the item identifier.
        const auto expected = [&](const Addressee& a) {
            return c.domestic ? domesticItems(c.allo ? AlloDomestic : FekvoDomestic, a, QStringLiteral("Pécs 1"),
                                              QStringLiteral("2026.05.04"))
                              : foreignItems(c.allo ? BatchAlloForeign : BatchFekvoForeign, a);
        };
        expectItems(document.itemsOnPage(1), expected(nagy));
        expectItems(document.itemsOnPage(2), expected(kiss));
        // After the run the current record is the one printed last.
        EXPECT_EQ(kozos().AktNevek.Nev.trimmed(), QStringLiteral("Kiss Anna"));
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        EXPECT_FALSE(f.printer->documentOpen());
    }
}

TEST(ReturnReceipt, BatchPrintsAForeignAddressWithItsStreet)
{
    std::vector<ReceiptPayer> payers = receiptPayers();
    // Postcode and town are joined with a blank between them. Without a postcode that blank
    // remains in front, which is why page 1 is expected to say " Budapest".
    payers[1].nevek.Irszam = QString();  // a domestic record without postcode
    for (const Routine routine : {&FrmLorvanta::PrintCsAlloTerti, &FrmLorvanta::PrintCsFekvoTerti}) {
        ReceiptFixture f({}, payers);
        fillTab(f.w(), true);
        f.select({QStringLiteral("Nagy Béla"), QStringLiteral("Müller Hans")});
        (f.w().*routine)();
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        EXPECT_EQ(document.itemsOnPage(1)[1].text, QStringLiteral(" Budapest"));
        const QVector<RecordedItem> foreign = document.itemsOnPage(2);
        EXPECT_EQ(foreign[0].text, QStringLiteral("Müller Hans"));
        // A foreign payer has the street and town together on the second line and the country on
        // the third, even though the tab is set to the domestic form.
        EXPECT_EQ(foreign[1].text, QStringLiteral("Hauptstraße 5, 80331 München"));
        EXPECT_EQ(foreign[2].text, QStringLiteral("Németország"));
    }
}

TEST(ReturnReceipt, AlloBatchLeavesOutARecordItCannotReadAndSaysSo)
{
    ReceiptFixture f;
    fillTab(f.w(), true);
    f.select({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla"), QStringLiteral("Müller Hans")});
    // Column 2 of the list holds the record number by which a batch finds the payer. The blanks in
    // front of 99 are there on purpose: the message must name it as "99".
    f.list().setText(f.rowOf(QStringLiteral("Nagy Béla")), 2, QStringLiteral("    99"));  // past the records
    f.list().setText(f.rowOf(QStringLiteral("Müller Hans")), 2, QStringLiteral("x"));
    f.w().PrintCsAlloTerti();

    ASSERT_EQ(f.sent().size(), 1);
    const RecordedDocument document = f.sent()[0];
    ASSERT_EQ(document.pages.size(), 1);  // only Kiss Anna, never a copy of her for the others
    EXPECT_EQ(document.items[0].text, QStringLiteral("Kiss Anna"));
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const MessageCall& message = f.dialogs.messages()[0];
    EXPECT_EQ(message.text, receipts::unreadRecordsText({QStringLiteral("99"), QStringLiteral("x")}));
    EXPECT_TRUE(message.text.endsWith(QStringLiteral("\r\n99, x")));
    EXPECT_EQ(message.title, QStringLiteral("Figyelem!"));
    EXPECT_EQ(message.icon, MsgIcon::Exclamation);
}

// The Fekvő batch differs from the Álló batch here: one unreadable record cancels the whole print,
// so Kiss Anna's good page is not sent either.
TEST(ReturnReceipt, FekvoBatchCancelsAtAFailureAndTellsItsNumber)
{
    struct Case {
        const char* what;
        ReceiptFixture::Change change;
        QString recordNumber;  // of Nagy Béla's row, when changed
        AppError error;
    };
    // Each case breaks a single thing, either a setting through `change` or the record number in
    // Nagy Béla's row. An empty recordNumber leaves the row as it is.
    const std::vector<Case> cases = {
        {"a record past the end", {}, QStringLiteral("99"), AppError(ErrorNumber::BadRecordNumber)},
        {"a record number that is no number", {}, QStringLiteral("x"), AppError(ErrorNumber::TypeMismatch)},
        {"a chosen printer that is not installed",
         [](Beallitas& s, TertiBeallitas&, IratBeallitas&) { s.NyomtatoIndex = 7; }, {},
         printfailure::listedPrinterNotInstalled(7)},
        {"a font the printer refuses", [](Beallitas&, TertiBeallitas& t, IratBeallitas&) { t.BetuTipus = QString(); },
         {}, AppError(ErrorNumber::InvalidPropertyValue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f(c.change);
        fillTab(f.w(), true);
        f.select({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")});
        if (!c.recordNumber.isEmpty())
            f.list().setText(f.rowOf(QStringLiteral("Nagy Béla")), 2, c.recordNumber);
        f.w().PrintCsFekvoTerti();
        expectCancelledPrint(f);
        expectErrorNumberMessage(f.dialogs, c.error, MsgIcon::Exclamation);
    }
}

TEST(ReturnReceipt, EachRoutineMeetsAFailureInItsOwnStyleAndTellsIt)
{
    // The chosen printer is not installed: every routine, the skipping ones too, prints nothing
    // (never on the printer that was current) and says why.
    for (const Routine routine : {&FrmLorvanta::PrintAlloTerti, &FrmLorvanta::PrintFekvoTerti,
                                  &FrmLorvanta::PrintCsAlloTerti, &FrmLorvanta::PrintCsFekvoTerti}) {
        ReceiptFixture f([](Beallitas& s, TertiBeallitas&, IratBeallitas&) { s.NyomtatoIndex = 3; });
        fillTab(f.w(), true);
        f.select({QStringLiteral("Kiss Anna")});
        (f.w().*routine)();
        ASSERT_EQ(f.backend->documents().size(), 0);  // nothing was begun
        expectErrorNumberMessage(f.dialogs, printfailure::listedPrinterNotInstalled(3), MsgIcon::Exclamation);
        EXPECT_FALSE(f.printer->documentOpen());
    }

    // A font the printer refuses: the skipping single receipt prints in the font it had, and says so.
    ReceiptFixture f([](Beallitas&, TertiBeallitas& t, IratBeallitas&) { t.BetuTipus = QStringLiteral("Nincs ilyen"); });
    // The backend has to know the refused font before the routine sets it, so this comes ahead of
    // printing.
    f.backend->refuseFont(QStringLiteral("Nincs ilyen"));
    fillTab(f.w(), true);
    f.w().PrintAlloTerti();
    ASSERT_EQ(f.sent().size(), 1);
    // A complete domestic receipt has 3 + 5 + 4 + 3 = 15 items, so the refused font cost none of
    // them.
    EXPECT_EQ(f.sent()[0].items.size(), 15);
    EXPECT_NE(f.sent()[0].items[0].font.family, QStringLiteral("Nincs ilyen"));
    expectErrorNumberMessage(f.dialogs, ErrorNumber::InvalidPropertyValue, MsgIcon::Exclamation);
}

// An empty selection is no failure: no message appears, and the addressee typed into the tab is
// not printed in place of a payer.
TEST(ReturnReceipt, BatchWithoutSelectedRowsPrintsNothing)
{
    for (const Routine routine : {&FrmLorvanta::PrintCsAlloTerti, &FrmLorvanta::PrintCsFekvoTerti}) {
        ReceiptFixture f;
        fillTab(f.w(), true);
        (f.w().*routine)();
        EXPECT_TRUE(f.sent().isEmpty());
        EXPECT_FALSE(f.printer->documentOpen());
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
    }
}

// --- The printer dialog --------------------------------------------------------------------------

TEST(ReturnReceipt, ThePrinterChosenInTheDialogIsTheDefaultThatFollowsIt)
{
    // With AlapNyomtato set the routines print on the default printer and not on the one picked by
    // NyomtatoIndex.
    ReceiptFixture f([](Beallitas& s, TertiBeallitas&, IratBeallitas&) { s.AlapNyomtato = FlagYes; });
    fillTab(f.w(), true);
    // Starting from printer 1 makes sure that printer 3 below can only come from the dialog.
    ASSERT_EQ(f.printer->deviceName(), QStringLiteral("Teszt nyomtató 1"));
    f.dialogs.queuePrinterOk(QStringLiteral("Teszt nyomtató 3"));
    ASSERT_TRUE(f.dialogs.showPrinter(*f.printer));
    // Two prints in a row, because the first routine must not undo the dialog's choice for the
    // second.
    f.w().PrintAlloTerti();
    f.w().PrintFekvoTerti();
    ASSERT_EQ(f.sent().size(), 2);
    EXPECT_EQ(f.sent()[0].printer, QStringLiteral("Teszt nyomtató 3"));
    EXPECT_EQ(f.sent()[1].printer, QStringLiteral("Teszt nyomtató 3"));
}

TEST(ReturnReceipt, CancellingThePrinterDialogPrintsNoReceipt)
{
    using dispatch::Feed;
    using dispatch::PrintButton;
    // Counts the combinations of tab and feed that have a routine. Those without one are skipped,
    // so without this count the test would pass even if the button were wired to nothing.
    int wired = 0;
    for (const int tab : {1, 5}) {
        for (const Feed feed : {Feed::Allo, Feed::Fekvo}) {
            if (!dispatch::printRoutine(tab, feed, PrintButton::Single).routine)
                continue;
            ++wired;
            SCOPED_TRACE(tab);
            ReceiptFixture f;
            fillTab(f.w(), true);
            f.w().tabs()->setCurrentIndex(tab);
            f.w().setSelected(feed == Feed::Allo ? QStringLiteral("OpOrientacioAllo")
                                                 : QStringLiteral("OpOrientacioFekvo"),
                              true);
            // Answers are queued before the click, since the dialog opens inside it. The cancelled
            // click must begin no document, and the second click must ask again instead of
            // remembering the refusal, hence two dialogs.
            f.dialogs.queuePrinterCancel();
            f.w().button(QStringLiteral("cmdPrint"))->click();
            EXPECT_TRUE(f.backend->documents().isEmpty());
            f.dialogs.queuePrinterOk();
            f.w().button(QStringLiteral("cmdPrint"))->click();
            EXPECT_EQ(f.sent().size(), 1);
            EXPECT_EQ(f.dialogs.printerDialogCount(), 2);
        }
    }
    EXPECT_GT(wired, 0) << "the print button calls no receipt routine";
}

TEST(ReturnReceipt, AlloBatchWhosePayerFileCannotBeOpenedNamesEveryRow)
{
    ReceiptFixture f;
    fillTab(f.w(), true);
    f.sortByNameDescending();
    f.select({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")});
    // A folder under the file's name makes opening fail for any user, even one whom file
    // permissions do not stop.
    ASSERT_TRUE(QFile::remove(f.folder.file(QStringLiteral("nevek1.dat"))));
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("nevek1.dat")));
    f.w().PrintCsAlloTerti();
    EXPECT_TRUE(f.sent().isEmpty());
    EXPECT_FALSE(f.printer->documentOpen());
    // The failure to open the file, then the rows left out.
    ASSERT_EQ(f.dialogs.messages().size(), 2);
    EXPECT_TRUE(f.dialogs.messages()[0].text.startsWith(QStringLiteral("Hiba kódszáma: ")));
    EXPECT_EQ(f.dialogs.messages()[0].title, QStringLiteral("! HIBA !"));
    // Every selected row is named by its record number, in list order: with names descending,
    // Nagy's 2 stands before Kiss's 1.
    EXPECT_EQ(f.dialogs.messages()[1].text, receipts::unreadRecordsText({QStringLiteral("2"), QStringLiteral("1")}));
}
