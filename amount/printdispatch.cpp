// The two print buttons: the print routine of the current tab and feed.

#include "amount/printdispatch.h"

#include <QTabWidget>

#include "amount/amountwords.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/printer/printer.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace dispatch {

namespace {

constexpr int TabCount = 8;
constexpr int ColumnCount = 4;  // single Álló, single Fekvő, batch Álló, batch Fekvő

using R = PrintRoutine;
const PrintRoutine Routines[TabCount][ColumnCount] = {
    {R{"PrintAlloCsekk", &FrmLorvanta::PrintAlloCsekk}, R{"PrintFekvoCsekk", &FrmLorvanta::PrintFekvoCsekk},
     R{"PrintCsAlloCsekk", &FrmLorvanta::PrintCsAlloCsekk}, R{"PrintCsFekvoCsekk", &FrmLorvanta::PrintCsFekvoCsekk}},
    {R{"PrintAlloTerti", &FrmLorvanta::PrintAlloTerti}, R{"PrintFekvoTerti", &FrmLorvanta::PrintFekvoTerti},
     R{"PrintCsAlloTerti", &FrmLorvanta::PrintCsAlloTerti}, R{"PrintCsFekvoTerti", &FrmLorvanta::PrintCsFekvoTerti}},
    // The posting receipt has no batch: both buttons print the one on screen.
    {R{"PrintAlloFelado", &FrmLorvanta::PrintAlloFelado}, R{"PrintFekvoFelado", &FrmLorvanta::PrintFekvoFelado},
     R{"PrintAlloFelado", &FrmLorvanta::PrintAlloFelado}, R{"PrintFekvoFelado", &FrmLorvanta::PrintFekvoFelado}},
    {R{"PrintAlloBoritek", &FrmLorvanta::PrintAlloBoritek}, R{"PrintFekvoBoritek", &FrmLorvanta::PrintFekvoBoritek},
     R{"PrintCsAlloBoritek", &FrmLorvanta::PrintCsAlloBoritek},
     R{"PrintCsFekvoBoritek", &FrmLorvanta::PrintCsFekvoBoritek}},
    {R{"PrintAlloCimke", &FrmLorvanta::PrintAlloCimke}, R{}, R{}, R{}},
    {R{"PrintAlloIrat", &FrmLorvanta::PrintAlloIrat}, R{"PrintFekvoIrat", &FrmLorvanta::PrintFekvoIrat},
     R{"PrintCsAlloIrat", &FrmLorvanta::PrintCsAlloIrat}, R{"PrintCsFekvoIrat", &FrmLorvanta::PrintCsFekvoIrat}},
    {R{"PrintAlloRCsekk", &FrmLorvanta::PrintAlloRCsekk}, R{"PrintFekvoRCsekk", &FrmLorvanta::PrintFekvoRCsekk},
     R{"PrintCsAlloRcsekk", &FrmLorvanta::PrintCsAlloRcsekk},
     R{"PrintCsFekvoRcsekk", &FrmLorvanta::PrintCsFekvoRcsekk}},
    {R{"PrintAlloULap", &FrmLorvanta::PrintAlloULap}, R{"PrintFekvoULap", &FrmLorvanta::PrintFekvoULap},
     R{"PrintCsAlloUlap", &FrmLorvanta::PrintCsAlloUlap}, R{"PrintCsFekvoUlap", &FrmLorvanta::PrintCsFekvoUlap}},
};

}  // namespace

PrintRoutine printRoutine(int tab, Feed feed, PrintButton button)
{
    if (tab < 0 || tab >= TabCount)
        return {};
    const int column = (button == PrintButton::Batch ? 2 : 0) + (feed == Feed::Fekvo ? 1 : 0);
    return Routines[tab][column];
}

