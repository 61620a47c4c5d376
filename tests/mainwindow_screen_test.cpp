// The main window on the screen it opens on, and the label cells at their exact places.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <cmath>

#include "common/controls.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow_support.h"

namespace lorvanta::test {
namespace {

// At 15 twips to the pixel, 10665 / 15 = 711. The opening test takes this as the upper bound and
// expects a lower frame where the available area has fewer rows.
constexpr int OwnHeight = 711;  // 10665 twips, the frame included

// The screen the test was started for (ctest runs these tests on each screen size the program is made
// for); any screen when none was named.
void expectTheNamedScreen(const QScreen* screen)
{
    // An unset variable and an empty one both give an empty array, so the check is skipped for
    // either. A named screen is written as width, "x", height in pixels, such as "1366x768".
    const QByteArray named = qgetenv("LORVANTA_TEST_SCREEN");
    if (named.isEmpty())
        return;
    const QSize size = screen->size();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QString::fromLatin1(named));
}

// The window has to be an ancestor of the control, as mapTo() requires. The mapping only moves the
// corner, so the size is taken over unchanged.
QRect onWindow(const QWidget* control, const QWidget* window)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// The window is a member and the fixture a base class, so the window is destroyed first, while
// what the fixture holds still exists.
class MainWindowOnScreen : public ::testing::Test, protected MainWindowFixture {
protected:
    void SetUp() override
    {
        window = openShown();
        // Lets pending show, resize and layout events arrive before a test reads any geometry.
        QApplication::processEvents();
        screen = window->screen();
        // A fatal failure here or in expectTheNamedScreen() keeps googletest from running the test
        // body, so the bodies can use the screen without checking it.
        ASSERT_NE(screen, nullptr);
        expectTheNamedScreen(screen);
    }

    std::unique_ptr<FrmLorvanta> window;
    const QScreen* screen = nullptr;
};

TEST_F(MainWindowOnScreen, OpensAtItsOwnOuterHeightOrLowerCentredOnTheAvailableArea)
{
    const QRect area = screen->availableGeometry();
    const QSize extra = controls::frameExtra(window.get());  // offscreen, the title bar allowed for
    const QRect frame(window->frameGeometry().topLeft(), window->size() + extra);
    EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    // With 1040 rows available the frame is 711 high; with 600 it is 600.
    EXPECT_EQ(frame.height(), std::min(OwnHeight, area.height()));
    // One pixel of difference is allowed because an odd remainder cannot be split evenly, and
    // QRect::center() rounds to whole pixels.
    EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
    // If the smallest size the layout allows were larger than the area, the window could not be
    // shrunk to fit this screen.
    EXPECT_LE(window->minimumSizeHint().height() + extra.height(), area.height());
    EXPECT_LE(window->minimumSizeHint().width() + extra.width(), area.width());
}

// Every control lies inside the window, or on a tab's page, which scrolls where the window is
// smaller than the page.
TEST_F(MainWindowOnScreen, EveryControlOfEveryTabIsWithinReach)
{
    QTabWidget* tabs = window->tabs();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        SCOPED_TRACE(tab);
        tabs->setCurrentIndex(tab);
        // The page gets its final size once the scroll area has handled the events of becoming
        // current, so they are processed before measuring.
        QApplication::processEvents();
        QWidget* page = window->tabPage(tab);
        auto* area = qobject_cast<QScrollArea*>(tabs->widget(tab));
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(window->rect().contains(onWindow(area->viewport(), window.get())));
        // expandedTo() takes the larger value in each direction. With a viewport of 900 x 500 and
        // a minimum of 800 x 600 the page must be 900 x 600, so it fills the width and scrolls in
        // height.
        EXPECT_EQ(page->size(), area->viewport()->size().expandedTo(page->minimumSize()));
        for (const QWidget* control : page->findChildren<QWidget*>()) {
            // Leaves out unnamed helpers, Qt's own "qt_" children and controls that take up no
            // space.
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))
                || control->size().isEmpty())
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_TRUE(page->rect().contains(QRect(control->mapTo(page, QPoint(0, 0)), control->size())));
        }
    }
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // Controls inside the tabs were measured against their page above. That page may be larger
        // than the window, so measuring them here would fail where scrolling is expected.
        if (control->objectName().isEmpty() || !control->isVisible() || tabs->isAncestorOf(control))
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(window->rect().contains(onWindow(control, window.get())));
    }
}

struct CellGrid {
    const char* columns;
    const char* rows;
    int width;   // twips, of every cell
    int height;
};

QString cellName(int cell)
{
    return FrmLorvanta::indexed("chkCimke1", cell);
}

