// The label sheet's grid on the label tab: the cells on screen and CimkeSetup.dat.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/recordfile.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

constexpr int CellCount = 40;
constexpr int SheetWidthMm = 210;
constexpr int SheetHeightMm = 297;

// Cell width on screen by the number of columns, cell height by the number of rows (twips).
std::optional<int> cellWidth(int columns, FrmLorvanta::CellLayout layout)
{
    switch (columns) {
    case 1: return 3390;
    case 2: return 1685;
    case 3: return 1130;
    case 4: return layout == FrmLorvanta::CellLayout::GridSave ? std::optional<int>(840) : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<int> cellHeight(int rows, FrmLorvanta::CellLayout layout)
{
    constexpr int heights[] = {1565, 1170, 935, 774, 669, 587, 516, 465};  // 3 to 10 rows
    const int lastRows = layout == FrmLorvanta::CellLayout::GridSave ? 10 : 8;
    if (rows < 3 || rows > lastRows)
        return std::nullopt;
    return heights[rows - 3];
}

int leadingNumber(const QString& text)
{
    return int(numbers::val(text));
}

QString cellName(int cell)
{
    return FrmLorvanta::indexed("chkCimke1", cell);
}

}  // namespace

void FrmLorvanta::connectLabelReactions()
{
    connect(button(QStringLiteral("cmdCimkeMeretRogzites")), &QPushButton::clicked, this,
            guarded(&m_printer, [this] { cmdCimkeMeretRogzites_Click(); }));
}

// Sizes, shows and places the cells of the grid in txtOszlop x txtSor, row by row from the top
// left; the label size boxes get the evenly divided A4 sheet. Only 40 cells exist.
void FrmLorvanta::layOutLabelCells(CellLayout layout)
{
    const int columns = leadingNumber(text(QStringLiteral("txtOszlop")));
    const int rows = leadingNumber(text(QStringLiteral("txtSor")));
    const int cells = std::clamp(columns * rows, 0, CellCount);
    const std::optional<int> width = cellWidth(columns, layout);
    const std::optional<int> height = cellHeight(rows, layout);

    for (int cell = 1; cell <= cells; ++cell) {
        QWidget* box = control(cellName(cell));
        box->show();
        setText(cellName(cell), QString::number(cell));
        if (width) {
            box->resize(make::px(*width), box->height());
            setText(QStringLiteral("txtSzeles"), numbers::display(double(SheetWidthMm) / columns));
        }
        if (height) {
            box->resize(box->width(), make::px(*height));
            setText(QStringLiteral("txtMagas"), numbers::display(double(SheetHeightMm) / rows));
            if (layout == CellLayout::GridSave && rows == 8)
                setText(QStringLiteral("txtTop"), QStringLiteral("3"));
        }
    }

    const QSize cellSize = control(cellName(1))->size();
    const int lastHidden = layout == CellLayout::GridSave ? CellCount : 24;
    for (int cell = columns * rows + 1; cell <= lastHidden; ++cell) {
        if (cell >= 1)
            control(cellName(cell))->hide();
    }

    const int gapAcross = make::px(8);
    const int gapDown = make::px(20);
    int cell = 0;
    int y = make::px(135);
    for (int row = 0; row < rows && cell < CellCount; ++row) {
        int x = make::px(45);
        for (int column = 0; column < columns && cell < CellCount; ++column) {
            control(cellName(++cell))->move(x, y);
            x += cellSize.width() + gapAcross;
        }
        y += cellSize.height() + gapDown;
    }
}

// The label tab lays its cells out and stores the shown grid when none has been stored yet.
void FrmLorvanta::layOutLabelCellsForTab()
{
    layOutLabelCells(CellLayout::TabSwitch);
    kozos().CimkeBeall = readSettings<CimkeBeallitas>();
    if (kozos().CimkeBeall.Oszlop == 0)
        button(QStringLiteral("cmdCimkeMeretRogzites"))->click();
}

// "&Rögzítés": empties every cell, lays out the grid and stores it in CimkeSetup.dat.
void FrmLorvanta::cmdCimkeMeretRogzites_Click()
{
    Kozos& shared = kozos();
    for (int cell = 1; cell <= CellCount; ++cell) {
        controls::setValue(checkBox(cellName(cell)), 0);
        setText(cellName(cell), QString::number(cell));
        shared.CimkeHelyek[cell] = 0;
    }
    const double columns = numbers::val(text(QStringLiteral("txtOszlop")));
    const double rows = numbers::val(text(QStringLiteral("txtSor")));
    if (columns > 4) {
        m_dialogs.message(QString::fromUtf8("Legfeljebb 4 oszlopos cimkeív állítható be!"), MsgButtons::Ok,
                          MsgIcon::Information, QStringLiteral("Figyelem!"));
        return;
    }
    if (rows > 10) {
        m_dialogs.message(QString::fromUtf8("Legfeljebb 10 soros cimkeív állítható be!"), MsgButtons::Ok,
                          MsgIcon::Information, QStringLiteral("Figyelem!"));
        return;
    }
    layOutLabelCells(CellLayout::GridSave);

    CimkeBeallitas grid = shared.CimkeBeall;
    grid.BalMargo = numbers::strictFixed(text(QStringLiteral("txtLeft")));
    grid.FelsoMargo = numbers::strictFixed(text(QStringLiteral("txtTop")));
    grid.Oszlop = numbers::toInt16(columns);
    grid.Sor = numbers::toInt16(rows);
    grid.Szeles = numbers::strictFixed(text(QStringLiteral("txtSzeles")));
    grid.Magas = numbers::strictFixed(text(QStringLiteral("txtMagas")));
    shared.CimkeBeall = grid;
    writeSettings(grid);
}

}  // namespace lorvanta