std::optional<AmountRule> amountRule(int tab)
{
    switch (tab) {
    case 0: return AmountRule{QStringLiteral("txOsszeg"), LargestSlipAmount};
    case 6:
        return AmountRule{QStringLiteral("RtxOsszeg"), LargestSevenDigitAmount, QStringLiteral("cmdOldalCsere"),
                          QString::fromUtf8("Csekk Hátoldala")};
    case 7:
        return AmountRule{QStringLiteral("txUosszeg"), LargestSevenDigitAmount, QStringLiteral("cmdUtanvetOdalCsere"),
                          QString::fromUtf8("Hátoldala")};
    default: return std::nullopt;
    }
}

std::optional<qint32> printableAmount(const QString& text, qint32 limit)
{
    qint64 value = 0;
    bool anyDigit = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return std::nullopt;
    }
    if (!anyDigit || value < 1)
        return std::nullopt;
    return qint32(value);
}

QString amountRefusedText(qint32 limit)
{
    return QStringLiteral("Az összeg csak 1 és %1 Ft közötti egész szám lehet.\r\nA nyomtatás elmaradt.")
        .arg(groupedDigits(limit));
}

}  // namespace dispatch

namespace {

using namespace dispatch;

// The envelope picture's position, taken from the screen on every print; a caption that does not
// fit in 16 bits leaves the previous value.
void copyPicturePosition(FrmLorvanta& window)
{
    continueOnFailure([&] { kozos().Xpoz = numbers::valWhole16(window.text(QStringLiteral("lbXpoz"))); });
    continueOnFailure([&] { kozos().Ypoz = numbers::valWhole16(window.text(QStringLiteral("lbYpoz"))); });
}

// Refuses an amount whose words would not say what the figures say.
bool amountMayPrint(FrmLorvanta& window, int tab)
{
    const std::optional<AmountRule> rule = amountRule(tab);
    if (!rule || printableAmount(window.text(rule->box), rule->limit))
        return true;
    if (!rule->sideButton.isEmpty() && window.text(rule->sideButton) != rule->frontCaption)
        return true;  // the back side prints no amount
    window.dialogs().message(amountRefusedText(rule->limit), MsgButtons::Ok, MsgIcon::Exclamation,
                             AmountRefusedTitle);
    return false;
}

// A failure that leaves a routine ends here: its unfinished document is discarded, never left open
// for the next print to send, and the failure is told.
void callRoutine(FrmLorvanta& window, void (FrmLorvanta::*routine)())
{
    cancelPrintJobOnFailure(window.printer(), window.dialogs(), CancelMessage::ErrorNumber,
                            [&] { (window.*routine)(); });
}

void dispatchPrint(FrmLorvanta& window, PrintButton button)
{
    copyPicturePosition(window);
    int tab = -1;
    continueOnFailure([&] { tab = window.tabs()->currentIndex(); });
    Feed feed = Feed::Allo;
    continueOnFailure([&] {
        feed = window.selected(QStringLiteral("OpOrientacioAllo")) ? Feed::Allo : Feed::Fekvo;
    });
    const PrintRoutine chosen = printRoutine(tab, feed, button);
    if (!chosen.routine)
        return;
    if (button == PrintButton::Single) {
        if (!amountMayPrint(window, tab))
            return;
        bool confirmed = false;
        // The dialog opens on the printer the print goes to unless the user picks another. A chosen printer
        // stays the one whatever becomes the default meanwhile (a printer removed can leave another as the
        // only one); a chosen position no printer has is told before any dialog.
        continueOnFailure([&] { window.makePrinterInUseCurrent(); });
        try {
            confirmed = window.dialogs().showPrinter(window.printer());
        } catch (const AppError&) {
            // No dialog on a printer the print would not use (the chosen one is gone, none is the
            // default among several): the routine fails on the same printer and tells why.
            confirmed = true;
        }
        if (!confirmed)
            return;  // Cancel in the printer dialog cancels the print
    }
    callRoutine(window, chosen.routine);
}

}  // namespace

void FrmLorvanta::cmdPrint_Click() { dispatchPrint(*this, PrintButton::Single); }

void FrmLorvanta::cmdCsPrint_Click() { dispatchPrint(*this, PrintButton::Batch); }

}  // namespace lorvanta
