#include <gtest/gtest.h>

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTest>

#include <algorithm>
#include <ostream>

#include "common/listview.h"
#include "ink_support.h"

using namespace lorvanta;

namespace {

// A shown three-column list: name, address, record number (right-aligned).
struct ShownList {
    ListView list;

    ShownList()
    {
        list.setColumns({{QStringLiteral("Név"), 3000, Qt::AlignLeft},
                         {QStringLiteral("Cím"), 4000, Qt::AlignLeft},
                         {QStringLiteral("rec"), 1440, Qt::AlignRight, ListView::Order::ByCharacterCode}});
        list.resize(700, 400);
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    void fillColumn(int column, const QStringList& texts)
    {
        QVector<QStringList> rows;
        for (const QString& text : texts) {
            QStringList row(3);
            row[column] = text;
            rows.append(row);
        }
        list.addRows(rows);
    }

    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.text(row, column);
        return texts;
    }

    void clickHeader(int column)
    {
        QHeaderView* header = list.header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, rect.center());
    }
};

const QStringList HungarianNames = {"Zoltán", "Pál", "Őri", "Béla", "Ábel", "Ozsváth", "Aba", "éles", "Ede"};
const QStringList HungarianOrder = {"Aba", "Ábel", "Béla", "Ede", "éles", "Ozsváth", "Őri", "Pál", "Zoltán"};

QStringList reversed(QStringList texts)
{
    std::reverse(texts.begin(), texts.end());
    return texts;
}

// Column 0 sorts alphabetically, column 2 (the record numbers) by character codes.
struct SortCase {
    const char* name;
    int column;
    QStringList texts;
    bool ascending;
    QStringList expected;
};

void PrintTo(const SortCase& c, std::ostream* out)
{
    *out << c.name;
}

class ListViewSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(ListViewSortTest, SortsByTheColumnTextInTheChosenOrder)
{
    const SortCase& c = GetParam();
    ShownList shown;
    shown.fillColumn(c.column, c.texts);
    shown.list.setAscending(c.ascending);
    shown.list.setSortKey(c.column);
    shown.list.setSorted(true);
    EXPECT_EQ(shown.column(c.column), c.expected);

