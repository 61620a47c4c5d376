/*
 * Compares printed receipts item by item with expectations built here. A test creates the fixture,
 * fills the form, selects rows for a batch, calls a print routine and then inspects the recorded
 * documents. Single receipts take their texts from the tab, while batches take the addressee and
 * document data from the selected records and only the common texts and switches from the form.
 * Both kinds exist for two feeds, Álló and Fekvő, which differ in sheet and in the shift added to
 * every position. A receipt description combined with a feed shift yields the expected texts,
 * places and fonts.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "print/receipts/receiptprint.h"
#include "receipt_support.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

using Routine = void (FrmLorvanta::*)();

// The step between two lines of a block; line k stands k steps below the first.
const double h = lineHeight(10);
const QString Barcode = QStringLiteral("Courier New");

struct Feed {
    double dx, dy;
};
// The shift of each feed on top of the set positions. An addressee set at (5, 10) lands at (60,
// 10) in Álló and at (25, 7) in Fekvő.
constexpr Feed Allo{55, 0};
constexpr Feed Fekvo{20, -3};

// What one page should show, with blanks already trimmed. An absent barcode means no item, while
// an empty one still prints an item with empty text. The last list needs exactly six entries,
// empty ones included, because each has its own place.
struct Receipt {
    QStringList addressee;
    QStringList returnAddress;  // empty: not printed
    QStringList sender;
    std::optional<QString> barcode;
    QStringList rest;  // number, kind, enclosure, notice, post office, item identifier
};

// Lists the items in printing order, which other tests rely on by index. A full single receipt has
// 4 addressee lines, 3 of return address and 3 of sender, so the barcode is item 10, and the six
// single texts bring the total to 17.
std::vector<ReceiptItem> receiptItems(const Feed& f, const Receipt& r)
{
    std::vector<ReceiptItem> items;
    // An empty list adds nothing, but an empty line within a list stays an item and keeps its
    // step, so the lines after it do not move up.
    const auto block = [&](const QStringList& lines, double x, double y) {
        for (int k = 0; k < lines.size(); ++k)
            items.push_back({lines[k], x + f.dx, y + f.dy + k * h});
    };
    // These coordinates stand for the positions held in the settings file; when that file is
    // missing, only the feed shift remains.
    block(r.addressee, 5, 10);
    block(r.returnAddress, 6.5, 40);
    // The sender has no position of its own: it starts 15 above the document number, whose place
    // is (7, 70).
    block(r.sender, 7, 70 - 15);
    // The barcode hangs on the last place in the table below, moved by 5 both ways. In Álló that
    // is 12.25 + 55 + 5 = 72.25 across and 105 down.
    if (r.barcode)
        items.push_back({*r.barcode, 12.25 + f.dx + 5, 100 + f.dy + 5, Barcode, 20});
    const double places[6][2] = {{7, 70}, {8, 76}, {9, 82}, {10, 88}, {11, 94}, {12.25, 100}};
    for (int i = 0; i < 6; ++i)
        items.push_back({r.rest[i], places[i][0] + f.dx, places[i][1] + f.dy});
    return items;
}

// Sets all three switches on every call, so no earlier choice stays behind. Index 0 is the return
// address and index 1 the sender.
void setSwitches(FrmLorvanta& w, bool returnAddress, bool sender, bool barcode)
{
    w.setValue(FrmLorvanta::indexed("chkVisszaCimPrint", 0), returnAddress ? 1 : 0);
    w.setValue(FrmLorvanta::indexed("chkVisszaCimPrint", 1), sender ? 1 : 0);
    w.setValue(QStringLiteral("chkVkod"), barcode ? 1 : 0);
}

// The texts that single receipts and batches both read from the form. The blanks at their ends
// must be gone in print, which the expected values check.
void fillBatchTexts(FrmLorvanta& w)
{
    w.setText(QStringLiteral("txtIratErtesites"), QStringLiteral(" 5 nap"));
    w.setText(QStringLiteral("txtIratFelvPosta"), QStringLiteral("Pécs 1 "));
    w.setText(QStringLiteral("txtIratKuldAzonosito"), QStringLiteral(" RB123 "));
}

// Fills the whole tab and turns every switch on, so a test that wants other switches or texts has
// to set them after this call. Several texts carry outer blanks to show that printing trims them.
void fillTab(FrmLorvanta& w)
{
    setSwitches(w, true, true, true);
    w.setText(QStringLiteral("txtIratCimzettNev"), QStringLiteral(" Kiss Anna "));
    w.setText(QStringLiteral("txtIratCimzettHelyseg"), QStringLiteral("Győr "));
    w.setText(QStringLiteral("txtIratCimzettUtca"), QStringLiteral("Fő utca 1."));
    w.setText(QStringLiteral("txtIratCimzettIrszam"), QStringLiteral("9021  "));
    w.setText(QStringLiteral("lbIratFeladoNev"), QStringLiteral("Saját Kft. "));
    w.setText(QStringLiteral("lbIratFeladoCim1"), QStringLiteral("7621 Pécs"));
    w.setText(QStringLiteral("lbIratFeladoCim2"), QStringLiteral("Király u. 3."));
    w.setText(FrmLorvanta::indexed("txtIratFelado", 0), QStringLiteral("Feladó Bt."));
    w.setText(FrmLorvanta::indexed("txtIratFelado", 1), QStringLiteral(" 7400 Kaposvár"));
    w.setText(FrmLorvanta::indexed("txtIratFelado", 2), QStringLiteral("Fő tér 1."));
    w.setText(QStringLiteral("txtIratSzama"), QStringLiteral(" IR/1 "));
    w.setText(QStringLiteral("lbVkod"), QStringLiteral("*IR1*"));
    w.setText(QStringLiteral("txtIratFajtaja"), QStringLiteral("Határozat"));
    w.setText(QStringLiteral("txtIratMelleklet"), QStringLiteral("1 db"));
    fillBatchTexts(w);
}

// The trimmed texts in the order of the six places. It stands before the receipt that copies it
// because constants in one file are initialised from top to bottom.
const QStringList TabRest{QStringLiteral("IR/1"),   QStringLiteral("Határozat"), QStringLiteral("1 db"),
                          QStringLiteral("5 nap"), QStringLiteral("Pécs 1"),    QStringLiteral("RB123")};

// The printed counterpart of what fillTab enters; the two have to change together.
const Receipt TabReceipt{{QStringLiteral("Kiss Anna"), QStringLiteral("Győr"), QStringLiteral("Fő utca 1."),
                          QStringLiteral("9021")},
                         {QStringLiteral("Saját Kft."), QStringLiteral("7621 Pécs"), QStringLiteral("Király u. 3.")},
                         {QStringLiteral("Feladó Bt."), QStringLiteral("7400 Kaposvár"), QStringLiteral("Fő tér 1.")},
                         QStringLiteral("*IR1*"),
                         TabRest};

// The return address of SetTerti.dat in the batch's two layouts.
const QStringList BatchReturnAddress{QStringLiteral("Saját Kft."), QStringLiteral("Pécs"),
                                     QStringLiteral("Király u. 3."), QStringLiteral("7621")};
// The return address gives town and postcode a line each, while the sender joins them as "7621
// Pécs". With four return lines, a full batch page has 18 items where a single receipt has 17.
const QStringList BatchSender{QStringLiteral("Saját Kft."), QStringLiteral("7621 Pécs"),
                              QStringLiteral("Király u. 3.")};

// Checks every page of the document. With no pages it would pass without checking anything, so
// callers assert the page count first.
void expectSheet(const RecordedDocument& document, bool allo)
{
    for (const PageSetup& page : document.pages) {
        if (allo) {
            EXPECT_EQ(page.paperSize, 27);
            EXPECT_EQ(page.orientation, 2);
            EXPECT_EQ(page.sizeMm, QSizeF(220, 110));
        } else {
            // The Fekvő size is compared within a tolerance, unlike the exact Álló size.
            EXPECT_EQ(page.orientation, 1);
            EXPECT_NEAR(page.sizeMm.width(), 105, ItemTolerance);
            EXPECT_NEAR(page.sizeMm.height(), 165, ItemTolerance);
        }
    }
}

}  // namespace

// --- Single receipts -----------------------------------------------------------------------------

TEST(OfficialReceipt, SingleReceiptPrintsEveryItemAtItsPositionInBothFeeds)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        ReceiptFixture f;
        fillTab(f.w());
        allo ? f.w().PrintAlloIrat() : f.w().PrintFekvoIrat();

        // A failed assertion leaves the test here, before the first document is accessed by index.
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        EXPECT_EQ(document.printer, ChosenPrinter);
        ASSERT_EQ(document.pages.size(), 1);
        expectSheet(document, allo);
        expectItems(document.items, receiptItems(allo ? Allo : Fekvo, TabReceipt));
        EXPECT_TRUE(f.printer->trackDefault());  // chosen without switching tracking off
        EXPECT_FALSE(f.printer->documentOpen());
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        EXPECT_EQ(kozos().IratBeall, documentReceiptSettings());
    }
}

TEST(OfficialReceipt, TheSwitchesLeaveOutTheirBlocks)
{
    struct Case {
        const char* what;
        bool returnAddress, sender, barcode;
        QString number;
    };
    const std::vector<Case> cases = {
        {"none", false, false, false, QStringLiteral("IR/1")},
        {"return address only", true, false, false, QStringLiteral("IR/1")},
        {"sender only", false, true, false, QStringLiteral("IR/1")},
        {"barcode of an empty number", false, false, true, QString()},
    };
    // Each case starts from a fully filled tab, so a missing block can only come from its switch
    // and not from empty boxes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f;
        fillTab(f.w());
        setSwitches(f.w(), c.returnAddress, c.sender, c.barcode);
        f.w().setText(QStringLiteral("txtIratSzama"), c.number);
        // The barcode text comes from this label and not from the number box, so both have to be
        // emptied.
        f.w().setText(QStringLiteral("lbVkod"), c.number);
        f.w().PrintAlloIrat();
        ASSERT_EQ(f.sent().size(), 1);
        Receipt expected = TabReceipt;
        if (!c.returnAddress)
            expected.returnAddress.clear();
        if (!c.sender)
            expected.sender.clear();
        // A switched-on barcode is expected even when the number is empty. That case gives 4 + 1 +
        // 6 = 11 items, against 10 with every switch off.
        expected.barcode = c.barcode ? std::optional(c.number) : std::nullopt;
        expected.rest[0] = c.number;
        expectItems(f.sent()[0].items, receiptItems(Allo, expected));
    }
}

TEST(OfficialReceipt, ABarcodeFontThePrinterRefusesLeavesTheTextFont)
{
    ReceiptFixture f;
    f.backend->refuseFont(Barcode);
    fillTab(f.w());
    f.w().PrintFekvoIrat();
    ASSERT_EQ(f.sent().size(), 1);
    const QVector<RecordedItem> items = f.sent()[0].items;
    // The refused font must not cost an item: the count is the same as with the barcode font, and
    // item 10 is still the barcode text.
    ASSERT_EQ(items.size(), 17);
    EXPECT_EQ(items[10].text, QStringLiteral("*IR1*"));
    EXPECT_EQ(items[10].font.family, QStringLiteral("Arial"));
    EXPECT_EQ(items[11].font, items[0].font);  // the text font and size again
}

TEST(OfficialReceipt, MissingSettingsPrintAtTheFeedOffsetsAlone)
{
    ReceiptFixture f;
    fillTab(f.w());
    // The removal has to succeed, otherwise the test would run with the settings still in place.
    ASSERT_TRUE(QFile::remove(f.folder.file(QStringLiteral("SetIrat2.dat"))));
    f.w().PrintFekvoIrat();
    ASSERT_EQ(f.sent().size(), 1);
    const RecordedItem first = f.sent()[0].items[0];
    EXPECT_EQ(first.text, QStringLiteral("Kiss Anna"));
    // With no set positions the first line lands on the Fekvő shift itself, (20, -3).
    EXPECT_NEAR(first.x, 20, ItemTolerance);
    EXPECT_NEAR(first.y, -3, ItemTolerance);
    // Printing has created the missing settings file again.
    EXPECT_TRUE(f.exists(QStringLiteral("SetIrat2.dat")));
}

// --- Batches -------------------------------------------------------------------------------------

TEST(OfficialReceipt, BatchPrintsAPagePerSelectedPayerInListOrder)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        ReceiptFixture f;
        fillTab(f.w());  // the addressee and document boxes of the tab are not read
        // Descending order puts Nagy before Kiss, while the selection below names Kiss first. The
        // page order therefore shows that the list decides and not the order of selecting.
        f.sortByNameDescending();
        f.select({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla")});
        allo ? f.w().PrintCsAlloIrat() : f.w().PrintCsFekvoIrat();

        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        EXPECT_EQ(document.printer, ChosenPrinter);
        ASSERT_EQ(document.pages.size(), 2);
        expectSheet(document, allo);
        const Feed& feed = allo ? Allo : Fekvo;
        const QStringList common{QStringLiteral("5 nap"), QStringLiteral("Pécs 1"), QStringLiteral("RB123")};
        // A batch prints the plain document number as the barcode, here "IR/2", and not the label
        // text of the tab. This record has no enclosure, and its empty entry keeps the later texts
        // in their places.
        expectItems(document.itemsOnPage(1),
                    receiptItems(feed, {{QStringLiteral("Nagy Béla"), QStringLiteral("Budapest"),
                                         QStringLiteral("Ó utca 2."), QStringLiteral("1011")},
                                        BatchReturnAddress,
                                        BatchSender,
                                        QStringLiteral("IR/2"),
                                        QStringList{QStringLiteral("IR/2"), QStringLiteral("Végzés"), QString()} +
                                            common}));
        expectItems(document.itemsOnPage(2),
                    receiptItems(feed, {{QStringLiteral("Kiss Anna"), QStringLiteral("Győr"),
                                         QStringLiteral("Fő utca 1."), QStringLiteral("9021")},
                                        BatchReturnAddress,
                                        BatchSender,
                                        QStringLiteral("IR/1"),
                                        QStringList{QStringLiteral("IR/1"), QStringLiteral("Határozat"),
                                                    QStringLiteral("1 db")} +
                                            common}));
        // The shared record still holds the last one printed, which is Kiss on page 2.
        EXPECT_EQ(kozos().AktKozl3sor.IratSzama.trimmed(), QStringLiteral("IR/1"));
        EXPECT_EQ(f.list().count(), 3);  // the remove-printed switch is off
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        EXPECT_FALSE(f.printer->documentOpen());
    }
}

TEST(OfficialReceipt, RemovePrintedTakesTheSelectedRowsOutOfTheViewOnly)
{
    struct Case {
        const char* what;
        Tick printDel;
        QStringList selected;
        int pages;
        QStringList rowsLeft;
        QString caption;
    };
    const QString kiss = QStringLiteral("Kiss Anna");
    const QString nagy = QStringLiteral("Nagy Béla");
    const QString muller = QStringLiteral("Müller Hans");
    // With the switch on, the selected rows go and the caption is cleared, even when nothing was
    // selected. With it off, both rows and caption stay as they were.
    const std::vector<Case> cases = {
        {"switch on", 1, {kiss, nagy}, 2, {muller}, QString()},
        {"switch off", 0, {kiss, nagy}, 2, {nagy, muller, kiss}, QStringLiteral("2")},
        {"switch on, nothing selected", 1, {}, 0, {nagy, muller, kiss}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptFixture f([&](Beallitas& s, TertiBeallitas&, IratBeallitas&) { s.PrintDel = c.printDel; });
        fillBatchTexts(f.w());
        f.sortByNameDescending();
        f.select(c.selected);
        // The caption is preset in every case, so an empty one afterwards proves that it was
        // cleared.
        f.w().setText(QStringLiteral("lbKijelolve"), QStringLiteral("2"));
        // Both data files are read before printing and compared byte for byte afterwards, which
        // shows that removing rows changes the list and not the stored records.
        const QByteArray nevek = f.bytes(QStringLiteral("nevek1.dat"));
        const QByteArray kozl3sor = f.bytes(QStringLiteral("kozl3sor.dat"));
        f.w().PrintCsFekvoIrat();

        // An empty selection must not send even an empty document, so the first document is looked
        // at only when pages are expected.
        EXPECT_EQ(f.sent().size(), c.pages ? 1 : 0);
        if (c.pages) {
            EXPECT_EQ(f.sent()[0].pages.size(), c.pages);
        }
        QStringList rows;
        for (int row = 0; row < f.list().count(); ++row)
            rows.append(f.list().text(row, 0));
        EXPECT_EQ(rows, c.rowsLeft);
        EXPECT_EQ(f.w().text(QStringLiteral("lbKijelolve")), c.caption);
        EXPECT_EQ(f.bytes(QStringLiteral("nevek1.dat")), nevek);
        EXPECT_EQ(f.bytes(QStringLiteral("kozl3sor.dat")), kozl3sor);
    }
}

TEST(OfficialReceipt, BatchPrintsAForeignAddressWithItsStreet)
{
    ReceiptFixture f;
    fillBatchTexts(f.w());
    setSwitches(f.w(), false, false, false);
    f.select({QStringLiteral("Müller Hans")});
    f.w().PrintCsAlloIrat();
    ASSERT_EQ(f.sent().size(), 1);
    // A foreign address fills the same four lines differently: street with town stands second and
    // the country third. The fourth, which holds the postcode of a domestic address, stays as an
    // empty item.
    EXPECT_EQ(f.sent()[0].texts().mid(0, 4),
              (QStringList{QStringLiteral("Müller Hans"), QStringLiteral("Hauptstraße 5, 80331 München"),
                           QStringLiteral("Németország"), QString()}));
}

TEST(OfficialReceipt, BatchLeavesOutARecordItCannotReadAndSaysSo)
{
    for (const Routine routine : {&FrmLorvanta::PrintCsAlloIrat, &FrmLorvanta::PrintCsFekvoIrat}) {
        ReceiptFixture f([](Beallitas& s, TertiBeallitas&, IratBeallitas&) { s.PrintDel = 1; });
        fillBatchTexts(f.w());
        f.select({QStringLiteral("Kiss Anna"), QStringLiteral("Nagy Béla"), QStringLiteral("Müller Hans")});
        // Column 2 leads to the record of a row. The 0 makes this one unreadable while its name
        // and selection stay, so the batch has to skip it in the middle of its work.
        f.list().setText(f.rowOf(QStringLiteral("Kiss Anna")), 2, QStringLiteral("0"));
        (f.w().*routine)();

        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), 2);
        EXPECT_EQ(document.itemsOnPage(1)[0].text, QStringLiteral("Nagy Béla"));
        EXPECT_EQ(document.itemsOnPage(2)[0].text, QStringLiteral("Müller Hans"));
        // The two readable records still print, and a single message names the one left out.
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, receipts::unreadRecordsText({QStringLiteral("0")}));
        // All three selected rows leave the list, including the one that was not printed.
        EXPECT_EQ(f.list().count(), 0);
    }
}

TEST(OfficialReceipt, AChosenPrinterThatIsNotInstalledPrintsNothingAndIsTold)
{
    for (const auto routine : {&FrmLorvanta::PrintAlloIrat, &FrmLorvanta::PrintFekvoIrat, &FrmLorvanta::PrintCsAlloIrat,
                               &FrmLorvanta::PrintCsFekvoIrat}) {
        // The printer is chosen in the settings before the form is used; the same index 3 has to
        // appear in the message checked below.
        ReceiptFixture f([](Beallitas& s, TertiBeallitas&, IratBeallitas&) { s.NyomtatoIndex = 3; });
        fillTab(f.w());
        // The batch routines need a selected row here, because with an empty selection they print
        // nothing anyway and the check would prove little.
        f.select({QStringLiteral("Kiss Anna")});
        (f.w().*routine)();
        EXPECT_TRUE(f.backend->documents().isEmpty());  // not on the printer that was current either
        expectErrorNumberMessage(f.dialogs, printfailure::listedPrinterNotInstalled(3), MsgIcon::Exclamation);
    }
}
