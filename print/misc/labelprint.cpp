// The label sheet: a custom label at every ticked cell, the payers assigned to the cells, or one label
// for every selected list row, sheet after sheet. Every printed label advances the counter in
// CimkeSetup.dat.

#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>

#include "common/apperror.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/misc/labelfonts.h"
#include "print/misc/payerrecords.h"
#include "print/printframe.h"

namespace lorvanta {

namespace {

using namespace printframe;

constexpr int CellCount = 40;
constexpr int LineCount = 5;
using labelfonts::SetUpFont;
using labelfonts::SetUpPoints;
const char* const SampleLines[LineCount] = {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"};

// One line's font, as stored or as chosen on screen.
struct LineFont {
    QString name;
    double points = 0;
};

struct LabelLine {
    LineFont font;
    QString text;
};

using Label = std::array<LabelLine, LineCount>;

// The stored grid: where each cell's label starts, row by row from the top left. Only the 40 cells of
// the tab exist, whatever the stored counts say.
class SheetGrid {
public:
    explicit SheetGrid(const CimkeBeallitas& grid) : m_grid(grid) {}

    int cells() const
    {
        if (m_grid.Oszlop <= 0 || m_grid.Sor <= 0)
            return 0;
        return std::min(int(m_grid.Oszlop) * int(m_grid.Sor), CellCount);
    }

    // Cell n counted from 1.
    double x(int cell) const { return along(m_grid.BalMargo, m_grid.Szeles, (cell - 1) % m_grid.Oszlop); }
    double y(int cell) const { return along(m_grid.FelsoMargo, m_grid.Magas, (cell - 1) / m_grid.Oszlop); }

private:
    static double along(Fixed margin, Fixed pitch, int steps)
    {
        return position(Fixed::fromRaw(margin.raw + qint64(steps) * pitch.raw));
    }

    const CimkeBeallitas& m_grid;
};

// The label fonts in use. A name or size that was never chosen, or that the printer refuses, keeps
// the font the line before left (at first the set-up font), so unsaved label fonts still print.
void setLineFont(Printer& printer, const LineFont& font)
{
    const auto tryRefused = [](const std::function<void()>& statement) {
        try {
            statement();
        } catch (const AppError& error) {
            if (error.number() != ErrorNumber::InvalidPropertyValue)
                throw;
        }
    };
    if (!font.name.isEmpty())
        tryRefused([&] { printer.setFontName(font.name); });
    if (font.points > 0)
        tryRefused([&] { printer.setFontSize(font.points); });
}

class LabelSheet {
public:
    LabelSheet(FrmLorvanta& w, Printer& printer) : m_w(w), m_printer(printer) {}

    // CimkeSetup.dat into Kozos, the counter shown.
    const CimkeBeallitas& readGrid()
    {
        kozos().CimkeBeall = readSettings<CimkeBeallitas>();
        showCounter();
        return kozos().CimkeBeall;
    }

    int tickedCells(const SheetGrid& grid) const
    {
        int ticked = 0;
        for (int cell = 1; cell <= grid.cells(); ++cell) {
            if (m_w.value(FrmLorvanta::indexed("chkCimke1", cell)) == 1)
                ++ticked;
        }
        return ticked;
    }

    void setUpPrinter(bool withStoredFonts)
    {
        m_printer.setScaleMode(Printer::ScaleMillimetres);
        m_printer.setFontName(SetUpFont);
        m_printer.setFontSize(SetUpPoints);
        if (withStoredFonts) {
            kozos().CimkeBetuMeret = readSettings<BetuMeretek>();
            kozos().CimkeBetuTipus = readSettings<BetuTipusok>();
        }
    }

    // Line by line at (x, y): the first line sets both positions, the others only x.
    void printLabel(double x, double y, const Label& label)
    {
        setLineFont(m_printer, label[0].font);
        placeText(m_printer, x, y, label[0].text);
        for (int line = 1; line < LineCount; ++line) {
            m_printer.setCurrentX(x);
            setLineFont(m_printer, label[size_t(line)].font);
            m_printer.print(label[size_t(line)].text);
        }
        ++kozos().CimkeBeall.KinyomottCimkeNum;
    }

    // The label of the payer in Kozos::AktNevek, in the stored fonts.
    Label payerLabel() const
    {
        const Kozos& k = kozos();
        const NevekRekord& p = k.AktNevek;
        const QString postcode = numbers::val(p.Irszam.text()) == 0 ? QString() : p.Irszam.text();
        const QString texts[LineCount] = {p.Nev.text(), p.Nev2.text(), p.Helyseg.text(), p.Cim.text(), postcode};
        Label label;
        for (int line = 0; line < LineCount; ++line)
            label[size_t(line)] = {{k.CimkeBetuTipus.BetuTipus[line].trimmed(), double(k.CimkeBetuMeret.BetuMeret[line])},
                                   texts[line]};
        return label;
    }

    // The sample lines in the fonts on screen.
    Label customLabel() const
    {
        Label label;
        for (int line = 0; line < LineCount; ++line) {
            const LineFont font{m_w.text(FrmLorvanta::indexed("ComboBetuTipus1", line)).trimmed(),
                                numbers::val(m_w.text(FrmLorvanta::indexed("ComboBetuSize", line)))};
            label[size_t(line)] = {font, m_w.text(QLatin1String(SampleLines[line]))};
        }
        return label;
    }

    // The counter shown and written back with the grid that was read.
    void saveCounter()
    {
        showCounter();
        writeSettings(kozos().CimkeBeall);
    }

    void finish(PrintFiles& files)
    {
        saveCounter();
        endDocument(m_printer, files);
    }

private:
    void showCounter()
    {
        m_w.setText(QStringLiteral("lbKinyomottCimkeNum"), QString::number(kozos().CimkeBeall.KinyomottCimkeNum));
    }

    FrmLorvanta& m_w;
    Printer& m_printer;
};

// The record numbers of the selected rows, in list order, into Kozos::KijeloltRekordok.
const QList<qint32>& collectSelectedRows(FrmLorvanta& w)
{
    kozos().KijeloltRekordok = batchRecordNumbers(*w.listView(QStringLiteral("ListView1")));
    return kozos().KijeloltRekordok;
}

// False when the print failed (and was cancelled and told).
bool runLabelPrint(FrmLorvanta& w, const std::function<void(PrintJob&, LabelSheet&)>& routine)
{
    return runPrintRoutine(w.printer(), w.dialogs(), FailureStyle::CancelWithErrorNumber, [&](PrintJob& job) {
        LabelSheet sheet(w, job.printer);
        routine(job, sheet);
    });
}

// The assigned payers at their cells, ticked or not; the payers that cannot be read are reported.
void printAssignedCells(FrmLorvanta& w, PrintJob& job, LabelSheet& sheet, const SheetGrid& grid)
{
    SkippedPayers skipped;
    sheet.setUpPrinter(true);
    RecordFile& nevek = job.files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
    for (int cell = 1; cell <= grid.cells(); ++cell) {
        const qint32 n = kozos().CimkeHelyek[cell];
        if (n <= 0)
            continue;
        if (!payerrecords::readPayer(nevek, n)) {
            skipped.unreadable(n);
            continue;
        }
        sheet.printLabel(grid.x(cell), grid.y(cell), sheet.payerLabel());
    }
    sheet.finish(job.files);
    skipped.report(w.dialogs());
}

}  // namespace

void FrmLorvanta::PrintAlloCimke()
{
    if (value(QStringLiteral("chkEgyediCimke")) == 1) {
        PrintEgyediCimke();
        return;
    }
    bool fromList = false;
    runLabelPrint(*this, [&](PrintJob& job, LabelSheet& sheet) {
        const SheetGrid grid(sheet.readGrid());
        if (sheet.tickedCells(grid) == 0) {
            fromList = true;
            return;
        }
        printAssignedCells(*this, job, sheet, grid);
    });
    if (fromList)
        CimkeListabol();
}

void FrmLorvanta::PrintEgyediCimke()
{
    runLabelPrint(*this, [&](PrintJob& job, LabelSheet& sheet) {
        const SheetGrid grid(sheet.readGrid());
        if (sheet.tickedCells(grid) == 0)
            return;
        sheet.setUpPrinter(false);
        const Label label = sheet.customLabel();
        for (int cell = 1; cell <= grid.cells(); ++cell) {
            if (value(indexed("chkCimke1", cell)) == 1)
                sheet.printLabel(grid.x(cell), grid.y(cell), label);
        }
        sheet.finish(job.files);
    });
}

// The selected rows fill the cells from cell 1 on; a new sheet starts only when more labels follow.
void FrmLorvanta::CimkeListabol()
{
    SkippedPayers skipped;
    const bool printed = runLabelPrint(*this, [&](PrintJob& job, LabelSheet& sheet) {
        RecordFile& nevek = job.files.open(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length);
        const QList<qint32>& rows = collectSelectedRows(*this);
        const SheetGrid grid(sheet.readGrid());
        sheet.setUpPrinter(true);
        int cell = 0;
        for (const qint32 n : rows) {
            if (grid.cells() == 0)
                break;
            if (!payerrecords::readPayer(nevek, n)) {
                skipped.unreadable(n);
                continue;
            }
            if (cell == grid.cells()) {
                sheet.saveCounter();
                job.printer.newPage();
                cell = 0;
            }
            ++cell;
            sheet.printLabel(grid.x(cell), grid.y(cell), sheet.payerLabel());
        }
        sheet.finish(job.files);
    });
    if (printed)
        skipped.report(m_dialogs);
}

}  // namespace lorvanta
