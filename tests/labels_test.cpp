/*
 * Drives the label sheet page of the main window and checks what it prints, saves and reports.
 * LabelFixture stores a sheet layout, the label fonts and a few payers, and the tests then set
 * cell ticks, assignments in kozos().CimkeHelyek or list rows before calling PrintAlloCimke. A
 * tick outside custom mode makes the assignments print, no tick makes the selected list rows
 * print, and custom mode prints typed lines at the ticked cells. Expected positions are worked out
 * from the layout and compared with the recorded document. The stored counter must grow by the
 * labels printed and stay put when nothing goes out.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include "misc_support.h"
#include "print/printframe.h"

using namespace lorvanta;
using namespace lorvanta::test;

namespace {

QString cell(int n) { return FrmLorvanta::indexed("chkCimke1", n); }

// Margins and cell sizes are given in millimetres and go through mm() into the settings record.
// The counter is the number of labels printed so far, so a test that starts it above zero also
// sees whether printing adds to it or overwrites it.
CimkeBeallitas grid(int columns, int rows, double left, double top, double width, double height, qint32 counter = 0)
{
    CimkeBeallitas g;
    g.Oszlop = qint16(columns);
    g.Sor = qint16(rows);
    g.BalMargo = mm(left);
    g.FelsoMargo = mm(top);
    g.Szeles = mm(width);
    g.Magas = mm(height);
    g.KinyomottCimkeNum = counter;
    return g;
}

// The stored label fonts: each line its own font and size.
const QStringList LineFonts{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
                            QStringLiteral("Arial"), QStringLiteral("Courier New")};
// Two fonts occur twice in LineFonts, but their sizes differ (Arial 12 and 9, Courier New 10 and
// 8), so no two lines share both font and size and swapped lines can't pass.
const double LinePoints[] = {12, 10, 11, 9, 8};

// Names and sizes are two separate settings records matched by index, so both are written for the
// same five lines.
void writeLabelFonts()
{
    BetuTipusok names;
    BetuMeretek sizes;
    for (int i = 0; i < 5; ++i) {
        names.BetuTipus[i] = LineFonts[i];
        sizes.BetuMeret[i] = qint16(LinePoints[i]);
    }
    writeSettings(names);
    writeSettings(sizes);
}

// Records count from 1, so payers[0] is record 1. It has a second name line and a full address,
// while record 2 has a postcode of blanks only, for the case of an empty fifth line.
std::vector<TestPayer> labelPayers()
{
    std::vector<TestPayer> payers = numberedPayers(9);
    payers[0] = {.name = QStringLiteral("Kiss Anna"), .town = QStringLiteral("Győr"), .street = QStringLiteral("Fő utca 1."),
                 .postcode = QStringLiteral("9021"), .amount = 0, .name2 = QStringLiteral("Második sor")};
    payers[1].postcode = QStringLiteral("    ");
    return payers;
}

// The layout and fonts are written in the callback given to the base fixture. With fonts set to
// false no label fonts are saved, which leaves the window to its own default.
struct LabelFixture : MiscWindowFixture {
    explicit LabelFixture(const CimkeBeallitas& stored = grid(3, 8, 5, 3, 70, 37.125), bool fonts = true,
                          std::vector<TestPayer> payers = labelPayers())
        : MiscWindowFixture(payers, [&] {
              writeSettings(stored);
              if (fonts)
                  writeLabelFonts();
          })
    {
    }

    // Outside custom mode this assigns the selected payer to the cell, so click() has to come
    // first or the tick is refused with a message.
    void tick(int n) { w().setValue(cell(n), 1); }
    // A tick without an assignment, as custom mode leaves it.
    void tickOnly(int n)
    {
        // Custom mode has to be on while the tick is set: with it off and no payer selected the
        // tick would be taken back. The tick survives switching the mode off again.
        custom(true);
        tick(n);
        custom(false);
    }
    // Reads the settings back from storage, so the checks see what was saved and not only what the
    // window shows.
    CimkeBeallitas stored() const { return readSettings<CimkeBeallitas>(); }
    void custom(bool on) { w().setValue(QStringLiteral("chkEgyediCimke"), on ? 1 : 0); }
};

// The five lines of one label at (x, y), each line below the previous by that line's font.
std::vector<ExpectedItem> labelAt(double x, double y, const QStringList& lines, const QStringList& fonts,
                                  const std::vector<double>& points)
{
    std::vector<ExpectedItem> items;
    // The top moves by the height of the line just placed. A label at y = 40.125 has its second
    // line at 40.125 + lineHeight(12) and its third a further lineHeight(10) below.
    double top = y;
    for (int i = 0; i < 5; ++i) {
        items.push_back({lines[i], x, top, fonts[i], points[size_t(i)]});
        top += lineHeight(points[size_t(i)]);
    }
    return items;
}

const std::vector<double> StoredPoints(std::begin(LinePoints), std::end(LinePoints));

// The print order is name, second name, town, street, postcode, each padded to its own width:
// "9021" becomes "9021" and two blanks. A blank postcode gives an empty text, not six blanks.
QStringList storedLines(const TestPayer& p)
{
    return {padded(p.name, 36), padded(p.name2, 36), padded(p.town, 40), padded(p.street, 45),
            p.postcode.trimmed().isEmpty() ? QString() : padded(p.postcode, 6)};
}

}  // namespace

// --- Cells ---------------------------------------------------------------------------------------

TEST(LabelCells, ATickAssignsTheSelectedPayerAndAnUntickEmptiesTheCell)
{
    LabelFixture f;
    f.click(1);
    f.tick(3);
    // The caption becomes the padded name and the array keeps the record number. Unticking brings
    // back the cell number as caption and 0, which stands for no payer.
    EXPECT_EQ(f.w().text(cell(3)), padded(QStringLiteral("Kiss Anna"), 36));
    EXPECT_EQ(kozos().CimkeHelyek[3], 1);

    f.w().setValue(cell(3), 0);
    EXPECT_EQ(f.w().text(cell(3)), QStringLiteral("3"));
    EXPECT_EQ(kozos().CimkeHelyek[3], 0);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(LabelCells, ATickWithoutASelectedPayerIsRefused)
{
    LabelFixture f;
    // No row was clicked before, so there is nobody to assign: the message comes and the box goes
    // back to unticked.
    f.tick(5);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    const MessageCall& shown = f.dialogs.messages()[0];
    EXPECT_EQ(shown.text, QStringLiteral("Nincs kijelölve név a listamezőben!"));
    EXPECT_EQ(shown.title, QStringLiteral("Figyelem..."));
    EXPECT_EQ(shown.icon, MsgIcon::Information);
    EXPECT_EQ(f.w().value(cell(5)), 0);
    EXPECT_EQ(f.w().text(cell(5)), QStringLiteral("5"));
    EXPECT_EQ(kozos().CimkeHelyek[5], 0);
}

TEST(LabelCells, InCustomModeACellOnlyTogglesItsTick)
{
    LabelFixture f;
    f.click(1);
    f.tick(2);
    f.custom(true);
    f.tick(4);  // no payer needed, no assignment
    // In normal mode this untick would set CimkeHelyek[2] to 0; in custom mode the assignment to
    // record 1 has to stay.
    f.w().setValue(cell(2), 0);
    EXPECT_EQ(kozos().CimkeHelyek[2], 1);
    EXPECT_EQ(kozos().CimkeHelyek[4], 0);
    EXPECT_EQ(f.w().text(cell(4)), QStringLiteral("4"));
    // Leaving custom mode doesn't bring ticks and assignments back in line: cell 4 stays ticked
    // without a payer, cell 2 assigned without a tick.
    f.custom(false);
    EXPECT_EQ(f.w().value(cell(4)), 1);
    EXPECT_EQ(f.w().value(cell(2)), 0);
    EXPECT_TRUE(f.dialogs.messages().isEmpty());
}

TEST(LabelCells, TheTooltipOfAnAssignedTickedCellShowsTheAddress)
{
    LabelFixture f;
    f.click(1);
    f.tick(1);
    QWidget* assigned = f.w().control(cell(1));
    QWidget* empty = f.w().control(cell(2));
    // An old tooltip is planted first, so the check shows that the move clears it; otherwise the
    // empty tooltip at the end would prove nothing.
    empty->setToolTip(QStringLiteral("régi"));
    for (QWidget* box : {assigned, empty}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), box->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &move);
    }
    EXPECT_EQ(assigned->toolTip(), QStringLiteral("Kiss Anna - Második sor - Győr - Fő utca 1. - 9021  "));
    EXPECT_EQ(empty->toolTip(), QString());

    // Assigned but unticked (custom mode): no tooltip.
    f.custom(true);
    // The assignment is still there, so only the missing tick can be what keeps the tooltip empty.
    f.w().setValue(cell(1), 0);
    f.w().chkCimke1_MouseMove(1);
    EXPECT_EQ(assigned->toolTip(), QString());
}

TEST(LabelCells, TheCustomLabelSwitchShowsItsBoxesAndEmptiesTheSample)
{
    LabelFixture f;
    f.click(1);
    f.tick(6);
    // The tick has to fill the sample first, or the emptiness checked below would hold from the
    // start.
    EXPECT_FALSE(f.w().label(QStringLiteral("lbNev1"))->text().isEmpty());
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        f.custom(on);
        // isHidden() tells whether the frame itself was hidden, whereas isVisible() would also be
        // false while a parent is not shown.
        EXPECT_EQ(!f.w().control(QStringLiteral("keretEgyediCimke"))->isHidden(), on);
        for (const char* line : {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"})
            EXPECT_EQ(f.w().text(QLatin1String(line)), QString()) << line;
        EXPECT_EQ(kozos().CimkeHelyek[6], 1);
        EXPECT_EQ(f.w().value(cell(6)), 1);
    }
}

// --- Sheet by assignment -------------------------------------------------------------------------

TEST(LabelSheet, AssignedCellsPrintAtTheirPlacesInTheStoredFontsAndAdvanceTheCounter)
{
    // In a 3 x 8 grid cell 5 is row 2, column 2: x = 5 + 70 = 75, y = 3 + 37.125 = 40.125. Cell 7
    // opens row 3: x = 5, y = 3 + 2 * 37.125 = 77.25.
    LabelFixture f(grid(3, 8, 5, 3, 70, 37.125, 41));
    // Cell 5 ticked and assigned; cell 7 assigned but unticked; cell 30 lies beyond the 3 x 8 grid.
    kozos().CimkeHelyek[5] = 1;
    kozos().CimkeHelyek[7] = 3;
    kozos().CimkeHelyek[30] = 4;
    // One ticked cell is enough to print by assignment instead of by list rows. After that the
    // assignment decides, so the unticked cell 7 prints too.
    f.tickOnly(5);
    f.w().PrintAlloCimke();

    ASSERT_EQ(f.sent().size(), 1);
    const RecordedDocument document = f.sent()[0];
    ASSERT_EQ(document.pages.size(), 1);
    EXPECT_EQ(document.pages[0].paperSize, 9);
    EXPECT_EQ(document.pages[0].orientation, 1);
    std::vector<ExpectedItem> expected = labelAt(75, 40.125, storedLines(labelPayers()[0]), LineFonts, StoredPoints);
    const std::vector<ExpectedItem> seventh =
        labelAt(5, 77.25, storedLines(labelPayers()[2]), LineFonts, StoredPoints);  // row 3, column 1
    expected.insert(expected.end(), seventh.begin(), seventh.end());
    expectItems(document.items, expected);

    // 41 + 2 labels: cell 30 is past the 24 cells of the grid and isn't counted. The column count
    // is checked as well, since saving the counter must leave the layout in the same record alone.
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 43);
    EXPECT_EQ(f.stored().Oszlop, 3);
    EXPECT_EQ(f.w().text(QStringLiteral("lbKinyomottCimkeNum")), QStringLiteral("43"));
}

TEST(LabelSheet, ABlankPostcodePrintsAnEmptyFifthLineAndUnsavedFontsPrintInTheSetUpFont)
{
    LabelFixture f(grid(2, 6, 5, 5, 105, 49.5), false);
    // Record 2 is the payer whose postcode is all blanks.
    kozos().CimkeHelyek[1] = 2;
    f.tickOnly(1);
    f.w().PrintAlloCimke();
    ASSERT_EQ(f.sent().size(), 1);
    const QVector<RecordedItem> items = f.sent()[0].items;
    // The empty fifth line is still sent as an item, so a label always has five; the list tests
    // rely on that when they index by slot * 5.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[4].text, QString());
    for (const RecordedItem& item : items) {
        EXPECT_EQ(item.font.family, QStringLiteral("Times New Roman"));
        EXPECT_EQ(item.font.pointSize, 12);
    }
}

TEST(LabelSheet, AnAssignedPayerThatIsNoLongerStoredIsSkippedWithAMessage)
{
    LabelFixture f(grid(2, 6, 5, 5, 105, 49.5, 3));
    // Only nine payers are stored, so record 42 can't be read.
    kozos().CimkeHelyek[1] = 42;
    kozos().CimkeHelyek[2] = 1;
    f.tickOnly(1);
    f.w().PrintAlloCimke();
    ASSERT_EQ(f.sent().size(), 1);
    ASSERT_EQ(f.sent()[0].items.size(), 5);
    // Cell 2 starts at 5 + 105 = 110. The cell of the skipped payer stays empty and the next label
    // doesn't move up into it.
    EXPECT_NEAR(f.sent()[0].items[0].x, 110, ItemTolerance);  // cell 2 only
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 4);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    // The expected text comes from the same class that builds the program's message, so the test
    // depends on the record number and not on the wording.
    printframe::SkippedPayers skipped;
    skipped.unreadable(42);
    EXPECT_EQ(f.dialogs.messages()[0].text, skipped.messageText());
}

TEST(LabelSheet, AFailureAfterThePrinterDialogIsToldAndNothingIsSent)
{
    LabelFixture f(grid(2, 6, 5, 5, 105, 49.5, 3));
    kozos().CimkeHelyek[1] = 1;
    f.tickOnly(1);
    // This test goes through the print button so that the printer dialog takes part. The refusal
    // and the dialog's answer are both set up before the click, because the whole print runs
    // inside it.
    f.backend->refusePrinter(QStringLiteral("Teszt nyomtató 1"));
    f.w().tabs()->setCurrentIndex(4);
    f.dialogs.queuePrinterOk();
    f.w().button(QStringLiteral("cmdPrint"))->click();
    expectCancelledPrint(f);
    expectErrorNumberMessage(f.dialogs, ErrorNumber::PrinterError, MsgIcon::Exclamation);
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 3);
}

TEST(LabelSheet, TicksWithoutAssignmentsPrintNothingAndKeepTheCounter)
{
    LabelFixture f(grid(2, 6, 5, 5, 105, 49.5, 9));
    f.custom(true);
    // The tick chooses printing by assignment, but every cell still has 0, so no document is made,
    // not even an empty sheet.
    f.tick(3);
    f.custom(false);
    f.w().PrintAlloCimke();
    EXPECT_TRUE(f.backend->documents().isEmpty());
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 9);
}

// --- Selected list rows --------------------------------------------------------------------------

TEST(LabelList, SelectedRowsFillTheCellsSheetAfterSheet)
{
    struct Case {
        const char* what;
        QList<qint32> records;
        int pages;
        int onLastPage;
    };
    const std::vector<Case> cases = {
        {"seven rows on six cells", {3, 4, 5, 6, 7, 8, 9}, 2, 1},
        {"exactly one sheet", {3, 4, 5, 6, 7, 8}, 1, 6},
        {"one row", {4}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two columns by three rows make six cells a sheet, which is the 6 used in the page and
        // slot sums below.
        LabelFixture f(grid(2, 3, 4, 6, 100, 90, 10));
        kozos().CimkeHelyek[1] = 1;  // no tick: the list prints, not the assignments
        f.select(c.records);
        f.w().PrintAlloCimke();

        ASSERT_EQ(f.sent().size(), 1);
        const RecordedDocument document = f.sent()[0];
        ASSERT_EQ(document.pages.size(), c.pages);
        // Labels follow the order of the rows in the list, not the order in which the records were
        // named.
        const QList<qint32> order = f.inListOrder(c.records);
        EXPECT_EQ(kozos().KijeloltRekordok, order);
        for (int i = 0; i < order.size(); ++i) {
            // With seven rows, i = 6 gives page 2, slot 0, the first cell of a new sheet. Slot 3
            // is column 2, row 2: x = 4 + 100 = 104, y = 6 + 90 = 96.
            const int page = i / 6 + 1;
            const int slot = i % 6;
            const QVector<RecordedItem> items = document.itemsOnPage(page);
            const RecordedItem& first = items[slot * 5];
            SCOPED_TRACE(i);
            EXPECT_EQ(first.text, padded(labelPayers()[size_t(order[i] - 1)].name, 36));
            EXPECT_NEAR(first.x, 4 + (slot % 2) * 100, ItemTolerance);
            EXPECT_NEAR(first.y, 6 + (slot / 2) * 90, ItemTolerance);
        }
        // The last sheet holds just the remaining labels; six rows fill one sheet exactly and must
        // not open a second.
        EXPECT_EQ(document.itemsOnPage(c.pages).size(), c.onLastPage * 5);
        EXPECT_EQ(f.stored().KinyomottCimkeNum, 10 + c.records.size());
        EXPECT_EQ(f.w().text(QStringLiteral("lbKinyomottCimkeNum")), QString::number(10 + c.records.size()));
    }
}

TEST(LabelList, NoSelectedRowPrintsNothing)
{
    LabelFixture f(grid(2, 3, 4, 6, 100, 90, 10));
    // Neither a tick nor a selected row, so there is no source of labels at all.
    f.w().PrintAlloCimke();
    EXPECT_TRUE(f.backend->documents().isEmpty());
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 10);
}

TEST(LabelList, OnlyFortyCellsAndAGridWithoutCellsPrintsNothing)
{
    // A stored grid of 5 x 10 (written by another program): 40 labels a sheet.
    std::vector<TestPayer> many = numberedPayers(45);
    // The grid has 50 cells and could take all 45 payers, but a sheet fills 40 at most, so five go
    // on to a second page.
    LabelFixture f(grid(5, 10, 0, 0, 40, 29.7), true, many);
    QList<qint32> all;
    for (int n = 1; n <= 45; ++n)
        all.append(n);
    f.select(all);
    f.w().PrintAlloCimke();
    ASSERT_EQ(f.sent().size(), 1);
    ASSERT_EQ(f.sent()[0].pages.size(), 2);
    EXPECT_EQ(f.sent()[0].itemsOnPage(1).size(), 40 * 5);
    EXPECT_EQ(f.sent()[0].itemsOnPage(2).size(), 5 * 5);
    // The last item on page 1 is the fifth line of cell 40, so it lies seven rows down plus the
    // heights of the four lines above it.
    EXPECT_NEAR(f.sent()[0].itemsOnPage(1).last().y, 7 * 29.7 + [] {
        double y = 0;
        for (int i = 0; i < 4; ++i)
            y += lineHeight(LinePoints[i]);
        return y;
    }(), ItemTolerance);  // cell 40: row 8, column 5... of a 5-column sheet, 40 = 8 x 5

    // No columns: nothing to fill, and the job ends.
    LabelFixture none(grid(0, 6, 5, 5, 105, 49.5, 2));
    // Rows are selected here, so the missing columns are the only reason for printing nothing. The
    // call has to return and leave the counter at 2.
    none.select({1, 2});
    none.w().PrintAlloCimke();
    EXPECT_TRUE(none.sent().isEmpty());
    EXPECT_EQ(none.stored().KinyomottCimkeNum, 2);
}

TEST(LabelList, AStaleRowIsSkippedWithAMessageAndTheOthersFillTheCells)
{
    LabelFixture f(grid(2, 3, 4, 6, 100, 90));
    // The row names record 77, which has no stored payer, as when a payer is gone but its row is
    // still listed.
    f.list().addRow({QStringLiteral("Törölt"), {}, QStringLiteral("    77")});
    f.select({77, 5});
    f.w().PrintAlloCimke();
    ASSERT_EQ(f.sent().size(), 1);
    ASSERT_EQ(f.sent()[0].items.size(), 5);
    // The readable payer gets the first cell, x = 4. Unlike an assignment, a skipped list row
    // leaves no gap on the sheet.
    EXPECT_NEAR(f.sent()[0].items[0].x, 4, ItemTolerance);
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 1);
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    printframe::SkippedPayers skipped;
    skipped.unreadable(77);
    EXPECT_EQ(f.dialogs.messages()[0].text, skipped.messageText());
}

// --- Custom label --------------------------------------------------------------------------------

TEST(LabelCustom, TheCustomLinesPrintAtEveryTickedCellInTheFontsOnScreen)
{
    LabelFixture f(grid(2, 6, 5, 5, 105, 49.5, 1));
    f.custom(true);
    const QStringList lines{QStringLiteral("Meghívó"), QStringLiteral("Évzáró"), QStringLiteral("2026"),
                            QStringLiteral("Díszterem"), QString()};
    const char* const sample[] = {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"};
    const QStringList fonts{QStringLiteral("Courier New"), QStringLiteral("Arial"), QStringLiteral("Arial"),
                            QStringLiteral("Times New Roman"), QStringLiteral("Arial")};
    const std::vector<double> points{14, 9, 9, 16, 10};
    for (int i = 0; i < 5; ++i) {
        // The texts are set after custom mode is switched on, because the switch empties the five
        // sample lines.
        f.w().setText(QLatin1String(sample[i]), lines[i]);
        // The font name is entered with a blank at its end but expected without it, so the print
        // has to drop the blank.
        f.w().setText(FrmLorvanta::indexed("ComboBetuTipus1", i), fonts[i] + u' ');
        f.w().setText(FrmLorvanta::indexed("ComboBetuSize", i), QString::number(points[size_t(i)]));
    }
    f.tick(1);
    f.tick(4);
    f.tick(20);  // beyond the 2 x 6 grid
    f.w().PrintAlloCimke();

    ASSERT_EQ(f.sent().size(), 1);
    // Cell 1 sits at the margins (5, 5). Cell 4 is row 2, column 2: 5 + 105 = 110 and 5 + 49.5 =
    // 54.5. Cell 20 is past the 12 cells, so the counter goes from 1 to 3.
    std::vector<ExpectedItem> expected = labelAt(5, 5, lines, fonts, points);
    const std::vector<ExpectedItem> fourth = labelAt(110, 54.5, lines, fonts, points);
    expected.insert(expected.end(), fourth.begin(), fourth.end());
    expectItems(f.sent()[0].items, expected);
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 3);

    // Nothing ticked: nothing printed.
    for (const int n : {1, 4, 20})
        f.w().setValue(cell(n), 0);
    // The first print's document is cleared, so an empty list afterwards speaks for the second
    // print alone.
    f.backend->clearDocuments();
    f.w().PrintAlloCimke();
    EXPECT_TRUE(f.backend->documents().isEmpty());
    EXPECT_EQ(f.stored().KinyomottCimkeNum, 3);
}
