// The label sheet's grid on the label tab: the cells on screen and CimkeSetup.dat.

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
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

const char* const SampleLines[] = {"lbNev1", "lbNev2", "lbCim", "lbHelyseg", "lbIrsz"};

NevekRekord storedPayer(qint32 n)
{
    return readRecord<NevekRekord>(QString::fromLatin1(NevekRekord::FileName), n);
}

// Runs a reaction on every mouse move over the watched control.
class MouseMoveWatcher : public QObject {
public:
    MouseMoveWatcher(QWidget* watched, std::function<void()> reaction)
        : QObject(watched), m_reaction(std::move(reaction))
    {
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            m_reaction();
        return false;
    }

private:
    std::function<void()> m_reaction;
};

// The cells' frame scrolls in its place on the tab: it grows to hold every shown cell, so a stored
// grid larger than the frame still shows each of its cells.
void holdEveryCell(QWidget* frame)
{
    constexpr int Margin = 3;
    QRect used;
    for (const QWidget* cell : frame->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
        if (!cell->isHidden())
            used |= cell->geometry();
    }
    QSize room = frame->size();
    if (auto* sheet = qobject_cast<QAbstractScrollArea*>(frame->parentWidget()->parentWidget()))
        room = sheet->maximumViewportSize();
    frame->resize(room.expandedTo(QSize(used.right() + Margin, used.bottom() + Margin)));
}

}  // namespace

void FrmLorvanta::connectLabelReactions()
{
    connect(button(QStringLiteral("cmdCimkeMeretRogzites")), &QPushButton::clicked, this,
            guarded(&m_printer, [this] { cmdCimkeMeretRogzites_Click(); }));
    for (int cell = 1; cell <= CellCount; ++cell) {
        QCheckBox* box = checkBox(cellName(cell));
        connect(box, &QCheckBox::toggled, this, guarded(&m_printer, [this, cell] { chkCimke1_Click(cell); }));
        new MouseMoveWatcher(box, guarded(&m_printer, [this, cell] { chkCimke1_MouseMove(cell); }));
    }
    connect(checkBox(QStringLiteral("chkEgyediCimke")), &QCheckBox::toggled, this,
            guarded(&m_printer, [this] { chkEgyediCimke_Click(); }));
    connect(menuItem(QStringLiteral("mnuCimzettekNyomtatasa")), &QAction::triggered, this,
            guarded(&m_printer, [this] { mnuCimzettekNyomtatasa_Click(); }));
}

// A ticked cell takes the payer last clicked in the list, an unticked one is empty again. With the
// custom label on, a tick only marks the cell for printing.
void FrmLorvanta::chkCimke1_Click(int index)
{
    if (value(QStringLiteral("chkEgyediCimke")) == 1)
        return;
    Kozos& shared = kozos();
    const QString cell = cellName(index);
    if (value(cell) == 0) {
        setText(cell, QString::number(index));
        shared.CimkeHelyek[index] = 0;
        return;
    }
    if (shared.KijeloltRekord != 0) {
        const qint32 n = shared.KijeloltRekord;
        setText(cell, storedPayer(n).Nev.text());
        shared.CimkeHelyek[index] = n;
        return;
    }
    m_dialogs.message(QStringLiteral("Nincs kijelölve név a listamezőben!"), MsgButtons::Ok, MsgIcon::Information,
                      QStringLiteral("Figyelem..."));
    setValue(cell, 0);
    listView(QStringLiteral("ListView1"))->setFocus();
}

// An assigned ticked cell shows its payer's address as its tooltip.
void FrmLorvanta::chkCimke1_MouseMove(int index)
{
    QWidget* cell = control(cellName(index));
    const qint32 n = kozos().CimkeHelyek[index];
    if (value(cellName(index)) != 1 || n <= 0) {
        cell->setToolTip({});
        return;
    }
    const NevekRekord p = storedPayer(n);
    cell->setToolTip(QStringList{p.Nev.trimmed(), p.Nev2.trimmed(), p.Helyseg.trimmed(), p.Cim.trimmed(),
                                 p.Irszam.text()}
                         .join(QStringLiteral(" - ")));
}

// Custom label on: its five text boxes are shown. Either way the sample lines start empty.
void FrmLorvanta::chkEgyediCimke_Click()
{
    control(QStringLiteral("keretEgyediCimke"))->setVisible(value(QStringLiteral("chkEgyediCimke")) == 1);
    for (const char* line : SampleLines)
        setText(QLatin1String(line), {});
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
        QRectF place = make::twipsGeometry(box);
        if (width) {
            place.setWidth(*width);
            setText(QStringLiteral("txtSzeles"), numbers::display(double(SheetWidthMm) / columns));
        }
        if (height) {
            place.setHeight(*height);
            setText(QStringLiteral("txtMagas"), numbers::display(double(SheetHeightMm) / rows));
            if (layout == CellLayout::GridSave && rows == 8)
                setText(QStringLiteral("txtTop"), QStringLiteral("3"));
        }
        make::setTwipsGeometry(box, place);
    }

    const QSizeF cellSize = make::twipsGeometry(control(cellName(1))).size();
    const int lastHidden = layout == CellLayout::GridSave ? CellCount : 24;
    for (int cell = columns * rows + 1; cell <= lastHidden; ++cell) {
        if (cell >= 1)
            control(cellName(cell))->hide();
    }

    // Places in twips, so that each cell stands at its exact row and column however many come before.
    constexpr double GapAcross = 8;
    constexpr double GapDown = 20;
    int cell = 0;
    double y = 135;
    for (int row = 0; row < rows && cell < CellCount; ++row) {
        double x = 45;
        for (int column = 0; column < columns && cell < CellCount; ++column) {
            QWidget* box = control(cellName(++cell));
            make::setTwipsGeometry(box, QRectF(QPointF(x, y), make::twipsGeometry(box).size()));
            x += cellSize.width() + GapAcross;
        }
        y += cellSize.height() + GapDown;
    }
    holdEveryCell(control(QStringLiteral("Frame8")));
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