    // Rows added one by one to the sorted list take the same places.
    ShownList added;
    added.list.setAscending(c.ascending);
    added.list.setSortKey(c.column);
    added.list.setSorted(true);
    for (const QString& text : c.texts) {
        QStringList row(3);
        row[c.column] = text;
        added.list.addRow(row);
    }
    EXPECT_EQ(added.column(c.column), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ListViewSortTest,
    ::testing::Values(
        SortCase{"PaddedNumbersAscending", 2, {"    10", "     9", "    11", "     1"}, true,
                 {"     1", "     9", "    10", "    11"}},
        SortCase{"PaddedNumbersDescending", 2, {"    10", "     9", "    11", "     1"}, false,
                 {"    11", "    10", "     9", "     1"}},
        SortCase{"PlainNumbersSortAsText", 2, {"10", "9", "11", "1", "2"}, true, {"1", "10", "11", "2", "9"}},
        SortCase{"PlainNumbersDescending", 2, {"10", "9", "11", "1", "2"}, false, {"9", "2", "11", "10", "1"}},
        SortCase{"EmptyTextFirst", 0, {"b", "", "a"}, true, {"", "a", "b"}},
        SortCase{"HungarianAlphabet", 0, HungarianNames, true, HungarianOrder},
        SortCase{"HungarianAlphabetDescending", 0, HungarianNames, false, reversed(HungarianOrder)},
        SortCase{"DigraphsAreLettersOfTheirOwn", 0, {"Czakó", "Csaba", "Cukor", "Dénes"}, true,
                 {"Cukor", "Czakó", "Csaba", "Dénes"}},
        SortCase{"CharacterCodesPutAccentedCapitalsLast", 2, {"Zoltán", "Ábel", "Béla"}, true,
                 {"Béla", "Zoltán", "Ábel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListView, SortingKeepsRowsTogetherAndEqualTextsInTheirOrder)
{
    ShownList shown;
    shown.list.addRows({{"Kiss", "Győr", "3"}, {"Abai", "Pécs", "1"}, {"Kiss", "Eger", "2"}});
    shown.list.setSorted(true);  // column 0
    EXPECT_EQ(shown.column(0), QStringList({"Abai", "Kiss", "Kiss"}));
    EXPECT_EQ(shown.column(1), QStringList({"Pécs", "Győr", "Eger"}));
    EXPECT_EQ(shown.column(2), QStringList({"1", "3", "2"}));

    shown.list.setAscending(false);  // re-sorts at once
    EXPECT_EQ(shown.column(1), QStringList({"Győr", "Eger", "Pécs"}));
    shown.list.setSortKey(1);  // re-sorts while sorted
    EXPECT_EQ(shown.column(1), QStringList({"Pécs", "Győr", "Eger"}));
}

// Names with accents and digraphs anywhere, some of them twice, for refilling a list as the name search
// does: name `n` of a series that never repeats itself beyond the duplicates.
QString searchName(int n)
{
    static const char* const starts[] = {"Ő", "O", "Ö", "Cs", "C", "Dzs", "Á", "A", "É", "E", "Gy", "Zs", "Sz", "Ü"};
    static const char* const middles[] = {"ri", "rí", "sz", "cs", "nyi", "ly", "ő", "o", "ü", "u"};
    static const char* const ends[] = {"", "né", "ó", "a", "s", "ű"};
    const int code = n / 2;  // every name twice
    return QString::fromUtf8(starts[code % 14]) + QString::fromUtf8(middles[code / 14 % 10])
           + QString::fromUtf8(ends[code / 140 % 6]) + QString::number(code / 840);
}

// The texts in the list's order, sorted here with Hungarian collation; equal texts keep their order.
QStringList collated(QStringList texts, bool ascending)
{
    const QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
        const int comparison = collator.compare(a, b);
        return ascending ? comparison < 0 : comparison > 0;
    });
    return texts;
}

// A sorted list emptied and refilled again and again, as by the name search, with texts it ranked
// before, fewer or more of them, and new ones among them: each fill stands as a full sort orders it, and
// rows with equal names keep the order they came in.
TEST(ListView, RefillingASortedListWithKnownAndNewTextsOrdersEveryFillAsAFullSort)
{
    struct Fill {
        int first;  // names searchName(first) .. searchName(first + count - 1)
        int count;
        int step;   // every step-th of them
    };
    const std::vector<Fill> fills = [] {
        std::vector<Fill> list = {{0, 1200, 1}, {0, 1200, 7}, {0, 1200, 1}, {600, 1200, 1}, {1700, 40, 1}, {0, 2400, 3}};
        for (int n = 0; n < 80; ++n)  // many new texts over time: what was ranked long ago is let go
            list.push_back({3000 + 100 * n, 100, 1});
        list.push_back({0, 1200, 1});
        return list;
    }();
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        ShownList shown;
        shown.list.setAscending(ascending);
        shown.list.setSorted(true);
        for (size_t i = 0; i < fills.size(); ++i) {
            SCOPED_TRACE(i);
            QStringList names;
            QVector<QStringList> rows;
            for (int n = fills[i].first; n < fills[i].first + fills[i].count; n += fills[i].step) {
                const QString came = QString::number(rows.size());
                names.append(searchName(n));
                rows.append({searchName(n), QString(), came});
            }
            shown.list.clear();
            shown.list.addRows(rows);
            QStringList shownNames;
            for (int row = 0; row < shown.list.count(); ++row)
                shownNames.append(shown.list.text(row, 0));
            ASSERT_EQ(shownNames, collated(names, ascending));
            for (int row = 1; row < shown.list.count(); ++row) {
                if (shownNames[row] == shownNames[row - 1]) {
                    ASSERT_LT(shown.list.text(row - 1, 2).toInt(), shown.list.text(row, 2).toInt()) << row;
                }
            }
        }
    }
}

TEST(ListView, UnsortedListKeepsOrderOfAddingAndOrderChangeAloneDoesNotSort)
{
    ShownList shown;
    shown.fillColumn(0, {"c", "a", "b"});
    shown.list.setAscending(false);
    shown.list.setSortKey(0);
    EXPECT_FALSE(shown.list.isSorted());
    EXPECT_EQ(shown.column(0), QStringList({"c", "a", "b"}));
    EXPECT_EQ(shown.list.addRow({"0"}), 3);
}

TEST(ListView, RowsAddedToASortedListGoToTheirSortPlace)
{
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        ShownList shown;
        shown.list.setAscending(ascending);
        shown.list.setSortKey(2);
        shown.list.setSorted(true);
        shown.fillColumn(2, {"     5", "     1"});
        const int placed = shown.list.addRow({"x", "y", "     3"});
        EXPECT_EQ(placed, 1);
        shown.fillColumn(2, {"     4", "     2", "     6"});
        QStringList expected{"     1", "     2", "     3", "     4", "     5", "     6"};
        if (!ascending)
            std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(shown.column(2), expected);
        EXPECT_EQ(shown.list.text(shown.column(2).indexOf("     3"), 0), "x");
    }
}

TEST(ListView, SelectionOfSeveralRowsFollowsTheRowsWhenSorted)
{
    ShownList shown;
    shown.fillColumn(0, {"d", "b", "a", "c"});
    shown.clickRow(0);
    shown.clickRow(1, Qt::ControlModifier);
    shown.clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(shown.list.selectedRows(), QList<int>({0, 1, 3}));
    EXPECT_EQ(shown.list.selectedCount(), 3);

    shown.list.setSorted(true);  // a b c d: the selected d, b, c are now rows 3, 1, 2
    EXPECT_EQ(shown.list.selectedRows(), QList<int>({1, 2, 3}));
    EXPECT_FALSE(shown.list.isSelected(0));
    EXPECT_EQ(shown.list.text(0, 0), "a");

    shown.list.setSelected(3, false);
    shown.list.setSelected(0, true);
    EXPECT_EQ(shown.list.selectedRows(), QList<int>({0, 1, 2}));
}

// The rows a plain Qt tree view with Qt's own selection selects after the same clicks.
struct QtOwnSelection {
    QStandardItemModel model{8, 3};
    QTreeView view;

