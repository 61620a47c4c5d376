/*
 * Follows a yellow slip from the form, the settings in Set.dat and the payer files to the document
 * that a recording printer backend keeps. The first half drives the print frame's functions
 * directly through FrameFixture: choosing a printer, adding up positions, placing texts, running a
 * batch and ending after a failure. The second half writes settings, fills the form with fillSlip,
 * prints in the "Álló" and "Fekvő" feeds and compares the recorded items with expectedSlip.
 * Several tests pick items by index, so they rest on the print order that expectedSlip lists.
 * Settings and form have to be ready before the print call, because the recorded document is the
 * result that gets checked.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>

#include "common/listview.h"
#include "print/printframe.h"
#include "printtest_support.h"
#include "slip_support.h"

using namespace lorvanta;
using namespace lorvanta::test;
using namespace lorvanta::printframe;

namespace {

// Members are built in the order they stand here: the backend has to come before the printer that
// is made from it.
struct FrameFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::shared_ptr<RecordingPrinterBackend> backend = std::make_shared<RecordingPrinterBackend>();
    Printer printer{backend};

    // The body runs after the members are built, so the temporary folder is there when the
    // settings are written into it.
    FrameFixture()
    {
        resetKozos();
        writeSettings(slipSettings());
    }
    // Runs also when a failed ASSERT leaves the test early, and before the folder member is
    // removed.
    ~FrameFixture() { resetKozos(); }
};

}  // namespace

// --- The print frame -----------------------------------------------------------------------------

TEST(PrintFrame, PrinterChoiceWithAndWithoutDefaultTracking)
{
    struct Case {
        const char* what;
        // With FlagYes the index is ignored: the default cases carry index 1 and still get the
        // first printer.
        Flag alapNyomtato;
        // Counted from zero, so 1 means the second printer; both -1 and 3 have to be refused.
        qint16 index;
        DefaultTracking tracking;
        // Where the call should change the tracking, this starts at the opposite value, so a call
        // that changes nothing is noticed.
        bool trackingBefore;
        QString current;
        bool trackingAfter;
        bool fails;
    };
    const QString first = QStringLiteral("Teszt nyomtató 1");
    const QString second = QStringLiteral("Teszt nyomtató 2");
    // DefaultTracking::With sets the tracking to whether the default printer was taken: off for a
    // chosen one, on for the default. DefaultTracking::Without leaves it as it was, and so does a
    // refused position.
    const std::vector<Case> cases = {
        {"chosen, with tracking", 0, 1, DefaultTracking::With, true, second, false, false},
        {"chosen, without tracking", 0, 1, DefaultTracking::Without, true, second, true, false},
        {"default, with tracking", FlagYes, 1, DefaultTracking::With, false, first, true, false},
        {"default, without tracking", FlagYes, 1, DefaultTracking::Without, false, first, false, false},
        // No printer is current then: nothing prints on another one.
        {"beyond the installed printers", 0, 3, DefaultTracking::With, true, QString(), true, true},
        {"negative position", 0, -1, DefaultTracking::Without, true, QString(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new printer for each case, so the choice or the tracking of one case cannot pass for
        // the result of the next.
        FrameFixture f;
        f.printer.setTrackDefault(c.trackingBefore);
        Beallitas settings;
        settings.AlapNyomtato = c.alapNyomtato;
        settings.NyomtatoIndex = c.index;
        if (c.fails)
            EXPECT_THROW(choosePrinter(f.printer, settings, c.tracking), AppError);
        else
            choosePrinter(f.printer, settings, c.tracking);
        // Checked after a throw too: a refused position has to leave the device name empty and not
        // keep an earlier printer.
        EXPECT_EQ(f.printer.deviceName(), c.current);
        EXPECT_EQ(f.printer.trackDefault(), c.trackingAfter);
    }

    // With no printer to take, the choice has to throw even for a settings record left at its
    // initial values.
    FrameFixture none;
    none.backend->setPrinters({});
    EXPECT_THROW(choosePrinter(none.printer, Beallitas{}, DefaultTracking::With), AppError);
}

TEST(PrintFrame, PositionsAreSummedExactlyAndTheOffsetStaysIn16Bits)
{
    // 12.3456 + 10 + 73 = 95.3456, rounded to a float once, at the end. Rounding a part before the
    // sum could change the last bits, which EXPECT_DOUBLE_EQ would notice.
    EXPECT_DOUBLE_EQ(position(mm(12.3456), 10, 73), double(float(95.3456)));
    EXPECT_DOUBLE_EQ(position(mm(-2.5), 0, 0), -2.5);
    EXPECT_EQ(pageOffset(78, -5), 73);
    // 78 + 32689 = 32767 is the largest value 16 signed bits hold; one more has to fail and not
    // wrap round to a negative offset.
    EXPECT_EQ(pageOffset(78, 32689), 32767);
    // Caught by hand, because EXPECT_THROW would check the type of the error but not its number.
    try {
        pageOffset(78, 32690);
        ADD_FAILURE() << "no overflow";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::Overflow);
    }
}

TEST(PrintFrame, PlacesTextsBlocksAndItemsBehindEachOther)
{
    FrameFixture f;
    // The positions below are millimetres, so the scale has to be set before the first text is
    // placed.
    f.printer.setScaleMode(Printer::ScaleMillimetres);
    FixedText<25> font;
    // The trailing blanks test the trimming: the recorded family has to be plain "Arial".
    font = QStringLiteral("Arial  ");
    setFont(f.printer, font, 10);
    // The print position stays on this line, which is why placeBehind needs an x alone and its
    // text lands at y 20 as well.
    placeTextNoAdvance(f.printer, 10, 20, QStringLiteral("elöl"));
    placeBehind(f.printer, 50, QStringLiteral("mögötte"));
    // The lines share x 5 and go down by one line height each, from y 40 to 40 + 2h.
    placeBlock(f.printer, 5, 40, {QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három")});
    placeText(f.printer, 70, 80, QStringLiteral("külön"));
    // Takes its height from the text before it: placeText moved the print position on from 80, so
    // this lands at 80 + h. Another text placed between the two would move it.
    placeOnNextLine(f.printer, 71, QStringLiteral("alatta"));
    // The items can be read from sentDocuments once the document has ended.
    f.printer.endDoc();

    ASSERT_EQ(f.backend->sentDocuments().size(), 1);
    const QVector<RecordedItem> items = f.backend->sentDocuments()[0].items;
    const double h = lineHeight(10);
    const std::vector<std::tuple<QString, double, double>> expected = {
        {QStringLiteral("elöl"), 10, 20},    {QStringLiteral("mögötte"), 50, 20}, {QStringLiteral("egy"), 5, 40},
        {QStringLiteral("kettő"), 5, 40 + h}, {QStringLiteral("három"), 5, 40 + 2 * h},
        {QStringLiteral("külön"), 70, 80},   {QStringLiteral("alatta"), 71, 80 + h},
    };
    // Fatal, because the loop below indexes items by the expected count.
    ASSERT_EQ(items.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[qsizetype(i)].text, std::get<0>(expected[i]));
        EXPECT_NEAR(items[qsizetype(i)].x, std::get<1>(expected[i]), ItemTolerance);
        EXPECT_NEAR(items[qsizetype(i)].y, std::get<2>(expected[i]), ItemTolerance);
        EXPECT_EQ(items[qsizetype(i)].font.family, QStringLiteral("Arial"));
    }

    // Neither a blank font name nor a zero size may reach the printer; the second call uses the
    // good name, so the size alone is to blame.
    FixedText<25> empty;
    EXPECT_THROW(setFont(f.printer, empty, 10), AppError);
    EXPECT_THROW(setFont(f.printer, font, 0), AppError);
}

TEST(PrintFrame, BatchTakesTheSelectedRowsInListOrderAndPrintsAPagePerPayer)
{
    FrameFixture f;
    // A payer's name and notice stand at the same record number in two files. Appending to both in
    // the same round keeps them in step: "Harmadik" and "harmadik" are both record 3.
    for (const char* name : {"Első", "Második", "Harmadik"}) {
        NevekRekord payer;
        payer.Nev = QString::fromUtf8(name);
        appendRecord(QStringLiteral("nevek1.dat"), payer);
        Kozl3sorRekord notice;
        notice.Kozlem3sor = QString::fromUtf8(name).toLower();
        appendRecord(QStringLiteral("kozl3sor.dat"), notice);
    }
    ListView list;
    list.setColumns({{QStringLiteral("Név")}, {QStringLiteral("Cím")}, {QStringLiteral("rec")}});
    // The rows stand in another order than the records, 3, 1, 2, so that list order and file order
    // give different results. The third column holds the record number.
    list.addRows({{QStringLiteral("Harmadik"), {}, QStringLiteral("3")},
                  {QStringLiteral("Első"), {}, QStringLiteral("1")},
                  {QStringLiteral("Második"), {}, QStringLiteral("2")}});
    list.setSelected(0, true);
    list.setSelected(1, true);
    // The first two rows are selected and give 3, 1: neither sorted nor in file order.
    EXPECT_EQ(batchRecordNumbers(list), (QList<qint32>{3, 1}));
    // The second argument takes the unselected row as well.
    EXPECT_EQ(batchRecordNumbers(list, true), (QList<qint32>{3, 1, 2}));

    PrintFiles files;
    // The payer files are opened through files, which keeps count of them and lets endDocument
    // close them.
    const PayerFiles payers = openPayerFiles(files);
    f.printer.setScaleMode(Printer::ScaleMillimetres);
    // The callback gets no payer: before it runs, the payer's records are put into the shared
    // kozos(), and it reads them from there.
    forEachPayer(f.printer, payers, batchRecordNumbers(list), true, [&] {
        f.printer.print(kozos().AktNevek.Nev.trimmed() + u' ' + kozos().AktKozl3sor.Kozlem3sor.trimmed());
    });
    // Sends the document and closes the payer files in one call; the checks below look at both
    // halves.
    endDocument(f.printer, files);
    EXPECT_EQ(files.openCount(), 0);
    EXPECT_EQ(openHandles(f.folder.file(QStringLiteral("nevek1.dat"))), 0);
    ASSERT_EQ(f.backend->sentDocuments().size(), 1);
    const RecordedDocument document = f.backend->sentDocuments()[0];
    EXPECT_EQ(document.pages.size(), 2);  // no empty sheet after the last payer
    EXPECT_EQ(document.texts(), (QStringList{QStringLiteral("Harmadik harmadik"), QStringLiteral("Első első")}));
    // The last payer printed stays in kozos() after the batch, here record 1.
    EXPECT_EQ(kozos().AktNevek.Nev.trimmed(), QStringLiteral("Első"));

    // Row 2 was not selected until now. A number is read from selected rows, so the bad text would
    // go unnoticed without the selection.
    list.setText(2, 2, QStringLiteral("x"));
    list.setSelected(2, true);
    try {
        batchRecordNumbers(list);
        ADD_FAILURE() << "a record number that is no number was taken";
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::TypeMismatch);
    }
}

TEST(PrintFrame, EveryFailureStyleEndsTheRoutineDoneOrCancelledAndTellsTheFailure)
{
    // One way for a print routine to fail, and what has to be left of its document and files.
    struct Case {
        const char* what;
        FailureStyle style;
        // The skipping style catches what is thrown inside job.step; an error thrown beside the
        // steps still ends the routine.
        bool failOutsideAStep;
        bool sent;  // the skipping style goes on past a failing step and ends its document
        // Counts the handles on Set.dat while the message is up: 0 where endDocument closed the
        // files before the message, 1 where the routine broke off earlier.
        int filesOpenAtMessage;
    };
    const std::vector<Case> cases = {
        {"cancel", FailureStyle::CancelWithErrorNumber, false, false, 1},
        {"skip", FailureStyle::SkipFailingStatements, false, true, 0},
        {"escapes the skipping", FailureStyle::SkipFailingStatements, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameFixture f;
        const QString settingsFile = f.folder.file(QStringLiteral("Set.dat"));
        // -1 is no possible count, so a message that does not show cannot pass for one with the
        // files closed.
        int handlesAtMessage = -1;
        bool closedAtMessage = false;
        // The state is taken while the message is showing, because by the time runPrintRoutine
        // returns the files are closed in each case and the difference is gone.
        f.dialogs.setOnMessage([&](const MessageCall&) {
            handlesAtMessage = openHandles(settingsFile);
            closedAtMessage = !f.printer.documentOpen();
        });
        bool reachedEnd = false;
        // Under "cancel" the first failing step leaves the routine. Under "skip" both steps fail,
        // the routine goes on to endDocument, and the message comes after it. Under "escapes the
        // skipping" the steps are passed over, but the bare throw ends the routine with the
        // document unsent.
        const bool result = runPrintRoutine(f.printer, f.dialogs, c.style, [&](PrintJob& job) {
            readMainSettings(job.files, MainSettingsUpper);
            job.printer.setScaleMode(Printer::ScaleMillimetres);
            job.printer.print(QStringLiteral("első sor"));
            job.step([&] { throw AppError(ErrorNumber::PrinterError); });
            job.step([&] { throw AppError(ErrorNumber::Overflow); });  // only the first is told
            if (c.failOutsideAStep)
                throw AppError(ErrorNumber::PrinterError);
            reachedEnd = true;
            endDocument(job.printer, job.files);
        });
        // The result tells whether the document was sent, not whether the routine ran without
        // failure: the skipping style reports an error and still returns true.
        EXPECT_EQ(result, c.sent);
        EXPECT_EQ(reachedEnd, c.sent);
        EXPECT_EQ(openHandles(settingsFile), 0);
        EXPECT_FALSE(f.printer.documentOpen());
        ASSERT_EQ(f.backend->documents().size(), 1);
        // A document ends in one of two ways, sent or killed, so these two flags have to be
        // opposite.
        EXPECT_EQ(f.backend->documents()[0].killed, !c.sent);
        EXPECT_EQ(f.backend->documents()[0].ended, c.sent);
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        const MessageCall& shown = f.dialogs.messages()[0];
        EXPECT_EQ(shown.text, QStringLiteral("Hiba kódszáma: 482\r\n") + AppError(482).description() +
                                  QStringLiteral("\r\n"));
        EXPECT_EQ(shown.title, QStringLiteral("! HIBA !"));
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
        // The printer's document is finished or killed before the user is asked to read anything,
        // whichever the style; a waiting message holds up no print.
        EXPECT_TRUE(closedAtMessage);
        EXPECT_EQ(handlesAtMessage, c.filesOpenAtMessage);
    }

    // A routine that runs through says nothing.
    FrameFixture quiet;
    // Both styles run on the same printer, hence the two sent documents below; the second routine
    // also shows that the first left nothing open.
    for (const FailureStyle style : {FailureStyle::CancelWithErrorNumber, FailureStyle::SkipFailingStatements}) {
        EXPECT_TRUE(runPrintRoutine(quiet.printer, quiet.dialogs, style, [](PrintJob& job) {
            job.step([&] { job.printer.print(QStringLiteral("rendben")); });
            job.printer.endDoc();
        }));
    }
    EXPECT_EQ(quiet.backend->sentDocuments().size(), 2);
    EXPECT_TRUE(quiet.dialogs.messages().isEmpty());
}

// --- The single yellow slip ----------------------------------------------------------------------

namespace {

// The blanks around some texts are wanted: they show which fields the slip trims. The name loses
// them, while the postcode "9021 " and the identifier " AZ-123 " keep theirs.
void fillSlip(FrmLorvanta& w)
{
    w.setText(QStringLiteral("txNev"), QStringLiteral("  Kiss Anna "));
    w.setText(QStringLiteral("txCim1"), QStringLiteral(" Győr "));
    w.setText(QStringLiteral("txCim2"), QStringLiteral("Fő utca 1. "));
    w.setText(QStringLiteral("txIrszam"), QStringLiteral("9021 "));
    w.setText(QStringLiteral("txOsszeg"), QStringLiteral(" 1500 "));
    // Set after the amount, so these words stand even where a change of the amount fills the words
    // in.
    w.setText(QStringLiteral("txtSzoveg21"), QStringLiteral("Egyezer-"));
    w.setText(QStringLiteral("txtSzoveg11"), QStringLiteral("ötszáz"));
    w.setText(QStringLiteral("Kozlemeny1"), QStringLiteral("Első közlemény "));
    w.setText(QStringLiteral("txtKozl3sor(0)"), QStringLiteral("  harmadik  "));
    w.setText(QStringLiteral("Kozlemeny2"), QStringLiteral("utolsó"));
    w.setText(QStringLiteral("txtJogcim1"), QStringLiteral("Jogcím 1"));
    w.setText(QStringLiteral("txtJogcim2"), QStringLiteral("Jogcím 3"));
    w.setText(QStringLiteral("txtFizHatIdo"), QStringLiteral("Fiz. hat.: 2026.12.31"));
    w.setText(QStringLiteral("txBefizAzonosito"), QStringLiteral(" AZ-123 "));
    w.setValue(QStringLiteral("chkBefAzonMasolasa"), 0);
}

// Every item of the slip filled by fillSlip with slipSettings(), at the feed's offsets.
std::vector<ExpectedItem> expectedSlip(bool allo, int correction)
{
    // With a correction of -5 the "Álló" slip starts at x 73, y 48; the "Fekvő" slip starts at 0,
    // 0 and ignores the correction.
    const double x0 = allo ? 78 + correction : 0;
    const double y0 = allo ? 48 : 0;
    const auto k = [&](int alloConstant) { return allo ? alloConstant : 0; };
    const double h = lineHeight(10);
    const QString fig = QStringLiteral("Courier New");
    const QString txt = QStringLiteral("Arial");
    // In print order, which other tests index: 5 to 8 are the words, 9 the identifier, 12 the
    // third line of the payment title, 14 to 17 the first copy of the payer. With -5 in the "Álló"
    // feed the first amount is at x 73 + 10 + 10 = 93, y 48 + 20 + 1 = 69.
    std::vector<ExpectedItem> items = {
        {QStringLiteral("***1500***"), x0 + 10 + k(10), y0 + 20 + k(1), fig},
        {QStringLiteral("***1500***"), x0 + 120 + k(10), y0 + 20 + k(1), fig},
        {QStringLiteral("Első közlemény "), x0 + 15.5 + k(10), y0 + 60 + k(2), txt},
        {QStringLiteral("harmadik"), x0 + 15.5 + k(10), y0 + 60 + k(2) + h, txt},
        {QStringLiteral("utolsó"), x0 + 15.5 + k(10), y0 + 60 + k(2) + 2 * h, txt},
        {QStringLiteral("*Egyezer-"), x0 + 5 + k(8), y0 + 30 + k(2), txt},
        {QStringLiteral("ötszáz*"), x0 + 5 + k(8), y0 + 36 + k(1), txt},
        {QStringLiteral("*Egyezer-"), x0 + 110 + k(7), y0 + 30 + k(2), txt},
        {QStringLiteral("ötszáz*"), x0 + 110 + k(7), y0 + 36 + k(1), txt},
        {QStringLiteral(" AZ-123 "), x0 + 130 + k(7), y0 + 10, fig},
        {QStringLiteral("Jogcím 1"), x0 + 100 + k(7), y0 + 45, txt},
        {QStringLiteral("harmadik"), x0 + 100 + k(7), y0 + 45 + h, txt},
        {QStringLiteral("Jogcím 3"), x0 + 100 + k(7), y0 + 45 + 2 * h, txt},
        {QStringLiteral("Fiz. hat.: 2026.12.31"), x0 + 100 + k(7), y0 + 45 + 3 * h, txt},
    };
    // The payer is printed twice, four lines a copy, which with the 14 items above makes the 22
    // that later tests count.
    for (const double copyX : {3.0, 150.0}) {
        const double x = x0 + copyX + k(5);
        // Town and street follow the name by line heights, but the postcode has a height of its
        // own, so moving the name does not move it.
        const double nameY = y0 + 75 + (allo ? 4 : 2);
        items.push_back({QStringLiteral("Kiss Anna"), x, nameY, txt});
        items.push_back({QStringLiteral("GYŐR"), x, nameY + h, txt});
        items.push_back({QStringLiteral("Fő utca 1."), x, nameY + 2 * h, txt});
        items.push_back({QStringLiteral("9021 "), x, y0 + 95, txt});
    }
    return items;
}

// Every item on page 1.
void expectItems(const RecordedDocument& document, const std::vector<ExpectedItem>& expected)
{
    // Equal counts mean that no item slipped onto a second page.
    EXPECT_EQ(document.itemsOnPage(1).size(), document.items.size());
    // Qualified, because this function's own name hides the one in test from plain lookup.
    test::expectItems(document.items, expected);
}

// Starts from the sound settings, so a test states just the values it changes.
Beallitas settingsWith(const std::function<void(Beallitas&)>& change)
{
    Beallitas settings = slipSettings();
    change(settings);
    return settings;
}

}  // namespace

TEST(YellowSlip, PrintsEveryItemAtItsPositionInBothFeeds)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        // The correction is given to both feeds on purpose: in "Fekvő" it must have no effect.
        WindowFixture f(settingsWith([](Beallitas& s) { s.Vkorrekcio = -5; }));
        fillSlip(f.w());
        allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();

        ASSERT_EQ(f.backend->sentDocuments().size(), 1);
        const RecordedDocument document = f.backend->sentDocuments()[0];
        ASSERT_EQ(document.pages.size(), 1);
        // The "Álló" feed prints on a landscape A4 page, the "Fekvő" feed on an upright page of
        // the slip's own size.
        if (allo) {
            EXPECT_EQ(document.pages[0].orientation, 2);
            EXPECT_EQ(document.pages[0].sizeMm, QSizeF(297, 210));
        } else {
            EXPECT_EQ(document.pages[0].orientation, 1);
            EXPECT_NEAR(document.pages[0].sizeMm.width(), 210, ItemTolerance);
            EXPECT_NEAR(document.pages[0].sizeMm.height(), 105, ItemTolerance);
        }
        expectItems(document, expectedSlip(allo, -5));
        // Item 0 is the amount in figures, item 2 the first notice line. The 10 points of the
        // latter are what the line height in expectedSlip is based on.
        EXPECT_EQ(document.items[0].font.pointSize, 12);
        EXPECT_EQ(document.items[2].font.pointSize, 10);
        EXPECT_TRUE(f.dialogs.messages().isEmpty());
        // With the default printer, tracking follows the default.
        EXPECT_TRUE(f.printer->trackDefault());
        EXPECT_FALSE(f.printer->documentOpen());
    }
}

TEST(YellowSlip, WordsOnOneLineAndTheIdentifierAsPaymentTitle)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        WindowFixture f;
        fillSlip(f.w());
        // Leaves the words on one line, which then has to carry both the opening and the closing
        // star.
        f.w().setText(QStringLiteral("txtSzoveg11"), {});
        f.w().setValue(QStringLiteral("chkBefAzonMasolasa"), 1);
        allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();
        ASSERT_EQ(f.backend->sentDocuments().size(), 1);
        const QStringList texts = f.backend->sentDocuments()[0].texts();
        // The empty second line is still printed as an item, so the items after it keep their
        // indexes.
        EXPECT_EQ(texts.mid(5, 4), (QStringList{QStringLiteral("*Egyezer-*"), QString(), QStringLiteral("*Egyezer-*"),
                                                 QString()}));
        // The third line of the payment title now holds the identifier in place of "Jogcím 3". The
        // feeds differ here: "Álló" keeps the blanks of the field, "Fekvő" trims them.
        EXPECT_EQ(texts[12], allo ? QStringLiteral(" AZ-123 ") : QStringLiteral("AZ-123"));
        EXPECT_EQ(texts[9], QStringLiteral(" AZ-123 "));
    }
}

TEST(YellowSlip, PrintSwitchesTurnTheirGroupsOffAndABlankHoldsTheNameLine)
{
    struct Case {
        const char* what;
        // Indexes into Nyomtatando that are set to 0; 0 stands for the figures and 1 for the
        // words.
        std::vector<int> off;
        bool allo;
        // The whole expected output, or empty where the case checks just the figures and the
        // words.
        QStringList texts;
    };
    const QString blank = QStringLiteral(" ");
    // With the groups off, two blanks remain, one holding the name line of each copy of the payer.
    const std::vector<Case> cases = {
        {"every switch off", {0, 1, 2, 3, 4, 5, 6, 7}, true, {blank, blank}},
        {"every switch off, Fekvő", {0, 1, 2, 3, 4, 5, 6, 7}, false, {blank, blank}},
        {"figures and words off", {0, 1}, true, {}},
        {"switch 6 is no print switch", {6}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f(settingsWith([&](Beallitas& s) {
            for (const int i : c.off)
                s.Nyomtatando[i] = 0;
        }));
        fillSlip(f.w());
        c.allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();
        ASSERT_EQ(f.backend->sentDocuments().size(), 1);
        const QStringList texts = f.backend->sentDocuments()[0].texts();
        if (!c.texts.isEmpty()) {
            EXPECT_EQ(texts, c.texts);
        }
        // Worked out from the list, so one line serves each case: the figures are there exactly
        // when switch 0 is not among those turned off.
        EXPECT_EQ(texts.contains(QStringLiteral("***1500***")), !std::count(c.off.begin(), c.off.end(), 0));
        EXPECT_EQ(texts.contains(QStringLiteral("ötszáz*")), !std::count(c.off.begin(), c.off.end(), 1));
    }
}

TEST(YellowSlip, WithoutTheNameTownAndStreetStandWhereTheFeedPutsThem)
{
    const double h = lineHeight(10);
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        // Switch 2 is the payer's name; town, street and postcode stay on.
        WindowFixture f(settingsWith([](Beallitas& s) { s.Nyomtatando[2] = 0; }));
        fillSlip(f.w());
        allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();
        ASSERT_EQ(f.backend->sentDocuments().size(), 1);
        const QVector<RecordedItem> items = f.backend->sentDocuments()[0].items;
        // Still the full 22, because a blank takes the place of each name; the indexes 14, 15 and
        // 17 below rest on that.
        ASSERT_EQ(items.size(), 22);
        const RecordedItem& blank = items[14];
        const RecordedItem& town = items[15];
        EXPECT_EQ(blank.text, QStringLiteral(" "));
        EXPECT_EQ(town.text, QStringLiteral("GYŐR"));
        if (allo) {
            // At the name's height, so the town stands where it stands below a name.
            EXPECT_NEAR(blank.y, 48 + 75 + 4, ItemTolerance);
            EXPECT_NEAR(town.y, 48 + 75 + 4 + h, ItemTolerance);
        } else {
            // Below the last line of the payment title, wherever the print position stood.
            EXPECT_NEAR(blank.y, 45 + 4 * h, ItemTolerance);
            EXPECT_NEAR(town.y, 45 + 5 * h, ItemTolerance);
        }
        // 86 in the "Álló" feed: page offset 78 without a correction, position 3 and constant 5.
        EXPECT_NEAR(town.x, allo ? 78 + 3 + 5 : 3, ItemTolerance);
        EXPECT_NEAR(items[17].y, (allo ? 48 : 0) + 95, ItemTolerance);  // the postcode at its own height
    }
}

TEST(YellowSlip, RefusesASlipWithoutAPayer)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        WindowFixture f;
        fillSlip(f.w());
        // A name of blanks counts as no name.
        f.w().setText(QStringLiteral("txNev"), QStringLiteral("   "));
        allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();
        // Not even a cancelled document may be recorded: the refusal has to come before one is
        // started.
        EXPECT_TRUE(f.backend->documents().isEmpty());
        // A fatal failure inside a helper returns from the helper alone; this wrapper ends the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(expectNoPayerMessage(f.dialogs));
        EXPECT_EQ(openHandles(f.folder.file(QStringLiteral("Set.dat"))), 0);
        // The refused "Fekvő" slip leaves no page size behind for the next document.
        EXPECT_EQ(f.printer->paperSize(), 9);
        EXPECT_EQ(f.printer->orientation(), 1);
    }
}

TEST(YellowSlip, AFailureCancelsThePrintTellsItsNumberAndTheNextPrintWorks)
{
    // A case spoils the settings, the printers or both; error is what the message has to tell.
    struct Case {
        const char* what;
        AppError error;
        std::function<void(Beallitas&)> settings;
        std::function<void(RecordingPrinterBackend&)> printers;
        bool alloOnly = false;  // the "Fekvő" feed has no page offset
    };
    const std::vector<Case> cases = {
        {"printer position beyond the installed printers", printfailure::listedPrinterNotInstalled(3),
         [](Beallitas& s) {
             // The index counts only when the default printer is not asked for.
             s.AlapNyomtato = 0;
             s.NyomtatoIndex = 3;
         },
         {}},
        {"zero font size", AppError(ErrorNumber::InvalidPropertyValue), [](Beallitas& s) { s.BetuMeret2 = 0; }, {}},
        {"unknown font", AppError(ErrorNumber::InvalidPropertyValue),
         [](Beallitas& s) { s.BetuTipus1 = QStringLiteral("Nincs Ilyen"); },
         [](RecordingPrinterBackend& b) { b.refuseFont(QStringLiteral("Nincs Ilyen")); }},
        {"empty font name", AppError(ErrorNumber::InvalidPropertyValue), [](Beallitas& s) { s.BetuTipus2 = QString(); }, {}},
        {"correction beyond 16 bits", AppError(ErrorNumber::Overflow), [](Beallitas& s) { s.Vkorrekcio = 32767; }, {}, true},
        {"no printer installed", AppError(ErrorNumber::PrinterError, QStringLiteral("Nincs telepített nyomtató.")), [](Beallitas&) {},
         [](RecordingPrinterBackend& b) { b.setPrinters({}); }},
        {"printer that cannot be reached", AppError(ErrorNumber::PrinterError), [](Beallitas&) {},
         [](RecordingPrinterBackend& b) { b.refusePrinter(QStringLiteral("Teszt nyomtató 1")); }},
    };
    // The correction case gives 78 + 32767 = 32845, beyond 16 bits. "Fekvő" adds no page offset
    // and would print, so it is left out there.
    for (const Case& c : cases) {
        for (const bool allo : {true, false}) {
            if (c.alloOnly && !allo)
                continue;
            SCOPED_TRACE(std::string(c.what) + (allo ? " Álló" : " Fekvő"));
            WindowFixture f(settingsWith(c.settings));
            fillSlip(f.w());
            // Tested first, because calling an empty std::function throws.
            if (c.printers)
                c.printers(*f.backend);
            allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();
            expectCancelledPrint(f);
            expectErrorNumberMessage(f.dialogs, c.error, MsgIcon::Exclamation);
            EXPECT_EQ(openHandles(f.folder.file(QStringLiteral("Set.dat"))), 0);

            // Sound settings and printer again: the slip prints, on a fresh page set-up.
            f.backend->setPrinters({QStringLiteral("Teszt nyomtató 1")});
            // Printers, refusals and settings are all put right, whichever of them the case had
            // spoiled, so that the same window can print again.
            f.backend->clearRefusals();
            writeSettings(slipSettings());
            allo ? f.w().PrintAlloCsekk() : f.w().PrintFekvoCsekk();
            // Counts sent documents, so a cancelled one from the first attempt is not among them.
            ASSERT_EQ(f.backend->sentDocuments().size(), 1);
            EXPECT_EQ(f.backend->sentDocuments()[0].items.size(), 22);
        }
    }
}

// Set.dat replaced, while the program runs, by a folder, or by a link to a file that does not exist (elsewhere): the
// slip fails with 75 naming it (and where the link points), and nothing is made beside it or where the link points.
// Set.dat put back, the next slip prints.
TEST(YellowSlip, SetDatReplacedByAFolderOrALinkToNothingFailsTheSlipNamingItAndMakesNoFile)
{
    QTemporaryDir elsewhere;
    // No file is made under this path, so a link to it leads nowhere.
    const QString missing = QDir(elsewhere.path()).filePath(QStringLiteral("Set.dat"));
    // make puts the obstacle at the path of Set.dat; told gives the text that has to follow in the
    // error, which for the link names both ends.
    const struct {
        const char* what;
        std::function<bool(const QString& path)> make;
        std::function<QString(const QString& path)> told;
    } cases[] = {
        {"a folder", [](const QString& path) { return QDir().mkdir(path); },
         [](const QString& path) { return QStringLiteral("A fájl helyén egy mappa van (%1)").arg(path); }},
        {"a link to nothing", [&](const QString& path) { return QFile::link(missing, path); },
         [&](const QString& path) {
             return QStringLiteral("A fájl helyén egy nem létező fájlra mutató hivatkozás van (%1 → %2)").arg(path, missing);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture f;
        fillSlip(f.w());
        const QString setDat = f.folder.file(QStringLiteral("Set.dat"));
        const QString aside = f.folder.file(QStringLiteral("Set.dat.kicsomagolas"));
        // Moved aside and not deleted, so the same file can be put back for the second print.
        ASSERT_TRUE(QFile::rename(setDat, aside));
        ASSERT_TRUE(c.make(setDat));
        // Listed with the obstacle already in place. QDir::System is needed for the dangling link,
        // which Qt otherwise leaves out.
        const QStringList entries =
            QDir(f.folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

        f.w().PrintAlloCsekk();
        expectCancelledPrint(f);
        expectErrorNumberMessage(f.dialogs, AppError(ErrorNumber::PathFileAccess, c.told(setDat)));
        EXPECT_EQ(QDir(f.folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), entries);
        // Opening a dangling link in a mode that creates files would make the file at its far end,
        // so that folder is checked too.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());

        // One of the two fits the case: remove takes away the link itself, rmdir the empty folder.
        ASSERT_TRUE(QFile::remove(setDat) || QDir().rmdir(setDat));
        ASSERT_TRUE(QFile::rename(aside, setDat));
        // Clears the failed slip's message and document, so the checks below see the second print
        // alone.
        f.clearCalls();
        f.w().PrintAlloCsekk();
        EXPECT_TRUE(f.dialogs.messages().isEmpty()) << f.dialogs.messages().value(0).text.toStdString();
        ASSERT_EQ(f.backend->sentDocuments().size(), 1);
        EXPECT_EQ(f.backend->sentDocuments()[0].items.size(), 22);
    }
}

TEST(YellowSlip, AnAmountTypedWithABlankPrintsItsFiguresWithoutAGap)
{
    for (const bool allo : {true, false}) {
        SCOPED_TRACE(allo ? "Álló" : "Fekvő");
        WindowFixture f;
        fillSlip(f.w());
        f.w().tabs()->setCurrentIndex(0);
        // This test goes through the print button, where the selected option decides the feed, and
        // not through the print methods directly.
        f.w().setSelected(allo ? QStringLiteral("OpOrientacioAllo") : QStringLiteral("OpOrientacioFekvo"), true);
        f.w().setText(QStringLiteral("txOsszeg"), QStringLiteral("12 345"));
        // Has to be queued before the click, which asks for the printer.
        f.dialogs.queuePrinterOk();
        f.w().button(QStringLiteral("cmdPrint"))->click();
        const QStringList texts = f.onlySentDocument().texts();
        // Twice, because the amount in figures stands at two places on the slip.
        EXPECT_EQ(texts.count(QStringLiteral("***12345***")), 2);
        // filter looks for part of a text, so the gap would be found inside the stars too.
        EXPECT_TRUE(texts.filter(QStringLiteral("12 345")).isEmpty());
    }
}