// Each cell stands where its row and column put it in twips, rounded once: nothing gathers row by row.
TEST(LabelCellsOnScreen, EveryCellStandsAtItsExactRowAndColumn)
{
    MainWindowFixture f;
    auto window = f.openShown();
    window->tabs()->setCurrentIndex(4);
    const CellGrid grids[] = {{"2", "9", 1685, 516}, {"2", "10", 1685, 465}, {"3", "8", 1130, 587},
                              {"4", "10", 840, 465}, {"1", "7", 3390, 669}};
    for (const CellGrid& grid : grids) {
        SCOPED_TRACE(std::string(grid.columns) + " x " + grid.rows);
        window->setText(QStringLiteral("txtOszlop"), QLatin1String(grid.columns));
        window->setText(QStringLiteral("txtSor"), QLatin1String(grid.rows));
        window->button(QStringLiteral("cmdCimkeMeretRogzites"))->click();
        const int columns = QString::fromLatin1(grid.columns).toInt();
        const int rows = QString::fromLatin1(grid.rows).toInt();
        for (int cell = 1; cell <= columns * rows; ++cell) {
            const int row = (cell - 1) / columns;
            const int column = (cell - 1) % columns;
            // For the 2 x 9 grid, cell 4 is in row 1 and column 1, counted from 0: x = 45 + 1693 =
            // 1738 and y = 135 + 536 = 671 twips. The whole sum is converted at once; converting
            // each step first would add the rounding error again in every row.
            const QPoint expected(make::px(45 + column * (grid.width + 8)), make::px(135 + row * (grid.height + 20)));
            EXPECT_EQ(window->control(cellName(cell))->pos(), expected) << "cell " << cell;
        }
    }
}

// A stored grid wider or longer than the frame: the frame scrolls in its place and holds every cell.
TEST(LabelCellsOnScreen, EveryCellOfAStoredGridIsWithinReach)
{
    struct Stored {
        qint16 columns;
        qint16 rows;
    };
    // Each pair multiplies to 40, so all the cells from 1 to 40 must show in each round.
    for (const Stored stored : {Stored{5, 8}, Stored{1, 40}, Stored{8, 5}}) {
        SCOPED_TRACE(std::to_string(stored.columns) + " x " + std::to_string(stored.rows));
        MainWindowFixture f;
        CimkeBeallitas grid;
        grid.Oszlop = stored.columns;
        grid.Sor = stored.rows;
        // Written before the window opens, so that the window finds this grid stored.
        writeSettings(grid);
        auto window = f.openShown();
        window->tabs()->setCurrentIndex(4);
        QApplication::processEvents();
        QWidget* frame = window->control(QStringLiteral("Frame8"));
        // A QScrollArea places its widget inside its viewport, so the scroll area is the
        // grandparent of the frame.
        auto* sheet = qobject_cast<QScrollArea*>(frame->parentWidget()->parentWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->widget(), frame);
        for (int cell = 1; cell <= 40; ++cell) {
            QWidget* box = window->control(cellName(cell));
            EXPECT_TRUE(box->isVisibleTo(window.get())) << cell;
            EXPECT_TRUE(frame->rect().contains(box->geometry())) << cell;
        }
        const QRect last = window->control(cellName(40))->geometry();
        // The scroll maximum plus the viewport size is the farthest point that can be brought into
        // view. QRect::right() is the last pixel inside the cell, hence the + 1: a cell at 0 that
        // is 100 wide has right() 99.
        EXPECT_GE(sheet->horizontalScrollBar()->maximum() + sheet->viewport()->width(), last.right() + 1);
        EXPECT_GE(sheet->verticalScrollBar()->maximum() + sheet->viewport()->height(), last.bottom() + 1);
    }
}

}  // namespace
}  // namespace lorvanta::test

namespace lorvanta::test {
namespace {

// With no picture stored, the envelope picture stands where it covers none of the envelope's boxes.
TEST(EnvelopePictureOnScreen, AFreshPictureCoversNoBox)
{
    MainWindowFixture f;
    auto window = f.openShown();
    window->tabs()->setCurrentIndex(3);
    window->setValue(QStringLiteral("chkKepPrint"), 1);
    window->control<QScrollBar>(QStringLiteral("HScroll1"))->setValue(1900);
    QWidget* picture = window->control(QStringLiteral("Image3"));
    QWidget* envelope = window->control(QStringLiteral("Frame3"));
    // An empty rectangle intersects nothing, so without this the loop below would pass with no
    // picture shown at all.
    ASSERT_FALSE(picture->size().isEmpty());
    const QRect covered(picture->mapTo(envelope, QPoint(0, 0)), picture->size());
    EXPECT_TRUE(envelope->rect().contains(covered));
    for (const QWidget* control : envelope->findChildren<QWidget*>()) {
        // The picture itself and anything inside it would overlap by nature, so they are left out
        // along with hidden and unnamed controls.
        if (control == picture || control->objectName().isEmpty() || !control->isVisible()
            || control->objectName().startsWith(QLatin1String("qt_")) || picture->isAncestorOf(control))
            continue;
        const QRect box(control->mapTo(envelope, QPoint(0, 0)), control->size());
        EXPECT_FALSE(covered.intersects(box)) << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace lorvanta::test
