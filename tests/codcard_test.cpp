/*
 * Prints cards, one from the window's fields or one per selected payer, through a recording
 * printer backend and compares the recorded texts, positions, fonts and pages with lists worked
 * out by hand. CardFixture writes the settings and payers and opens the window; fillScreen then
 * gives the fields known values, and a test changes what it needs before it calls printSingle or
 * printBatch. The single card takes its texts from the fields, while the batch takes the payer
 * from the record and the recipient and the marks from the window. Expected positions are a base
 * position plus the Offsets of the routine that printed.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "formsettings.h"
#include "misc_support.h"
#include "print/printframe.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {



// Figures sets the amounts and the X marks, Texts every other line of the card; expectedFront and
// expectedBack compare the font name as well as the place.
const QString Figures = QStringLiteral("Courier New");
const QString Texts = QStringLiteral("Arial");

// Record 1 domestic, 2 without amount, 3 foreign below 1000, 4 with words on two lines.
std::vector<TestPayer> cardPayers()
{
    // A payer's record number is its place in this list counted from 1, so the tests find a payer
    // again with record - 1. Append new payers at the end: one put in between would shift the
    // numbers that the expected texts are keyed by.
    return {
        {QStringLiteral("Kiss Anna"), QStringLiteral("Győr"), QStringLiteral("Fő utca 1."), QStringLiteral("9021"), 1500},
        {QStringLiteral("Nagy Béla"), QStringLiteral("Budapest"), QStringLiteral("Duna sor 2."), QStringLiteral("1011"), 0},
        {.name = QStringLiteral("Szabó Cecília"), .town = QStringLiteral("1010 Wien"), .street = QStringLiteral("Ausztria"),
         .postcode = QStringLiteral(" "), .amount = 250, .name2 = QStringLiteral("Hauptstraße 5"), .foreign = true},
        {QStringLiteral("Tóth Dénes"), QStringLiteral("Pécs"), QStringLiteral("Király utca 9."), QStringLiteral("7621"),
         1234567},
    };
}

struct CardFixture : MiscWindowFixture {
    // The lambda goes to the base class's constructor, before this object exists, so it uses free
    // functions and the captured parameter, no members. It holds changeMain by reference and must
    // not be run after the constructor returns.
    explicit CardFixture(const std::function<void(Beallitas&)>& changeMain = {},
                         const std::vector<TestPayer>& payers = cardPayers())
        : MiscWindowFixture(payers, [&] {
              writeSettings(codCardSettings());
              writeSettings(codCardFonts());
              Beallitas main = slipSettings();
              // The default argument gives an empty std::function, and calling that would throw
              // std::bad_function_call.
              if (changeMain)
                  changeMain(main);
              writeSettings(main);
          })
    {
    }

    // The card's tab as the list click and the user leave it.
    void fillScreen()
    {
        // txNev decides whether there is a payer at all: blanks here make the single routines
        // refuse. The name on the card comes from txUNev.
        w().setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
        w().setText(QStringLiteral("txUosszeg"), QStringLiteral("1500"));
        // The blank at the end is deliberate: the front is expected to print the name with it,
        // which shows that the field is not trimmed.
        w().setText(QStringLiteral("txUNev"), QStringLiteral("Kiss Anna "));
        w().setText(QStringLiteral("txUCim"), QStringLiteral("9021   Győr, Fő utca 1."));
        // The words are set as finished text because the single card prints these two labels as
        // they stand, an empty second line included.
        w().setText(QStringLiteral("lbosszegBetuvel1"), QStringLiteral("*Egyezer-ötszáz*"));
        w().setText(QStringLiteral("lbosszegBetuvel2"), QString());
        setRecipient({QStringLiteral("Lorvanta Kft."), QStringLiteral("Budapest"), QStringLiteral("Duna sor 2."),
                      QStringLiteral("1011")});
        // The back has labels of its own, split differently from the front: the postcode stands
        // before the town here and once more alone on the last line, and the street has a line to
        // itself.
        w().setText(QStringLiteral("lbUNevHatul"), QStringLiteral("Kiss Anna"));
        w().setText(QStringLiteral("lbUHelysegHatul"), QStringLiteral("9021   Győr"));
        w().setText(QStringLiteral("lbUCimHatul"), QStringLiteral("Fő utca 1."));
        w().setText(QStringLiteral("lbUIrszamHatul"), QStringLiteral("9021"));
    }

    // Takes four lines in the order name, town, street, postcode; a shorter list would be read
    // past its end.
    void setRecipient(const QStringList& lines)
    {
        const char* const names[] = {"lbUNev", "lbUHelyseg", "lbUCim", "lbUIrszam"};
        for (int i = 0; i < 4; ++i)
            w().setText(QLatin1String(names[i]), lines[i]);
    }

    // The caption of this button chooses the side. fillScreen leaves it alone, so a test that does
    // not call showBack prints the front.
    void showBack() { w().setText(QStringLiteral("cmdUtanvetOdalCsere"), QStringLiteral("Első oldal")); }

    // Tests that leave this out get a page without marks, and those that pick texts by index rely
    // on it, because each mark moves the name and all that follows one place on.
    void marks(bool r, bool el)
    {
        w().setValue(QStringLiteral("chkUtanvetR"), r ? 1 : 0);
        w().setValue(QStringLiteral("chkUtanvetEL"), el ? 1 : 0);
    }

    void printSingle(bool allo) { allo ? w().PrintAlloULap() : w().PrintFekvoULap(); }
    void printBatch(bool allo) { allo ? w().PrintCsAlloUlap() : w().PrintCsFekvoUlap(); }
};

// The feed constants of one routine.
struct Offsets {
    // Millimetres added to the base positions, dx across and dy down. Both marks share markDx and
    // differ in height; the second line of the name and words blocks has no offset of its own, as
    // it follows one line height below the first.
    double amountDx, amountDy, markDx, rDy, elDy, nameDx, nameDy, wordsDx, wordsDy, recipientDx, recipientDy, backDx,
        backDy;
};

// Serves the single card and the batch alike; the "Fekvő" routines need a set each.
constexpr Offsets AlloOffsets{65, 0, 62, -1, 9, 67, -2, 63, -2, 64, -1, 64, -1};
// Differs from FekvoBatch in three values: the R mark is at -2 instead of -1, the ÉL mark at 6
// instead of 7, and the words start at 25 instead of 26.
constexpr Offsets FekvoSingle{26, -3, 24, -2, 6, 26, -4, 25, -4, 25, -3, 26, -3};
constexpr Offsets FekvoBatch{26, -3, 24, -1, 7, 26, -4, 26, -4, 25, -3, 26, -3};

struct FrontTexts {
    QString amount;
    QString name;
    QString address;
    QString words1;
    QString words2;
    QStringList recipient;
};

// Lists the items in the order they are printed: amount twice, marks, name, address, two word
// lines, four recipient lines. Without marks that makes 2 + 2 + 2 + 4 = 10 texts, with the name at
// index 2, the words at 4 and 5 and the recipient from 6.
std::vector<ExpectedItem> expectedFront(const Offsets& o, const FrontTexts& t, bool r, bool el)
{
    // Blocks of several lines step down by the line height of the 10 point font they are printed
    // in.
    const double h = lineHeight(10);
    std::vector<ExpectedItem> items = {
        {t.amount, 10 + o.amountDx, 20 + o.amountDy, Figures, 12},
        {t.amount, 10 + o.amountDx, 30 + o.amountDy, Figures, 12},
    };
    // For "Álló" both marks stand at 35 + 62 = 97 across, the R mark at 80 - 1 = 79 down and the
    // ÉL mark at 80 + 9 = 89.
    if (r)
        items.push_back({QStringLiteral("X"), 35 + o.markDx, 80 + o.rDy, Figures, 24});
    if (el)
        items.push_back({QStringLiteral("X"), 35 + o.markDx, 80 + o.elDy, Figures, 24});
    items.push_back({t.name, 15 + o.nameDx, 40 + o.nameDy, Texts, 10});
    items.push_back({t.address, 15 + o.nameDx, 40 + o.nameDy + h, Texts, 10});
    items.push_back({t.words1, 20.5 + o.wordsDx, 50 + o.wordsDy, Texts, 10});
    // An empty second line is still an item of its own, so the recipient keeps its place whether
    // or not the words need two lines.
    items.push_back({t.words2, 20.5 + o.wordsDx, 50 + o.wordsDy + h, Texts, 10});
    for (int i = 0; i < 4; ++i)
        items.push_back({t.recipient[i], 25 + o.recipientDx, 60 + o.recipientDy + i * h, Texts, 10});
    return items;
}

// The back is four lines and nothing else. For "Álló" the first is at 30 + 64 = 94 across and 70 -
// 1 = 69 down, each further one a line height lower.
std::vector<ExpectedItem> expectedBack(const Offsets& o, const QStringList& lines)
{
    std::vector<ExpectedItem> items;
    for (int i = 0; i < 4; ++i)
        items.push_back({lines[i], 30 + o.backDx, 70 + o.backDy + i * lineHeight(10), Texts, 10});
    return items;
}

// Must stay equal to the recipient that fillScreen puts in the window, since both the single card
// and the batch print that one.
const QStringList Recipient{QStringLiteral("Lorvanta Kft."), QStringLiteral("Budapest"), QStringLiteral("Duna sor 2."),
                            QStringLiteral("1011")};

}  // namespace

// --- The single card -----------------------------------------------------------------------------

TEST(CodCard, FrontPrintsTheTabsFieldsAtTheFeedsPositions)
{
    struct Case {
        const char* what;
        bool allo;
        bool r;
        bool el;
    };
    const std::vector<Case> cases = {
        {"Álló, both marks", true, true, true},   {"Fekvő, both marks", false, true, true},
        {"Álló, only ÉL", true, false, true},     {"Fekvő, only R", false, true, false},
        {"Álló, no mark", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps the recorded documents apart, so that exactly one is
        // expected each time.
        CardFixture f;
        f.fillScreen();
        f.marks(c.r, c.el);
        f.printSingle(c.allo);
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), 1);
        // "Álló" sets DL landscape; "Fekvő" leaves the printer's own paper.
        EXPECT_EQ(document.pages[0].paperSize, c.allo ? 27 : 9);
        EXPECT_EQ(document.pages[0].orientation, c.allo ? 2 : 1);
        expectItems(document.items,
                    expectedFront(c.allo ? AlloOffsets : FekvoSingle,
                                  {QStringLiteral("***1500***"), QStringLiteral("Kiss Anna "),
                                   QStringLiteral("9021   Győr, Fő utca 1."), QStringLiteral("*Egyezer-ötszáz*"),
                                   QString(), Recipient},
                                  c.r, c.el));
        // The shared card settings must still equal what the fixture wrote once the card is
        // printed.
        EXPECT_EQ(kozos().UlapBeall, codCardSettings());
    }
}

// The lower-case "hátoldala" shows that the caption is compared with regard to case: it counts as
// any other caption and gives the back.
TEST(CodCard, AnyCaptionButHatoldalaPrintsTheBackWithoutAmountOrMarks)
{
    for (const bool allo : {true, false}) {
        for (const QString& caption : {QStringLiteral("Első oldal"), QStringLiteral("hátoldala")}) {
            SCOPED_TRACE((allo ? "Álló " : "Fekvő ") + caption.toStdString());
            CardFixture f;
            f.fillScreen();
            // Both marks are on and fillScreen has set an amount, so a back that took over
            // anything from the front would show extra items.
            f.marks(true, true);
            f.w().setText(QStringLiteral("cmdUtanvetOdalCsere"), caption);
            f.printSingle(allo);
            ASSERT_EQ(f.sent().size(), 1);
            expectItems(f.sent()[0].items,
                        expectedBack(allo ? AlloOffsets : FekvoSingle,
                                     {QStringLiteral("Kiss Anna"), QStringLiteral("9021   Győr"),
                                      QStringLiteral("Fő utca 1."), QStringLiteral("9021")}));
        }
    }
}

// The three asterisks on either side of the amount are printed even with nothing between them,
// which gives "******". The parties are then exchanged by hand in the fields to show that the card
// follows the fields and not the payer's record.
TEST(CodCard, AnEmptyAmountPrintsTheFramesAndTheSwappedPartiesPrintAsShown)
{
    CardFixture f;
    f.fillScreen();
    f.w().setText(QStringLiteral("txUosszeg"), QString());
    f.w().setText(QStringLiteral("txUNev"), QStringLiteral("Lorvanta Kft."));
    f.w().setText(QStringLiteral("txUCim"), QStringLiteral("1011, Budapest, Duna sor 2."));
    f.setRecipient({QStringLiteral("Kiss Anna"), QStringLiteral("Győr"), QStringLiteral("Fő utca 1."),
                    QStringLiteral("9021")});
    f.printSingle(true);
    ASSERT_EQ(f.sent().size(), 1);
    const QStringList texts = f.sent()[0].texts();
    EXPECT_EQ(texts.mid(0, 2), (QStringList{QStringLiteral("******"), QStringLiteral("******")}));
    EXPECT_EQ(texts.mid(2, 2), (QStringList{QStringLiteral("Lorvanta Kft."), QStringLiteral("1011, Budapest, Duna sor 2.")}));
    EXPECT_EQ(texts.mid(6, 4), (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Győr"),
                                            QStringLiteral("Fő utca 1."), QStringLiteral("9021")}));
}

// Two blanks count as no payer, just as an empty field would.
TEST(CodCard, RefusesACardWithoutAPayer)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        CardFixture f;
        f.fillScreen();
        f.w().setText(QStringLiteral("txNev"), QStringLiteral("  "));
        f.printSingle(allo);
        // documents() also holds cancelled documents, which sent() leaves out, so this proves that
        // none was even begun.
        EXPECT_TRUE(f.backend->documents().isEmpty());
        // A failed ASSERT inside a helper leaves just the helper; this macro makes it end the test
        // as well.
        ASSERT_NO_FATAL_FAILURE(expectNoPayerMessage(f.dialogs));
    }
}

TEST(CodCard, PrintsOnTheChosenPrinterAndAFailureCancelsWithItsNumber)
{
    CardFixture chosen([](Beallitas& s) {
        s.AlapNyomtato = 0;
        // The position counts from 0: 1 gives "Teszt nyomtató 2".
        s.NyomtatoIndex = 1;
    });
    chosen.fillScreen();
    chosen.printSingle(false);
    ASSERT_EQ(chosen.sent().size(), 1);
    EXPECT_EQ(chosen.sent()[0].printer, QStringLiteral("Teszt nyomtató 2"));

    struct Case {
        const char* what;
        AppError error;
        // Runs on a fixture whose window is already open, so each fault, the rewritten settings
        // included, has to take effect at the time of printing.
        std::function<void(CardFixture&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"printer position beyond the installed printers", printfailure::listedPrinterNotInstalled(5),
         [](CardFixture&) {
             Beallitas s = slipSettings();
             s.AlapNyomtato = 0;
             s.NyomtatoIndex = 5;
             writeSettings(s);
         }},
        {"font refused", AppError(ErrorNumber::InvalidPropertyValue),
         [](CardFixture& f) { f.backend->refuseFont(QStringLiteral("Arial")); }},
        {"printer out of reach", AppError(ErrorNumber::PrinterError),
         [](CardFixture& f) { f.backend->refusePrinter(QStringLiteral("Teszt nyomtató 1")); }},
    };
    for (const bool allo : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(allo ? "Álló: " : "Fekvő: ") + c.what);
            CardFixture f;
            f.fillScreen();
            c.breakIt(f);
            f.printSingle(allo);
            expectCancelledPrint(f);
            expectErrorNumberMessage(f.dialogs, c.error, MsgIcon::Exclamation);
        }
    }
}

// Goes through the print button, unlike the tests that call the routines directly, so the tab and
// the orientation option must be set first: they lead the click to the right routine.
TEST(CodCard, AnAmountTypedWithABlankPrintsItsFiguresWithoutAGap)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        CardFixture f;
        f.fillScreen();
        f.w().tabs()->setCurrentIndex(7);
        f.w().setSelected(allo ? QStringLiteral("OpOrientacioAllo") : QStringLiteral("OpOrientacioFekvo"), true);
        f.w().setText(QStringLiteral("txUosszeg"), QStringLiteral("12 345"));
        // Queued before the click, because the printer dialog is answered while click() is still
        // running.
        f.dialogs.queuePrinterOk();
        f.w().button(QStringLiteral("cmdPrint"))->click();
        ASSERT_EQ(f.sent().size(), 1);
        const QStringList texts = f.sent()[0].texts();
        EXPECT_EQ(texts.count(QStringLiteral("***12345***")), 2);
        // filter() looks for the text inside each entry, so it would also find "***12 345***",
        // which a comparison of whole entries would miss.
        EXPECT_TRUE(texts.filter(QStringLiteral("12 345")).isEmpty());
    }
}

// --- The batch -----------------------------------------------------------------------------------

TEST(CodCardBatch, OneCardPerSelectedPayerAtTheBatchPositionsOnePagePerCard)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        CardFixture f;
        f.fillScreen();
        f.marks(true, true);
        f.select({1});
        f.printBatch(allo);
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), 1);
        if (allo) {
            EXPECT_EQ(document.pages[0].paperSize, 27);
            EXPECT_EQ(document.pages[0].orientation, 2);
        } else {
            // The "Fekvő" batch sets a page size of its own, whereas the single "Fekvő" card keeps
            // the printer's paper.
            EXPECT_EQ(document.pages[0].sizeMm, QSizeF(150, 105));
        }
        // Name and street come from the record with their padding, to 36 and 45 characters, and
        // are printed untrimmed; the recipient and the marks come from the window.
        expectItems(document.items,
                    expectedFront(allo ? AlloOffsets : FekvoBatch,
                                  {QStringLiteral("***1500***"), padded(QStringLiteral("Kiss Anna"), 36),
                                   QStringLiteral("9021   Győr, ") + padded(QStringLiteral("Fő utca 1."), 45),
                                   QStringLiteral("*Egyezer-ötszáz*"), QString(), Recipient},
                                  true, true));
    }
}

TEST(CodCardBatch, EachCardTakesItsOwnRecordAmountAndWords)
{
    CardFixture f;
    f.fillScreen();
    f.select({1, 2, 3, 4});
    kozos().AktNevek = payerRecord({QStringLiteral("Régi Payer"), {}, {}, {}, 99});  // never printed
    f.printBatch(true);
    ASSERT_EQ(f.sent().size(), 1);
    const RecordedDocument document = f.sent()[0];
    // The pages follow the list, whose order need not be that of the record numbers, so the
    // expected texts are looked up by record and not by page.
    const QList<qint32> order = f.inListOrder({1, 2, 3, 4});
    ASSERT_EQ(document.pages.size(), 4);

    // amount, name, address line, word lines
    const std::map<qint32, QStringList> expected = {
        {1, {QStringLiteral("***1500***"), QStringLiteral("Kiss Anna"), QStringLiteral("9021   Győr, Fő utca 1."),
             QStringLiteral("*Egyezer-ötszáz*"), QString()}},
        {2, {QString(), QStringLiteral("Nagy Béla"), QStringLiteral("1011   Budapest, Duna sor 2."), QString(),
             QString()}},
        // A foreign address prints its street, as the tab shows it; lower part only, not capitalised.
        {3, {QStringLiteral("***250***"), QStringLiteral("Szabó Cecília"),
             QStringLiteral("Hauptstraße 5, 1010 Wien, Ausztria"), QStringLiteral("*kettőszázötven*"), QString()}},
        {4, {QStringLiteral("***1234567***"), QStringLiteral("Tóth Dénes"),
             QStringLiteral("7621   Pécs, Király utca 9."), QStringLiteral("*Egymilliókettőszázharmincnégyezer-"),
             QStringLiteral("ötszázhatvanhét*")}},
    };
    for (int page = 1; page <= 4; ++page) {
        const qint32 record = order[page - 1];
        SCOPED_TRACE(record);
        const QStringList texts = pageTexts(document, page);
        ASSERT_EQ(texts.size(), 10);  // no marks
        const QStringList& e = expected.at(record);
        // Record 2 has the amount 0 and expects an empty text without asterisks, unlike the single
        // card with an empty amount field.
        EXPECT_EQ(texts[0], e[0]);
        EXPECT_EQ(texts[1], e[0]);
        EXPECT_EQ(texts[2].trimmed(), e[1]);
        EXPECT_EQ(texts[3].trimmed(), e[2]);
        EXPECT_EQ(texts[4], e[3]);
        EXPECT_EQ(texts[5], e[4]);
        EXPECT_EQ(texts.mid(6), Recipient);
    }
    // The batch leaves the last printed payer behind as the shared current record.
    EXPECT_EQ(kozos().AktNevek, payerRecord(cardPayers()[size_t(order.last() - 1)]));
}

// Sorted by the number column downwards, record 3 comes before record 1, so the pages show Szabó
// Cecília first although 1 was named first in the selection.
TEST(CodCardBatch, RowsPrintInListOrderAndOnlyTheSelectedOnes)
{
    CardFixture f;
    f.fillScreen();
    f.list().setSortKey(2);
    f.list().setAscending(false);
    f.list().setSorted(true);
    f.select({1, 3});
    f.printBatch(false);
    ASSERT_EQ(f.sent().size(), 1);
    const RecordedDocument document = f.sent()[0];
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_EQ(pageTexts(document, 1)[2].trimmed(), QStringLiteral("Szabó Cecília"));
    EXPECT_EQ(pageTexts(document, 2)[2].trimmed(), QStringLiteral("Kiss Anna"));

    // With nothing selected the batch ends silently: no document and no message.
    CardFixture none;
    none.fillScreen();
    none.printBatch(true);
    EXPECT_TRUE(none.sent().isEmpty());
    EXPECT_TRUE(none.dialogs.messages().isEmpty());
}

TEST(CodCardBatch, ANullAmountIsNotSpelled)
{
    CardFixture f;
    f.fillScreen();
    f.select({2});
    // Marker words in the shared state: had the amount been spelled, they would have been
    // overwritten.
    kozos().AzazEzres = QStringLiteral("előző");
    kozos().AzazSzazas = QStringLiteral("szavak");
    f.printBatch(true);
    ASSERT_EQ(f.sent().size(), 1);
    EXPECT_EQ(kozos().AzazEzres, QStringLiteral("előző"));
    EXPECT_EQ(kozos().AzazSzazas, QStringLiteral("szavak"));
    EXPECT_EQ(kozos().AzazOsszeg, 0);
}

// The back prints the record's fields at full width, so "9021" becomes six characters with two
// blanks at the end. A foreign payer's second line joins town and country, the third takes the
// street from name2, and the blank postcode still fills the last line.
TEST(CodCardBatch, TheBackTakesTheRecordAndTheSwapBoxIsNotConsulted)
{
    struct Case {
        qint32 record;
        QStringList back;
    };
    const std::vector<Case> cases = {
        {1, {padded(QStringLiteral("Kiss Anna"), 36), padded(QStringLiteral("Győr"), 40),
             padded(QStringLiteral("Fő utca 1."), 45), QStringLiteral("9021  ")}},
        // Foreign: postcode with town and country, then the street.
        {3, {padded(QStringLiteral("Szabó Cecília"), 36), QStringLiteral("1010 Wien, Ausztria"),
             QStringLiteral("Hauptstraße 5"), padded(QStringLiteral(" "), 6)}},
    };
    for (const bool allo : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.record);
            CardFixture f;
            f.fillScreen();
            f.showBack();
            f.select({c.record});
            f.printBatch(allo);
            ASSERT_EQ(f.sent().size(), 1);
            expectItems(f.sent()[0].items, expectedBack(allo ? AlloOffsets : FekvoBatch, c.back));
        }
    }

    CardFixture swapped;
    swapped.fillScreen();
    // If the batch looked at this box, payer and recipient would change places; Tóth Dénes must
    // still be at index 2 and the recipient typed here from index 6.
    swapped.w().setValue(QStringLiteral("chkCimzettCsereUlap"), 1);
    swapped.setRecipient({QStringLiteral("Választott"), QStringLiteral("Sopron"), QStringLiteral("Kör tér 3."),
                          QStringLiteral("9400")});
    swapped.select({4});
    swapped.printBatch(true);
    ASSERT_EQ(swapped.sent().size(), 1);
    const QStringList texts = swapped.sent()[0].texts();
    EXPECT_EQ(texts[2].trimmed(), QStringLiteral("Tóth Dénes"));
    EXPECT_EQ(texts.mid(6), (QStringList{QStringLiteral("Választott"), QStringLiteral("Sopron"),
                                         QStringLiteral("Kör tér 3."), QStringLiteral("9400")}));
}

TEST(CodCardBatch, ARecordThatCannotBeReadIsSkippedWithAMessage)
{
    CardFixture f;
    f.fillScreen();
    // Neither number has a record behind it: the list holds four payers counted from 1. The text
    // is padded to six characters like the column's other numbers.
    f.list().addRow({QStringLiteral("Törölt"), {}, QStringLiteral("    99")});
    f.list().addRow({QStringLiteral("Nulla"), {}, QStringLiteral("     0")});
    f.select({1, 99, 0});
    f.printBatch(true);
    ASSERT_EQ(f.sent().size(), 1);
    ASSERT_EQ(f.sent()[0].pages.size(), 1);
    EXPECT_EQ(pageTexts(f.sent()[0], 1)[2].trimmed(), QStringLiteral("Kiss Anna"));
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const MessageCall& shown = f.dialogs.messages()[0];
    // The expected message is built with the same class the program uses, so the test fixes which
    // records are named and in what order, without repeating the wording.
    printframe::SkippedPayers skipped;
    for (const qint32 n : f.inListOrder({99, 0}))
        skipped.unreadable(n);
    EXPECT_EQ(shown.text, skipped.messageText());
    EXPECT_EQ(shown.title, QStringLiteral("Figyelem!"));
    EXPECT_EQ(shown.icon, MsgIcon::Exclamation);

    // Nothing readable: no document, the message only.
    CardFixture stale;
    stale.fillScreen();
    stale.list().addRow({QStringLiteral("Törölt"), {}, QStringLiteral("    99")});
    stale.select({99});
    stale.printBatch(false);
    EXPECT_TRUE(stale.backend->documents().isEmpty());
    EXPECT_EQ(stale.dialogs.messages().size(), 1);
}

// The amounts -5 and 12345678 are left out, while 9999999 still prints, so seven digits are within
// what can be spelled. A payer left out costs no page: four are selected and two pages come.
TEST(CodCardBatch, AmountsTheWordsCannotSayAreLeftOutAndNamedTheOthersPrint)
{
    const std::vector<TestPayer> payers = {
        {QStringLiteral("Kiss Anna"), QStringLiteral("Győr"), QStringLiteral("Fő utca 1."), QStringLiteral("9021"), 1500},
        {QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"), QStringLiteral("Kör tér 3."), QStringLiteral("7621"), -5},
        {QStringLiteral("Tóth Dénes"), QStringLiteral("Eger"), QStringLiteral("Dobó tér 1."), QStringLiteral("3300"),
         12'345'678},
        {QStringLiteral("Szabó Edit"), QStringLiteral("Vác"), QStringLiteral("Fő tér 2."), QStringLiteral("2600"),
         9'999'999},
    };
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        // The empty braces leave the main settings unchanged; they are needed to reach the second
        // parameter.
        CardFixture f({}, payers);
        f.fillScreen();
        f.select({1, 2, 3, 4});
        f.printBatch(allo);
        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), 2);
        QStringList names;
        for (int page = 1; page <= 2; ++page)
            names.append(pageTexts(document, page)[2].trimmed());
        QStringList printed;
        for (const qint32 record : f.inListOrder({1, 4}))
            printed.append(payers[size_t(record - 1)].name);
        EXPECT_EQ(names, printed);
        EXPECT_FALSE(document.texts().contains(QStringLiteral("***-5***")));
        EXPECT_TRUE(document.texts().contains(QStringLiteral("***9999999***")));

        printframe::SkippedPayers skipped;
        for (const qint32 record : f.inListOrder({2, 3})) {
            const TestPayer& payer = payers[size_t(record - 1)];
            // This entry takes the name and the amount too, unlike that of an unreadable record,
            // which has just its number.
            skipped.amountOutOfRange(record, payer.name, payer.amount);
        }
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, skipped.messageText());
        EXPECT_EQ(f.dialogs.messages()[0].title, QStringLiteral("Figyelem!"));
    }

    // The back carries no amount: every payer's back prints.
    CardFixture back({}, payers);
    back.fillScreen();
    back.showBack();
    back.select({1, 2, 3, 4});
    back.printBatch(true);
    ASSERT_EQ(back.sent().size(), 1);
    EXPECT_EQ(back.sent()[0].pages.size(), 4);
    EXPECT_TRUE(back.dialogs.messages().isEmpty());
}

TEST(CodCardBatch, AFailureOnALaterCardCancelsTheWholeDocumentAndTellsItsNumber)
{
    // The measuring font has no size: the first card (no amount) prints, the second cannot be spelled.
    CardFixture f([](Beallitas& s) { s.BetuMeret2 = 0; });
    f.fillScreen();
    // The order matters: ascending by number puts record 2, which has no words to measure, before
    // record 4. The other way round the failure would come on the first card.
    f.list().setSortKey(2);
    f.list().setAscending(true);
    f.list().setSorted(true);
    f.select({2, 4});
    f.printBatch(true);
    EXPECT_TRUE(f.sent().isEmpty());
    ASSERT_EQ(f.backend->documents().size(), 1);
    EXPECT_TRUE(f.backend->documents()[0].killed);
    // Items in the cancelled document prove that the first card was already written when the
    // second failed.
    EXPECT_FALSE(f.backend->documents()[0].items.isEmpty());
    expectErrorNumberMessage(f.dialogs, ErrorNumber::InvalidPropertyValue, MsgIcon::Exclamation);

    // A row whose number column is no number stops the whole batch with a type mismatch, so the
    // readable record 1 is not printed either; a number without a record is merely skipped.
    CardFixture notANumber;
    notANumber.fillScreen();
    notANumber.list().addRow({QStringLiteral("Hibás"), {}, QStringLiteral("x")});
    notANumber.select({1});
    // Selected by its row, the last one just added, because select() goes by record numbers and
    // this row has none.
    notANumber.list().setSelected(notANumber.list().count() - 1, true);
    notANumber.printBatch(true);
    EXPECT_TRUE(notANumber.backend->documents().isEmpty());
    expectErrorNumberMessage(notANumber.dialogs, ErrorNumber::TypeMismatch, MsgIcon::Exclamation);
}