    QtOwnSelection()
    {
        view.setModel(&model);
        view.setRootIsDecorated(false);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(700, 400);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QList<int> click(int row, Qt::KeyboardModifiers modifiers)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(model.index(row, 0)).center());
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Clicks select, toggle and extend rows as in a Qt view with Qt's own selection; selected rows are
// drawn highlighted.
TEST(ListView, ClicksSelectAsQtsOwnSelectionAndSelectedRowsAreDrawnSo)
{
    ShownList shown;
    shown.fillColumn(0, {"0", "1", "2", "3", "4", "5", "6", "7"});
    QtOwnSelection qt;
    const std::pair<int, Qt::KeyboardModifiers> clicks[] = {
        {2, {}},
        {5, Qt::ControlModifier},
        {2, Qt::ControlModifier},  // a selected row goes
        {7, Qt::ShiftModifier},
        {3, Qt::ShiftModifier},  // the range moves, its anchor kept
        {0, Qt::ControlModifier},
        {4, Qt::ControlModifier},
        {6, Qt::ShiftModifier | Qt::ControlModifier},
        {1, {}},
        {6, Qt::ControlModifier},
    };
    for (const auto& [row, modifiers] : clicks) {
        const QList<int> expected = qt.click(row, modifiers);
        shown.clickRow(row, modifiers);
        EXPECT_EQ(shown.list.selectedRows(), expected) << "after row " << row;
        EXPECT_EQ(shown.list.selectedCount(), expected.size());
    }
    ASSERT_EQ(shown.list.selectedRows(), QList<int>({1, 6}));

    const QImage image = shown.list.viewport()->grab().toImage();
    const QColor highlight = shown.list.palette().color(QPalette::Active, QPalette::Highlight);
    for (int row = 0; row < shown.list.count(); ++row) {
        const QRect rect = shown.list.visualRect(shown.list.model()->index(row, 1));
        EXPECT_EQ(image.pixelColor(rect.center()) == highlight, row == 1 || row == 6) << "row " << row;
    }
    QTest::keyClick(&shown.list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&qt.view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(shown.list.selectedRows().size(), qt.view.selectionModel()->selectedRows().size()) << "Shift+Down";
    EXPECT_TRUE(shown.list.isSelected(7));
    shown.list.selectAll();
    EXPECT_EQ(shown.list.selectedCount(), 8);
    shown.list.clearSelection();
    EXPECT_EQ(shown.list.selectedCount(), 0);
}

TEST(ListView, RemovingSelectedRowsLeavesTheOthersInOrder)
{
    ShownList shown;
    shown.fillColumn(0, {"0", "1", "2", "3", "4", "5", "6"});
    for (const int row : {1, 2, 4, 6})
        shown.list.setSelected(row, true);
    EXPECT_EQ(shown.list.removeSelectedRows(), 4);
    EXPECT_EQ(shown.column(0), QStringList({"0", "3", "5"}));
    EXPECT_EQ(shown.list.selectedCount(), 0);
}

TEST(ListView, ReportsKeysRowClicksAndDoubleClicksWithTheShownRow)
{
    ShownList shown;
    shown.fillColumn(0, {"b", "a"});
    shown.list.setSorted(true);
    QSignalSpy keys(&shown.list, &ListView::keyDown);
    QSignalSpy clicks(&shown.list, &ListView::itemClick);
    QSignalSpy doubleClicks(&shown.list, &ListView::dblClick);

    shown.clickRow(1);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(shown.list.text(1, 0), "b");

    QTest::keyClick(&shown.list, Qt::Key_Delete, Qt::ShiftModifier);  // Shift goes down first
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.last().at(0).toInt(), int(Qt::Key_Delete));
    EXPECT_EQ(keys.last().at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(shown.list.count(), 2) << "the list itself removes nothing on Delete";

    QTest::keyClick(&shown.list, Qt::Key_Up);  // choosing a row with the keyboard counts as a click
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks.at(1).at(0).toInt(), 0);

    QTest::mouseDClick(shown.list.viewport(), Qt::LeftButton, {},
                       shown.list.visualRect(shown.list.model()->index(1, 0)).center());
    ASSERT_FALSE(doubleClicks.isEmpty());
    EXPECT_EQ(doubleClicks.last().at(0).toInt(), 1);
}

TEST(ListView, HeaderClickOnlyReportsTheColumn)
{
    ShownList shown;
    shown.fillColumn(1, {"b", "c", "a"});
    QSignalSpy headerClicks(&shown.list, &ListView::columnClick);

    shown.clickHeader(1);
    shown.clickHeader(1);
    ASSERT_EQ(headerClicks.size(), 2);
    EXPECT_EQ(headerClicks.at(0).at(0).toInt(), 1);
    EXPECT_EQ(shown.column(1), QStringList({"b", "c", "a"})) << "the list does not sort by itself";

    // The program's reaction: sort by the clicked column. Clicking again never reverses.
    QObject::connect(&shown.list, &ListView::columnClick, &shown.list, [&](int column) {
        shown.list.setSortKey(column);
        shown.list.setSorted(true);
    });
    for (int click = 0; click < 3; ++click) {
        shown.clickHeader(1);
        EXPECT_EQ(shown.column(1), QStringList({"a", "b", "c"})) << "click " << click;
        EXPECT_TRUE(shown.list.ascending());
    }
}

// The height of the ink (pixels visibly darker than white: the thin accents too) in a rectangle of an
// image; 0 without ink.
int inkHeight(const QImage& image, const QRect& rect)
{
    return test::markedRowsHeight(rect, [&](int x, int y) { return qGray(image.pixel(x, y)) < 224; });
}

// The text drawn with nothing to cut it.
int freeInkHeight(const QFont& font, const QString& text)
{
    const QImage image = test::freeText(font, text);
    return inkHeight(image, image.rect());
}

// Accented capitals stand whole in their rows (Ő is not Ö, É is not Ė), at the usual size and larger.
TEST(ListView, AccentedCapitalsAreDrawnWhole)
{
    const QStringList names = {"Őri Ödön", "ÉVA ÜVEGES", "Ünnep Ágnes"};
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(scale);
        ShownList shown;
        QFont font = shown.list.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        shown.list.setFont(font);
        shown.fillColumn(0, names);
        QCoreApplication::processEvents();
        const QImage image = shown.list.viewport()->grab().toImage();
        for (int row = 0; row < names.size(); ++row) {
            const QRect rect = shown.list.visualRect(shown.list.model()->index(row, 0));
            EXPECT_EQ(inkHeight(image, rect), freeInkHeight(font, names[row])) << names[row].toStdString();
        }
    }
}

TEST(ListView, ColumnsKeepTheirWidthsAndAlignmentThroughFilling)
{
    ShownList shown;
    shown.fillColumn(2, {"     7"});
    shown.list.clear();
    shown.fillColumn(2, {"     8"});
    EXPECT_EQ(shown.list.header()->sectionSize(0), 200);
    EXPECT_EQ(shown.list.header()->sectionSize(1), 267);
    EXPECT_EQ(shown.list.header()->sectionSize(2), 96);
    const QAbstractItemModel* model = shown.list.model();
    EXPECT_TRUE(model->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    EXPECT_TRUE(model->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Cím");
    EXPECT_FALSE(shown.list.rootIsDecorated());
}

// A list whose address column widens to its texts.
struct WideningList : ShownList {
    WideningList()
    {
        list.setColumns({{QStringLiteral("Név"), 3000, Qt::AlignLeft},
                         {QStringLiteral("Cím"), 1000, Qt::AlignLeft, ListView::Order::Alphabetical, true},
                         {QStringLiteral("rec"), 1440, Qt::AlignRight}});
    }

    int addressWidth() const { return list.header()->sectionSize(1); }
};

// The address column grows to the widest text (trailing blanks take no room) and never narrows. Rows the
// list has shown before leave it as it is, unless the user has narrowed a column since: then they widen
// it again.
TEST(ListView, ColumnWidensToItsLongestTextAndAgainAfterTheUserNarrowedIt)
{
    const QString longAddress = QStringLiteral("9021 Győr, Hosszú Árpád fejedelem útja 118.");
    WideningList shown;
    const int startWidth = shown.addressWidth();
    shown.fillColumn(1, {"Pécs", longAddress + QString(30, u' '), "Eger"});
    const int fitted = shown.addressWidth();
    EXPECT_GT(fitted, shown.list.fontMetrics().horizontalAdvance(longAddress));
    EXPECT_LT(fitted, shown.list.fontMetrics().horizontalAdvance(longAddress + QString(10, u' ')));
    EXPECT_GT(fitted, startWidth);

    shown.list.clear();
    shown.fillColumn(1, {"Eger"});
    EXPECT_EQ(shown.addressWidth(), fitted) << "never narrows";

    for (const ListView::ColumnWidths widths : {ListView::ColumnWidths::Fit, ListView::ColumnWidths::Keep}) {
        SCOPED_TRACE(widths == ListView::ColumnWidths::Fit ? "Fit" : "Keep");
        shown.list.header()->resizeSection(1, 60);  // dragged narrower
        shown.list.clear();
        shown.list.addRows({{"", longAddress, ""}}, widths);
        EXPECT_EQ(shown.addressWidth(), fitted);
    }
}

// A cleared list's rows are freed after it painted what replaced them, in the event loop's idle moments,
// not by the clear itself; a list that never paints holds no more than one clearing's rows.
TEST(ListView, ClearedRowsAreFreedAfterTheListPaintedWhatFollowed)
{
    WideningList shown;
    QVector<QStringList> rows;
    for (int row = 0; row < 10000; ++row)
        rows.append({QStringLiteral("Név %1").arg(row), QStringLiteral("Cím %1").arg(row), QString::number(row)});
    shown.list.addRows(rows);
    rows.clear();
    QString first = shown.list.text(0, 0);
    QString last = shown.list.text(9999, 1);
    ASSERT_FALSE(first.isDetached());

    shown.list.clear();
    shown.fillColumn(0, {"Új"});
    EXPECT_FALSE(first.isDetached()) << "freed by the clear";
    EXPECT_FALSE(last.isDetached());
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isDetached() && last.isDetached(); }, 5000));

    ListView hidden;
    hidden.setColumns({{QStringLiteral("Név"), 3000, Qt::AlignLeft}});
    hidden.addRows({{QStringLiteral("Név %1").arg(1)}});  // allocated, as a literal's text is not
    QString held = hidden.text(0, 0);
    hidden.clear();
    hidden.addRows({{QStringLiteral("kettő")}});
    EXPECT_FALSE(held.isDetached());
    hidden.clear();
    EXPECT_TRUE(held.isDetached()) << "the second clear frees what the first took out";
}

}  // namespace
