/*
 * Prints batches of slips from the main window into a recording printer backend and compares the
 * recorded pages with positions worked out from the settings. A test writes settings and payers,
 * shows rows with some selected, starts one of the two feeds and then reads the sent document and
 * the scripted dialogs. The two feeds, "Álló" and "Fekvő", share most expectations but differ in
 * page offset, small shifts, printer dialog and handling of a zero amount. Many checks pick texts
 * by index, so they depend on the order in which a slip's items are printed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "batch_support.h"
#include "common/printer/printerbackend.h"
#include "print/printframe.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

// The blanks around most fields show that they are trimmed before printing, and the town "Győr "
// has to come out as "GYŐR".
const TestPayer Kiss{QStringLiteral("  Kiss Anna "), QStringLiteral("Győr "), QStringLiteral(" Fő utca 1."),
                     QStringLiteral("9021"), 1500, QStringLiteral(" AZ-1 "), QStringLiteral("2026.12.31"),
                     QStringLiteral(" első számla ")};
// 9999999 is the largest amount that prints; the tests further down use 10000000 as the first one
// refused.
const TestPayer Nagy{QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"), QStringLiteral("Kert u. 2."),
                     QStringLiteral("7621"), 9999999, QStringLiteral("AZ-2"), QStringLiteral("2027.01.15"),
                     QStringLiteral("második")};

// The change runs after the presets, so a test can override any of them. Without an argument the
// std::function is empty and is skipped.
Beallitas batchSettings(const std::function<void(Beallitas&)>& change = {})
{
    Beallitas s = slipSettings();
    s.FizHatSzoveg = QStringLiteral("Fiz. hat.:");
    s.FizHatBeolvas = FlagYes;
    // Moves the "Álló" feed alone: its left offset of 78 becomes 73, while "Fekvő" stays at 0.
    s.Vkorrekcio = -5;
    if (change)
        change(s);
    return s;
}

// Must run before printing, because these texts are taken from the window. The second notice line
// and the second payment title are not set here, since the payer's own text fills both.
void fillScreen(FrmLorvanta& w)
{
    // The blank at the end is expected on the paper as well: this text is not trimmed, unlike the
    // payer's fields.
    w.setText(QStringLiteral("Kozlemeny1"), QStringLiteral("Közös közlemény "));
    w.setText(QStringLiteral("Kozlemeny2"), QStringLiteral("utolsó sor"));
    w.setText(QStringLiteral("txtJogcim1"), QStringLiteral("Jogcím 1"));
    w.setText(QStringLiteral("txtJogcim2"), QStringLiteral("Jogcím 3"));
    // With 0 the third payment title is the one typed above; with 1 the payer's identifier takes
    // its place.
    w.setValue(QStringLiteral("chkBefAzonMasolasa"), 0);
}

// The amount in words as split over two lines. line2 stays empty when all of it fits on the first,
// as with "*Egyezer-ötszáz*".
struct SlipWords {
    QString line1, line2;
};

// Every item of one payer's slip with batchSettings() and fillScreen().
std::vector<ExpectedItem> expectedSlip(bool allo, const QString& figures, const SlipWords& words, const QString& name,
                                       const QString& town, const QString& street, const QString& postcode,
                                       const QString& identifier, const QString& third, const QString& deadline)
{
    // The offsets belong to "Álló" alone and k() adds its small shifts the same way. The first
    // figures thus stand at x = 73 + 10 + 10 = 93 and y = 48 + 20 + 1 = 69 there, but at 10 and 20
    // in "Fekvő".
    const double x0 = allo ? 78 - 5 : 0;
    const double y0 = allo ? 48 : 0;
    const auto k = [&](int alloConstant) { return allo ? alloConstant : 0; };
    const double h = lineHeight(10);
    const QString fig = QStringLiteral("Courier New");
    const QString txt = QStringLiteral("Arial");
    std::vector<ExpectedItem> items;
    // Without figures both items are missing altogether, not printed as empty text, so everything
    // after them moves up by two places.
    if (!figures.isEmpty()) {
        items.push_back({figures, x0 + 10 + k(10), y0 + 20 + k(1), fig, 12});
        items.push_back({figures, x0 + 120 + k(10), y0 + 20 + k(1), fig, 12});
    }
    // Twelve items in print order. With the two figures before them they take places 2 to 13,
    // which puts the first name at index 14, where later tests look for it.
    const std::vector<ExpectedItem> rest = {
        {QStringLiteral("Közös közlemény "), x0 + 15.5 + k(10), y0 + 60 + k(2), txt, 10},
        {third, x0 + 15.5 + k(10), y0 + 60 + k(2) + h, txt, 10},
        {QStringLiteral("utolsó sor"), x0 + 15.5 + k(10), y0 + 60 + k(2) + 2 * h, txt, 10},
        {words.line1, x0 + 5 + k(8), y0 + 30 + k(2), txt, 10},
        {words.line2, x0 + 5 + k(8), y0 + 36 + k(1), txt, 10},
        {words.line1, x0 + 110 + k(7), y0 + 30 + k(2), txt, 10},
        {words.line2, x0 + 110 + k(7), y0 + 36 + k(1), txt, 10},
        {identifier, x0 + 130 + k(7), y0 + 10, fig, 12},
        {QStringLiteral("Jogcím 1"), x0 + 100 + k(7), y0 + 45, txt, 10},
        {third, x0 + 100 + k(7), y0 + 45 + h, txt, 10},
        {QStringLiteral("Jogcím 3"), x0 + 100 + k(7), y0 + 45 + 2 * h, txt, 10},
        {QStringLiteral("Fiz. hat.: ") + deadline, x0 + 100 + k(7), y0 + 45 + 3 * h, txt, 10},
    };
    items.insert(items.end(), rest.begin(), rest.end());
    // The address is printed twice, at the two x positions of the settings, with four items for
    // each copy.
    for (const double copyX : {3.0, 150.0}) {
        const double x = x0 + copyX + k(5);
        const double nameY = y0 + 75 + (allo ? 4 : 3);
        items.push_back({name, x, nameY, txt, 10});
        items.push_back({town, x, nameY + h, txt, 10});
        items.push_back({street, x, nameY + 2 * h, txt, 10});
        // The postcode has a height of its own and does not follow the lines above it, so a change
        // of line height leaves it in place.
        items.push_back({postcode, x, y0 + 95, txt, 10});
    }
    return items;
}

// Both calls return nothing, so the conditional serves as a statement that picks the feed.
void printBatch(FrmLorvanta& w, bool allo) { allo ? w.PrintCsAlloCsekk() : w.PrintCsFekvoCsekk(); }

const char* feedName(bool allo) { return allo ? "Álló" : "Fekvő"; }

}  // namespace

// Compares complete pages for both feeds, including the sheet size, and then checks what the batch
// leaves behind in the shared state and on the window.
TEST(SlipBatch, PrintsEachSelectedPayerOnAPageOfItsOwnInListOrder)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        BatchFixture f(batchSettings());
        writePayers({Kiss, Nagy, Kiss});
        fillScreen(f.w());
        // The first list gives the rows in order and the second the selected records, so page 1 is
        // record 2 and page 2 is record 1. Record 3 repeats the payer of record 1, so a stray slip
        // would show in the page count.
        f.showRows({2, 3, 1}, {2, 1});  // the payer of record 3 is not selected
        printBatch(f.w(), allo);

        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), 2);  // no empty sheet after the last payer
        for (const PageSetup& page : document.pages) {
            if (allo) {
                // The upright A4 sheet in twips set at the start, turned.
                EXPECT_EQ(page.orientation, OrientationCode::Landscape);
                // 16790 twips are about 296.16 mm and 11910 about 210.08 mm. The longer side is
                // the width because the sheet is turned.
                EXPECT_NEAR(page.sizeMm.width(), 16790 / 1440.0 * 25.4, 1e-3);
                EXPECT_NEAR(page.sizeMm.height(), 11910 / 1440.0 * 25.4, 1e-3);
            } else {
                EXPECT_EQ(page.orientation, OrientationCode::Portrait);
                EXPECT_NEAR(page.sizeMm.width(), 210, 1e-4);
                EXPECT_NEAR(page.sizeMm.height(), 105, 1e-4);
            }
        }
        // The words of 9999999 are too long for one line and break after a hyphen; the closing
        // star moves to the second line. The postcode is padded to six characters.
        expectItems(document.itemsOnPage(1),
                    expectedSlip(allo, QStringLiteral("***9999999***"),
                                 {QStringLiteral("*Kilencmilliókilencszázkilencvenkilencezer-"),
                                  QStringLiteral("kilencszázkilencvenkilenc*")},
                                 QStringLiteral("Nagy Béla"), QStringLiteral("PÉCS"), QStringLiteral("Kert u. 2."),
                                 QStringLiteral("7621  "), QStringLiteral("AZ-2"), QStringLiteral("második"),
                                 QStringLiteral("2027.01.15")));
        expectItems(document.itemsOnPage(2),
                    expectedSlip(allo, QStringLiteral("***1500***"), {QStringLiteral("*Egyezer-ötszáz*"), QString()},
                                 QStringLiteral("Kiss Anna"), QStringLiteral("GYŐR"), QStringLiteral("Fő utca 1."),
                                 QStringLiteral("9021  "), QStringLiteral("AZ-1"), QStringLiteral("első számla"),
                                 QStringLiteral("2026.12.31")));
        // The dialog comes once for the whole "Álló" batch, although two pages are printed.
        EXPECT_EQ(f.dialogs.printerDialogCount(), allo ? 1 : 0);
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        EXPECT_FALSE(f.printer->documentOpen());
        // The last payer stays in Kozos with its capitalised words.
        EXPECT_EQ(kozos().AktNevek.Nev.trimmed(), QStringLiteral("Kiss Anna"));
        // Just the thousands part of 1500 is kept in this field, with its hyphen; "ötszáz" is not
        // part of it.
        EXPECT_EQ(kozos().AzazEzres, QStringLiteral("Egyezer-"));
        // Only the "Fekvő" batch shows each payer's amount on the tab.
        EXPECT_EQ(f.w().text(QStringLiteral("lbOsszeg")), allo ? QString() : QStringLiteral("1500"));
    }
}

// Checks how the amount is worded and split, with one payer on each slip. The feed matters for 0
// alone: "Álló" leaves out figures and words, while "Fekvő" prints "***0***" and two stars.
TEST(SlipBatch, WordsOfEachAmountAreLaidOutPerRecord)
{
    struct Case {
        const char* what;
        qint32 amount;
        qint16 textPoints;
        bool allo;
        QString figures;  // "" = no figures
        QString line1, line2;
    };
    // In the 777 case the 20 point text is too wide to follow the opening star, so the star stays
    // alone on the first line and the word goes to the second.
    const std::vector<Case> cases = {
        {"no amount, Álló: neither figures nor words", 0, 10, true, {}, {}, {}},
        {"no amount, Fekvő: the figure 0 and the two stars", 0, 10, false, QStringLiteral("***0***"),
         QStringLiteral("**"), {}},
        {"below 1000 keeps its small letter", 500, 10, true, QStringLiteral("***500***"), QStringLiteral("*ötszáz*"), {}},
        {"below 1000 and wide: a lone star first", 777, 20, false, QStringLiteral("***777***"), QStringLiteral("*"),
         QStringLiteral("hétszázhetvenhét*")},
        {"upper part capitalised", 100001, 10, true, QStringLiteral("***100001***"),
         QStringLiteral("*Egyszázezeregy*"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // textPoints replaces the size of the text font, which decides where the words break; the
        // figures keep the other font.
        BatchFixture f(batchSettings([&](Beallitas& s) { s.BetuMeret2 = c.textPoints; }));
        TestPayer payer = Kiss;
        payer.amount = c.amount;
        writePayers({payer});
        f.showRows({1}, {1});
        printBatch(f.w(), c.allo);
        const QStringList texts = pageTexts(f.onlySentDocument(), 1);
        // The three notice lines come before the words, and the two figures before those, so the
        // words start at index 3 or 5. fillScreen() is not called here, yet the notice lines still
        // take their places.
        const int words = c.figures.isEmpty() ? 3 : 5;
        if (c.figures.isEmpty())
            EXPECT_FALSE(texts[0].startsWith(QStringLiteral("***")));
        else
            EXPECT_EQ(texts.mid(0, 2), (QStringList{c.figures, c.figures}));
        // The pair of lines is expected twice, once for each of its two x positions.
        EXPECT_EQ(texts.mid(words, 4), (QStringList{c.line1, c.line2, c.line1, c.line2}));
    }
}

// With automatic printing on, only the automatic import prints every row.
TEST(SlipBatch, AutomaticPrintingTakesEveryRowOnlyAfterAnImport)
{
    // The members of FrmLorvanta fit the std::function directly and take the window as their
    // argument.
    struct Case {
        const char* what;
        Tick autoPrint;
        std::function<void(FrmLorvanta&)> print;
        QStringList names;
    };
    const QString kiss = QStringLiteral("Kiss Anna");
    const QString nagy = QStringLiteral("Nagy Béla");
    // Record 2 is the selected one. Kiss is printed as well when both conditions hold: automatic
    // printing is on and the batch follows an import. Either one alone leaves the selection in
    // force.
    const std::vector<Case> cases = {
        {"button, Álló", 1, &FrmLorvanta::PrintCsAlloCsekk, {nagy}},
        {"button, Fekvő", 1, &FrmLorvanta::PrintCsFekvoCsekk, {nagy}},
        {"after an import", 1, &FrmLorvanta::PrintCsAlloCsekkAfterImport, {kiss, nagy}},
        {"after an import, automatic printing off", 0, &FrmLorvanta::PrintCsAlloCsekkAfterImport, {nagy}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchFixture f(batchSettings([&](Beallitas& s) { s.AutoPrint = c.autoPrint; }));
        writePayers({Kiss, Nagy});
        f.showRows({1, 2}, {2});
        c.print(f.w());
        const RecordedDocument document = f.onlySentDocument();
        ASSERT_EQ(document.pages.size(), c.names.size());
        // Pages count from 1 and the names from 0. The check also covers the order, as Kiss has to
        // be on the first page.
        for (int page = 1; page <= c.names.size(); ++page) {
            const QStringList texts = pageTexts(document, page);
            EXPECT_TRUE(texts.contains(c.names[page - 1])) << texts.join(u'|').toStdString();
        }
    }
}

// Switching the name off does not remove its item: a single blank is printed in its place, and the
// town and street follow from there.
TEST(SlipBatch, WithoutTheNameABlankStandsWhereThePrintPositionIs)
{
    const double h = lineHeight(10);
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        BatchFixture f(batchSettings([](Beallitas& s) { s.Nyomtatando[2] = 0; }));
        writePayers({Kiss});
        f.showRows({1}, {1});
        printBatch(f.w(), allo);
        const QVector<RecordedItem> items = f.onlySentDocument().itemsOnPage(1);
        // 2 figures, 3 notice lines, 4 lines of words, 1 identifier, 4 payment titles and 2 times
        // 4 address items make 22, the same number as with the name.
        ASSERT_EQ(items.size(), 22);
        // After the fourth payment-title line, also in the "Álló" feed (unlike the single slip).
        const double y0 = allo ? 48 : 0;
        // The blank sets no height of its own, so it lands one line below the fourth title, at 45
        // + 4h, and the town another line down at 45 + 5h.
        EXPECT_EQ(items[14].text, QStringLiteral(" "));
        EXPECT_NEAR(items[14].y, y0 + 45 + 4 * h, 1e-4);
        EXPECT_EQ(items[15].text, QStringLiteral("GYŐR"));
        EXPECT_NEAR(items[15].y, y0 + 45 + 5 * h, 1e-4);
        EXPECT_NEAR(items[17].y, y0 + 95, 1e-4);  // the postcode at its own height
    }
}

TEST(SlipBatch, IdentifierAsPaymentTitleAndNoDeadlineFromTheRecord)
{
    // With this switch off the last title line is empty: neither the deadline of the record nor
    // the text in front of it is printed.
    BatchFixture f(batchSettings([](Beallitas& s) { s.FizHatBeolvas = 0; }));
    writePayers({Kiss});
    fillScreen(f.w());
    // Has to follow fillScreen(), which sets the same box to 0.
    f.w().setValue(QStringLiteral("chkBefAzonMasolasa"), 1);
    f.showRows({1}, {1});
    f.w().PrintCsAlloCsekk();
    const QStringList texts = pageTexts(f.onlySentDocument(), 1);
    // Two figures, three notice lines, four lines of words and the identifier come first, so the
    // titles start at index 10.
    EXPECT_EQ(texts.mid(10, 4), (QStringList{QStringLiteral("Jogcím 1"), QStringLiteral("első számla"),
                                              QStringLiteral("AZ-1"), QString()}));
}

// A foreign address keeps its street (Nev2) before the country.
TEST(SlipBatch, AForeignAddressPrintsItsStreet)
{
    BatchFixture f(batchSettings());
    TestPayer foreign = Kiss;
    // In a foreign record the street is in name2, the town field also carries the postal code, and
    // the street field holds the country.
    foreign.name2 = QStringLiteral(" Hauptstraße 5 ");
    foreign.town = QStringLiteral("1010 Wien");
    foreign.street = QStringLiteral("Ausztria");
    foreign.postcode = QStringLiteral(" ");
    foreign.foreign = true;
    // A domestic payer with a second name is the counterpart: that name must not end up in front
    // of the street.
    TestPayer domestic = Kiss;
    domestic.name2 = QStringLiteral("Kiss Anna cég");
    writePayers({foreign, domestic});
    f.showRows({1, 2}, {1, 2});
    f.w().PrintCsFekvoCsekk();
    const RecordedDocument document = f.onlySentDocument();
    // Index 14 is the name, so 15 to 17 are town, street and postcode. The blank foreign postcode
    // prints as six blanks.
    EXPECT_EQ(pageTexts(document, 1).mid(15, 3),
              (QStringList{QStringLiteral("1010 WIEN"), QStringLiteral("Hauptstraße 5, Ausztria"), QStringLiteral("      ")}));
    EXPECT_EQ(pageTexts(document, 2).mid(15, 2), (QStringList{QStringLiteral("GYŐR"), QStringLiteral("Fő utca 1.")}));
}

// A record that cannot be read, or whose amount its words cannot say, is left out with a message; the
// others print and none carries another payer's data.
TEST(SlipBatch, PayersThatCannotBePrintedAreLeftOutWithAMessage)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        BatchFixture f(batchSettings());
        TestPayer negative = Nagy;
        negative.amount = -3;
        TestPayer tooLarge = Nagy;
        tooLarge.name = QStringLiteral("Nagy Csaba");
        tooLarge.amount = 10'000'000;
        // The database holds records 1 to 4, so 7 and 0 in the rows below cannot be read, while 2
        // and 3 can be read but have amounts out of range. Record 4 is valid but is not among the
        // rows.
        writePayers({Kiss, negative, tooLarge, Kiss});
        f.showRows({1, 7, 2, 0, 3}, {1, 7, 2, 0, 3});
        printBatch(f.w(), allo);

        const RecordedDocument document = f.onlySentDocument();
        // Record 1 is the one payer left to print; the skipped rows do not leave empty pages.
        ASSERT_EQ(document.pages.size(), 1);
        EXPECT_TRUE(pageTexts(document, 1).contains(QStringLiteral("Kiss Anna")));
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        const MessageCall& shown = f.dialogs.messages()[0];
        // One message lists all skipped rows in list order, not by record number. A record that
        // cannot be read is named by its number alone, and the refused amounts appear without
        // dots, unlike the limits.
        EXPECT_EQ(shown.text, QStringLiteral("Az alábbi tételek kimaradtak a nyomtatásból:\r\n"
                                             "7. rekord: az adatai nem olvashatók.\r\n"
                                             "2. rekord, Nagy Béla: az összeg (-3 Ft) csak 0 és 9.999.999 Ft között "
                                             "nyomtatható.\r\n"
                                             "0. rekord: az adatai nem olvashatók.\r\n"
                                             "3. rekord, Nagy Csaba: az összeg (10000000 Ft) csak 0 és 9.999.999 Ft "
                                             "között nyomtatható."));
        EXPECT_EQ(shown.title, QStringLiteral("Figyelem!"));
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
        EXPECT_FALSE(f.printer->documentOpen());  // the message comes after the document
    }
}

TEST(SlipBatch, ALongListOfLeftOutPayersIsCut)
{
    BatchFixture f(batchSettings());
    TestPayer tooLarge = Kiss;
    tooLarge.amount = 10'000'000;
    QList<qint32> records;
    for (qint32 record = 1; record <= 12; ++record) {
        // Each call adds one payer to those already there, so the loop ends with records 1 to 12,
        // all with an amount just above the limit.
        writePayers({tooLarge});
        records.append(record);
    }
    f.showRows(records, records);
    f.w().PrintCsFekvoCsekk();
    EXPECT_TRUE(f.backend->sentDocuments().isEmpty());  // no page, nothing sent
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const QStringList lines = f.dialogs.messages()[0].text.split(QStringLiteral("\r\n"));
    // The heading, ten payers and a closing line make 12. Index 10 is therefore the tenth payer,
    // and the last line counts the remaining 12 - 10 = 2.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("10. rekord, Kiss Anna:")));
    EXPECT_EQ(lines[11], QStringLiteral("... és további 2 tétel."));
}

TEST(SlipBatch, ALeftOutPayersNameIsShownAsItStands)
{
    printframe::SkippedPayers skipped;
    // The name contains %3 and %4, which QString::arg() would take for placeholders if values were
    // filled in one after another. The text has to keep them as they are.
    skipped.amountOutOfRange(3, QStringLiteral("Kovács %4 és %3 Kft."), 10'000'000);
    EXPECT_EQ(skipped.messageText(), QStringLiteral("Az alábbi tételek kimaradtak a nyomtatásból:\r\n"
                                                    "3. rekord, Kovács %4 és %3 Kft.: az összeg (10000000 Ft) csak 0 "
                                                    "és 9.999.999 Ft között nyomtatható."));
}

TEST(SlipBatch, PrinterChoiceAndThePrinterDialog)
{
    // The chosen printer of the settings, then the one chosen in the dialog, which stays the default.
    BatchFixture f(batchSettings([](Beallitas& s) {
        // With the default printer switched off, the index chooses from the list. It counts from
        // 0, so 1 is "Teszt nyomtató 2".
        s.AlapNyomtato = 0;
        s.NyomtatoIndex = 1;
    }));
    writePayers({Kiss});
    f.showRows({1}, {1});
    // Turned off beforehand so that the check after the batch would notice it being switched on
    // again.
    f.printer->setTrackDefault(false);
    f.w().PrintCsFekvoCsekk();
    EXPECT_EQ(f.onlySentDocument().printer, QStringLiteral("Teszt nyomtató 2"));
    EXPECT_FALSE(f.printer->trackDefault());  // the batch leaves tracking alone

    // onlySentDocument() is used again below, so the document of the first batch has to go first.
    f.backend->clearDocuments();
    writeSettings(batchSettings());
    f.dialogs.queuePrinterOk(QStringLiteral("Teszt nyomtató 3"));
    f.w().PrintCsAlloCsekk();
    EXPECT_EQ(f.onlySentDocument().printer, QStringLiteral("Teszt nyomtató 3"));
    EXPECT_EQ(f.printer->defaultPrinter(), QStringLiteral("Teszt nyomtató 3"));

    // No row taken: the dialog still comes, and no page is sent.
    f.backend->clearDocuments();
    // The row is shown but not selected. The dialog count of 2 includes the "Álló" batch before
    // this one; the "Fekvő" batch added none.
    f.showRows({1}, {});
    f.w().PrintCsAlloCsekk();
    EXPECT_EQ(f.dialogs.printerDialogCount(), 2);
    EXPECT_TRUE(f.backend->sentDocuments().isEmpty());
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

// Each case breaks one thing after a normal setup and expects a cancelled print with the matching
// error number. The same window then has to print a full batch.
TEST(SlipBatch, AFailureCancelsTheWholeBatchAndTellsItsNumber)
{
    struct Case {
        const char* what;
        std::function<void(BatchFixture&)> arrange;
        AppError number;
    };
    // Most cases run in both feeds. The settings are rewritten while the window is already open,
    // which works because the batch takes them up when it starts.
    const std::vector<Case> cases = {
        {"printer dialog cancelled", [](BatchFixture& f) { f.dialogs.queuePrinterCancel(); },
         AppError(ErrorNumber::DialogCancelled)},
        {"record number that is no number", [](BatchFixture& f) { f.list().setText(1, 2, QStringLiteral("x")); },
         AppError(ErrorNumber::TypeMismatch)},
        {"more rows than the database has room for", [](BatchFixture& f) { f.showRows({1, 2, 1, 2}, {1, 2}); },
         AppError(ErrorNumber::SubscriptOutOfRange)},
        {"printer position beyond the installed printers",
         [](BatchFixture&) {
             writeSettings(batchSettings([](Beallitas& s) {
                 s.AlapNyomtato = 0;
                 s.NyomtatoIndex = 3;
             }));
         },
         printfailure::listedPrinterNotInstalled(3)},
        {"correction beyond 16 bits", [](BatchFixture&) { writeSettings(batchSettings([](Beallitas& s) { s.Vkorrekcio = 32690; })); },
         AppError(ErrorNumber::Overflow)},
        {"font the printer refuses",
         [](BatchFixture& f) { f.backend->refuseFont(QStringLiteral("Courier New")); },
         AppError(ErrorNumber::InvalidPropertyValue)},
    };
    for (const Case& c : cases) {
        for (const bool allo : {true, false}) {
            if (c.number.number() == ErrorNumber::DialogCancelled && !allo)
                continue;  // the "Fekvő" batch shows no dialog
            // The offset is 78 plus the correction, and 78 + 32690 = 32768 is one more than a
            // 16-bit value can hold.
            if (c.number.number() == ErrorNumber::Overflow && !allo)
                continue;  // the "Fekvő" feed has no page offset
            SCOPED_TRACE(std::string(c.what) + " " + feedName(allo));
            BatchFixture f(batchSettings());
            writePayers({Kiss, Nagy});
            f.showRows({1, 2}, {1, 2});
            // Comes last before printing, because some cases replace the rows or the settings
            // written above.
            c.arrange(f);
            printBatch(f.w(), allo);
            expectCancelledPrint(f);
            ASSERT_NO_FATAL_FAILURE(expectErrorNumberMessage(f.dialogs, c.number, MsgIcon::Exclamation));

            // The next batch opens the files again and prints.
            f.dialogs.clearCalls();
            // Undoes what arrange() may have changed: the refused font here, then the settings and
            // the rows. Messages of the failed batch are dropped as well.
            f.backend->clearRefusals();
            writeSettings(batchSettings());
            f.showRows({1, 2}, {1, 2});
            printBatch(f.w(), allo);
            // The sent documents are not cleared after the failure, so a page sent by the failed
            // batch would also be noticed here.
            EXPECT_EQ(f.onlySentDocument().pages.size(), 2);
        }
    }
}

// nevek1.dat a link to a file that does not exist (elsewhere), as a sync client or a moved share leaves it: the batch
// fails with 75 naming it and where it points, and nothing is made there. The file put back, the next batch prints.
TEST(SlipBatch, PayersThatAreALinkToNothingFailTheBatchNamingItAndMakeNoFile)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(feedName(allo));
        BatchFixture f(batchSettings());
        writePayers({Kiss, Nagy});
        f.showRows({1, 2}, {1, 2});
        QTemporaryDir elsewhere;
        // The folder exists and is empty. Opening the link in a mode that creates files could
        // therefore succeed, and the new file would show up in the check below.
        const QString missing = QDir(elsewhere.path()).filePath(QStringLiteral("nevek1.dat"));
        const QString payers = programFile(QStringLiteral("nevek1.dat"));
        const QString aside = programFile(QStringLiteral("nevek1.dat.el"));
        // The real file is moved aside rather than deleted, as the second half of the test puts it
        // back under its old name.
        ASSERT_TRUE(QFile::rename(payers, aside));
        ASSERT_TRUE(QFile::link(missing, payers));
        printBatch(f.w(), allo);
        expectCancelledPrint(f);
        // The message has to give both paths, first the link in the program's folder and then the
        // place it points to.
        ASSERT_NO_FATAL_FAILURE(expectErrorNumberMessage(
            f.dialogs,
            AppError(ErrorNumber::PathFileAccess,
                     QStringLiteral("A fájl helyén egy nem létező fájlra mutató hivatkozás van (%1 → %2)").arg(payers, missing)),
            MsgIcon::Exclamation));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

        // Removes the link itself. It has to go first, because QFile::rename() does not overwrite
        // an existing name.
        ASSERT_TRUE(QFile::remove(payers));
        ASSERT_TRUE(QFile::rename(aside, payers));
        f.dialogs.clearCalls();
        printBatch(f.w(), allo);
        // The same window prints both payers again without the rows being set anew.
        EXPECT_EQ(f.onlySentDocument().pages.size(), 2);
    }
}
