// The printer choice of the print panel and the label fonts of the label tab.

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include <functional>
#include <optional>

#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/fontfamilies.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/printer/cupsconnection.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/misc/labelfonts.h"

namespace lorvanta {

namespace {

constexpr int LabelLines = 5;

// What the printer box shows while the chosen printer is not installed (or no printer is at the stored position).
const QString ChosenPrinterMissing = QStringLiteral("A kijelölt nyomtató nincs telepítve");
// What it shows while the print service has not said which printers there are.
const QString AskingForPrinters = QStringLiteral("Nyomtatók lekérdezése…");
const QString ServiceNotAnswering = QStringLiteral("A nyomtatási szolgáltatás (CUPS) nem válaszol");
// What it shows while the default printer is to be used and there is none.
const QString NoDefaultPrinter = QStringLiteral("Nincs alapértelmezett nyomtató");
const QString NoPrinterInstalled = QStringLiteral("Nincs telepített nyomtató");

// The label preview line of each font row.
constexpr const char* PreviewLines[LabelLines] = {"lbNev1", "lbNev2", "lbHelyseg", "lbCim", "lbIrsz"};

// A control's font family; an empty name is refused.
void setFontName(QWidget* control, const QString& family)
{
    if (family.isEmpty())
        throw AppError(ErrorNumber::InvalidPropertyValue);
    QFont font = control->font();
    font.setFamily(family);
    control->setFont(font);
}

// A control's font size in points; a size of 0 or less is refused.
void setFontSize(QWidget* control, double points)
{
    if (!(points > 0))
        throw AppError(ErrorNumber::InvalidPropertyValue);
    QFont font = control->font();
    font.setPointSizeF(points);
    control->setFont(font);
}

// Reads Set.dat, lets `change` set one field and writes the whole record back where it changed; Beall holds what
// Set.dat holds. The failure where Set.dat cannot keep the change.
std::optional<AppError> storeMainSettings(const std::function<void(Beallitas&)>& change)
{
    try {
        Beallitas& settings = kozos().Beall;
        settings = readSettings<Beallitas>();
        Beallitas changed = settings;
        change(changed);
        if (encodeRecord(changed) != encodeRecord(settings)) {
            writeSettings(changed);
            settings = changed;
        }
    } catch (...) {
        return currentFailure();
    }
    return std::nullopt;
}

// A printer choice of the user's that Set.dat cannot keep: the window goes back to the one it keeps.
QString choiceNotStoredNotice(const AppError& failure)
{
    return QStringLiteral("A nyomtató választását a program nem tudta menteni a beállítások közé (%1), ezért a korábbi "
                          "választás marad érvényben: az ablak azt mutatja, és a program arra nyomtat.")
        .arg(failure.description());
}

// The chosen printer moved in the printer list, and Set.dat cannot keep its new position.
QString positionNotStoredNotice(const QString& printer, int storedPosition, const AppError& failure)
{
    return QStringLiteral("A(z) „%1” nyomtató új helyét a nyomtatók listájában a program nem tudta menteni (%2): most "
                          "is erre a nyomtatóra nyomtat, a következő indításkor azonban a lista %3. helyén álló "
                          "nyomtatót választja.")
        .arg(printer, failure.description())
        .arg(storedPosition + 1);
}

}  // namespace

void FrmLorvanta::Combo2_Click()
{
    QComboBox* printers = comboBox(QStringLiteral("Combo2"));
    setText(QStringLiteral("lbPrintNo"), QString::number(controls::listIndex(printers)));
    const qint16 position = numbers::toInt16(numbers::val(text(QStringLiteral("lbPrintNo"))));
    if (!storePrinterChoice([&](Beallitas& settings) { settings.NyomtatoIndex = position; })) {
        const QSignalBlocker shownOnly(printers);
        showChosenPrinter();
        setText(QStringLiteral("lbPrintNo"), QString::number(controls::listIndex(printers)));
        return;
    }
    m_printer.choosePrinter(position);
}

bool FrmLorvanta::storePrinterChoice(const std::function<void(Beallitas&)>& change)
{
    const std::optional<AppError> failure = storeMainSettings(change);
    if (failure)
        m_dialogs.message(choiceNotStoredNotice(*failure), MsgButtons::Ok, MsgIcon::Exclamation, printfailure::NoticeTitle);
    else
        m_positionNotStored.clear();
    return !failure;
}

bool FrmLorvanta::storeChosenPosition(int position)
{
    const std::optional<AppError> failure =
        storeMainSettings([&](Beallitas& settings) { settings.NyomtatoIndex = numbers::toInt16(position); });
    if (!failure) {
        m_positionNotStored.clear();
        return true;
    }
    // Told once while the same failure lasts, not at every change of the list.
    if (failure->description() != m_positionNotStored) {
        m_positionNotStored = failure->description();
        m_dialogs.message(positionNotStoredNotice(m_printer.printers().value(position), m_printer.chosenPosition(), *failure),
                          MsgButtons::Ok, MsgIcon::Exclamation, printfailure::NoticeTitle);
    }
    return false;
}

// What the printer box says while the print service has not answered its last ask: "" once it has.
QString serviceUnanswered(const Printer& printer)
{
    switch (printer.printService()) {
    case PrintService::Asking: return AskingForPrinters;
    case PrintService::NotAnswering: return ServiceNotAnswering;
    case PrintService::Answered: break;
    }
    return {};
}

// The same while the printer layer does not know which printers the list holds: "" once it does.
QString printersUnknown(const Printer& printer)
{
    return printer.printers().isEmpty() ? serviceUnanswered(printer) : QString();
}

bool FrmLorvanta::fillPrinterBox()
{
    QComboBox* printers = comboBox(QStringLiteral("Combo2"));
    const QStringList positions = m_printer.printers();
    if (controls::listTexts(printers) == positions)
        return false;
    controls::clearList(printers);
    for (const QString& name : positions) {
        controls::addItem(printers, name);
        controls::setText(printers, name);
    }
    return true;
}

void FrmLorvanta::printersChanged()
{
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    // The box lists the printers as the print service names them now, as the start-up would have filled it, had it
    // answered then. The chosen printer is only shown (its reaction would store the same again); the printer layer
    // stores its new position where it moved.
    bool listed = false;
    step([&] { listed = fillPrinterBox(); });
    if (listed) {
        step([&] {
            const QSignalBlocker shownOnly(comboBox(QStringLiteral("Combo2")));
            showChosenPrinter();
        });
        step([&] { fillLabelFontLists(); });
    }
    step([&] { showPrinterInUse(); });
    if (m_tellPrintersUnknown && m_printer.printService() == PrintService::NotAnswering)
        m_dialogs.message(printfailure::printersUnknownNotice(cups::AnswerLimit), MsgButtons::Ok, MsgIcon::Exclamation,
                          printfailure::NoticeTitle);
    m_tellPrintersUnknown = false;
}

void FrmLorvanta::chooseStoredPrinter(int position)
{
    m_printer.choosePrinter(position);
    showChosenPrinter();
}

void FrmLorvanta::showChosenPrinter()
{
    QComboBox* printers = comboBox(QStringLiteral("Combo2"));
    if (const QString unknown = printersUnknown(m_printer); !unknown.isEmpty()) {
        controls::setText(printers, unknown);
        return;
    }
    // Where the list has it now, which may be another place than the one Set.dat keeps.
    const QString chosen = m_printer.chosenPrinter();
    const int position = int(m_printer.printers().indexOf(chosen));
    if (!chosen.isEmpty() && position < controls::listCount(printers) && printers->itemText(position) == chosen) {
        controls::setListIndex(printers, position);
        controls::setText(printers, chosen);
        return;
    }
    // Never another printer's name, nor the chosen one's as if it were there: neither is where a print would go.
    const QSignalBlocker shownOnly(printers);
    controls::setListIndex(printers, -1);
    controls::setText(printers, ChosenPrinterMissing);
}

bool FrmLorvanta::printsOnDefaultPrinter() const
{
    return selected(indexed("opPrinter", 1));
}

void FrmLorvanta::makePrinterInUseCurrent()
{
    if (printsOnDefaultPrinter()) {
        const QString byDefault = m_printer.defaultPrinter();
        if (!byDefault.isEmpty())
            m_printer.setCurrentPrinter(byDefault);
        m_printer.setTrackDefault(true);
        return;
    }
    m_printer.setTrackDefault(false);
    m_printer.setCurrentPrinter(int(kozos().Beall.NyomtatoIndex));
}

void FrmLorvanta::showPrinterInUse()
{
    if (!printsOnDefaultPrinter()) {
        // The chosen printer is selected already; only its name comes back into the box.
        const QSignalBlocker unchanged(comboBox(QStringLiteral("Combo2")));
        showChosenPrinter();
        return;
    }
    // The default is the print service's to say.
    QString shown = serviceUnanswered(m_printer);
    if (shown.isEmpty())
        shown = m_printer.defaultPrinter();
    if (shown.isEmpty())
        shown = m_printer.printers().isEmpty() ? NoPrinterInstalled : NoDefaultPrinter;
    controls::setText(comboBox(QStringLiteral("Combo2")), shown);
}

void FrmLorvanta::takePrinterChosenInDialog(const QString& name)
{
    const int position = int(m_printer.printers().indexOf(name));
    QComboBox* printers = comboBox(QStringLiteral("Combo2"));
    if (!printsOnDefaultPrinter() && position >= 0 && position != controls::listIndex(printers))
        controls::setListIndex(printers, position);  // stored by Combo2's own reaction
    showPrinterInUse();
}

void FrmLorvanta::opPrinter_Click(int /*index*/)
{
    bool systemDefault = printsOnDefaultPrinter();
    if (!storePrinterChoice([&](Beallitas& settings) { settings.AlapNyomtato = systemDefault ? -1 : 0; })) {
        // Back to the option Set.dat keeps, which the prints follow.
        const QSignalBlocker first(option(indexed("opPrinter", 0)));
        const QSignalBlocker second(option(indexed("opPrinter", 1)));
        systemDefault = kozos().Beall.AlapNyomtato != 0;
        setSelected(indexed("opPrinter", systemDefault ? 1 : 0), true);
    }
    comboBox(QStringLiteral("Combo2"))->setEnabled(!systemDefault);
    showPrinterInUse();
    if (m_shownOnce) {
        // The user's choice: what the print service says now, and that it does not answer where it does not.
        m_tellPrintersUnknown = true;
        m_printer.refreshPrinters();
    }
}

// --- Label fonts -----------------------------------------------------------------------------------

// The fonts of the current printer, in each label line's font box; the text each box shows stays.
void FrmLorvanta::fillLabelFontLists()
{
    const QStringList fonts = fontfamilies::choices(m_printer);
    for (int line = 0; line < LabelLines; ++line)
        controls::addItems(comboBox(indexed("ComboBetuTipus1", line)), fonts);
}

void FrmLorvanta::ComboBetuTipus1_Click(int index)
{
    QLabel* sample = label(QStringLiteral("lbMinta"));
    const auto step = [](auto&& statement) { continueOnFailure(statement); };
    step([&] { setFontName(sample, fontfamilies::family(text(indexed("ComboBetuTipus1", index)))); });
    step([&] { setFontSize(sample, numbers::val(text(indexed("ComboBetuSize", index)))); });
    step([&] {
        QFont font = sample->font();
        font.setBold(false);
        font.setItalic(false);
        sample->setFont(font);
    });
}

void FrmLorvanta::ComboBetuSize_Click(int index)
{
    ComboBetuTipus1_Click(index);
}

void FrmLorvanta::cmbBetutipusok_Click()
{
    continueOnFailure([&] {
        BetuTipusok& names = kozos().CimkeBetuTipus;
        {
            RecordFile file(QString::fromLatin1(BetuTipusok::FileName), BetuTipusok::Length);
            for (int line = 0; line < LabelLines; ++line)
                names.BetuTipus[line] = text(indexed("ComboBetuTipus1", line));
            file.write(1, names);
        }
        BetuMeretek& sizes = kozos().CimkeBetuMeret;
        {
            // Opened before the sizes are read, so a size that is not a number leaves it as it was.
            RecordFile file(QString::fromLatin1(BetuMeretek::FileName), BetuMeretek::Length);
            for (int line = 0; line < LabelLines; ++line)
                sizes.BetuMeret[line] = numbers::strictWhole16(text(indexed("ComboBetuSize", line)));
            file.write(1, sizes);
        }
        m_dialogs.message(QStringLiteral(" \r\nA betűtípusok mentése megtörtént...\r\n "), MsgButtons::Ok,
                          MsgIcon::Exclamation, QStringLiteral("! Rendben !"));
    });
}

QFont FrmLorvanta::labelLineFont(int line) const
{
    QString family = fontfamilies::family(labelfonts::SetUpFont);
    double points = labelfonts::SetUpPoints;
    for (int row = 0; row <= line; ++row) {
        const QString name = fontfamilies::family(text(indexed("ComboBetuTipus1", row)));
        if (!name.isEmpty())
            family = name;
        const double size = numbers::val(text(indexed("ComboBetuSize", row)));
        if (size > 0)
            points = size;
    }
    QFont font = label(QLatin1String(PreviewLines[line]))->font();
    font.setFamily(family);
    font.setPointSizeF(points);
    return font;
}

// Every preview line with the custom label's text, in the font the label sheet prints it in.
void FrmLorvanta::txEgyediCimke_Change(int /*index*/)
{
    for (const int row : {0, 1, 3, 2, 4}) {
        QLabel* preview = label(QLatin1String(PreviewLines[row]));
        preview->setFont(labelLineFont(row));
        preview->setText(text(indexed("txEgyediCimke", row)));
    }
}

}  // namespace lorvanta
