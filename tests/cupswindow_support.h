#pragma once

// The main window printing on real CUPS queues, as a user starts each print.

#include <QPushButton>
#include <QTabWidget>

#include <unistd.h>

#include "common/printer/pdfprinterbackend.h"
#include "mainwindow_support.h"
#include "slipsettings.h"

namespace lorvanta::test {

constexpr int SlipTab = 0;
constexpr int LabelTab = 4;

inline QString queueName(const char* stem) { return QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(getpid()); }

// The printers as the print service lists them, asked now as a running program would have asked them by then
// (none when it cannot say).
inline QStringList askedPrinters(PrinterBackend& backend)
{
    try {
        backend.installedPrintersNow(QString());
    } catch (const AppError&) {
    }
    return backend.installedPrinters();
}

// 2 x 5 labels on an A4 sheet.
inline CimkeBeallitas labelGrid()
{
    CimkeBeallitas grid;
    grid.Oszlop = 2;
    grid.Sor = 5;
    grid.BalMargo = mm(5);
    grid.FelsoMargo = mm(5);
    grid.Szeles = mm(90);
    grid.Magas = mm(50);
    return grid;
}

// The main window over two payers (or `payers`), all selected, printing through the PDF back end (or one that
// wraps it) on CUPS's queues; Set.dat chooses `chosen` by its list position ("" for the system's default).
template <typename WindowDialogs, typename Backend = PdfPrinterBackend>
struct CupsWindowWith : RealPrinterWindow<Backend, WindowDialogs> {
    using Base = RealPrinterWindow<Backend, WindowDialogs>;
    using Base::backend;
    using Base::dialogs;
    using Base::open;
    using Base::window;

    explicit CupsWindowWith(const QString& chosen, int payers = 2)
    {
        const QStringList listed = askedPrinters(*backend);
        openChoosing(chosen.isEmpty() ? -1 : int(listed.indexOf(chosen)), !chosen.isEmpty(), payers);
    }

    // Set.dat chooses the printer at that list position, which may lie past the list.
    CupsWindowWith(int listPosition, bool chooses)
    {
        askedPrinters(*backend);
        openChoosing(listPosition, chooses);
    }

    void openChoosing(int listPosition, bool chooses, int payers = 2)
    {
        Beallitas main = slipSettings();
        main.AlapNyomtato = chooses ? 0 : -1;
        main.NyomtatoIndex = qint16(listPosition);
        writeSettings(main);
        writeSettings(labelGrid());
        writePayers({{QStringLiteral("Kiss Anna"), QStringLiteral("Győr"), QStringLiteral("Fő utca 1."),
                      QStringLiteral("9021"), 1500},
                     {QStringLiteral("Nagy Béla"), QStringLiteral("Pécs"), QStringLiteral("Király utca 9."),
                      QStringLiteral("7621"), 2500}});
        QList<qint32> records = {1, 2};
        for (int more = 3; more <= payers; ++more) {
            appendPayer({QStringLiteral("Fizető %1").arg(more), QStringLiteral("Szeged"), QStringLiteral("Tisza utca %1.").arg(more),
                         QStringLiteral("6720"), 100 * more});
            records.append(more);
        }
        open();
        ListView& list = *window->listView(QStringLiteral("ListView1"));
        list.setSortKey(2);
        list.setAscending(true);
        list.setSorted(true);
        selectOnlyRecords(list, records);
        window->setText(QStringLiteral("txNev"), QStringLiteral("Kiss Anna"));
        window->setText(QStringLiteral("txOsszeg"), QStringLiteral("2345"));
    }

    void click(int tab, const char* feed, const char* button)
    {
        window->tabs()->setCurrentIndex(tab);
        window->setSelected(QLatin1String(feed), true);
        window->button(QLatin1String(button))->click();
    }

    void printSingleSlip(const char* feed = "OpOrientacioAllo") { click(SlipTab, feed, "cmdPrint"); }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageCall& message : dialogs.messages())
            texts.append(message.text);
        return texts;
    }
};

}  // namespace lorvanta::test
