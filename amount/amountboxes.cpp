// The amount boxes of the yellow slip, the money order and the cash-on-delivery card, and the word
// layout rules they share with the print routines.

#include "amount/amountboxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "amount/amountwords.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/numbers.h"
#include "common/printer/printer.h"
#include "common/recordfile.h"
#include "mainwindow/frmlorvanta.h"
#include "print/printframe.h"

namespace lorvanta {

// --- Word layout ---------------------------------------------------------------------------------

namespace wordlayout {

QString capitalised(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

// Below 1000 there are no thousands to spell, so a text of up to three digits has its words in the
// lower part alone.
bool movesUp(const QString& amountBoxText) { return amountBoxText.size() < 4; }

void setUpMeasuring(Printer& printer, const FixedText<25>& fontName, qint16 points)
{
    printer.setScaleMode(Printer::ScaleMillimetres);
    printframe::setFont(printer, fontName, points);
}

float measuredWidth(const Printer& printer, const QString& upper, const QString& lower)
{
    // The framing asterisks are added after the measuring and are not counted in this width.
    return float(printer.textWidth(lower + upper));
}

// The limit is narrowed to single precision too, so both sides compare in the same type; a width
// exactly at the limit still joins.
bool joins(float widthMm, double limitMm) { return widthMm <= float(limitMm); }

WordLines framedByLines(const QString& line1, const QString& line2)
{
    if (line2.isEmpty())
        return {u'*' + line1 + u'*', {}};
    return {u'*' + line1, line2 + u'*'};
}

WordLines framedByJoin(const QString& upper, const QString& lower, bool joined)
{
    if (joined)
        return {u'*' + upper + lower + u'*', {}};
    return {u'*' + upper, lower + u'*'};
}

QString amountFigures(const QString& amountText)
{
    const QString text = amountText.trimmed();
    QString figures;
    figures.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A blank is dropped only between two digits. In "12 345" the blank at index 2 follows "2"
        // and precedes "3", so it goes; in "12 Ft" it stays, because no digit follows.
        if (text[i].isSpace() && !figures.isEmpty() && figures.back().isDigit()) {
            qsizetype next = i;
            while (next < text.size() && text[next].isSpace())
                ++next;
            if (next < text.size() && text[next].isDigit()) {
                // The loop's own increment then lands on the digit at next, however many blanks
                // were skipped.
                i = next - 1;  // the blanks between two digits are left out
                continue;
            }
        }
        figures.append(text[i]);
    }
    return figures;
}

QString framedFigures(const QString& amountText)
{
    return QStringLiteral("***") + amountFigures(amountText) + QStringLiteral("***");
}

void spellAzazOsszeg()
{
    Kozos& k = kozos();
    k.AzazSzazas.clear();
    k.AzazEzres.clear();
    // In this namespace the name means the free function that spells a number, not the FrmLorvanta
    // member, which calls back into this routine.
    const AmountWords words = azaz1(k.AzazOsszeg);
    k.AzazEzres = words.upper;
    k.AzazSzazas = words.lower;
}

// The caller must set AzazOsszeg first. The printer keeps the scale and font set here, and Kozos
// keeps the capitalised, unframed words. For 1500 the parts are "Egyezer-" and "ötszáz", giving
// "*Egyezer-ötszáz*" on one line if they fit the limit.
WordLines batchWordLines(Printer& printer, const FixedText<25>& fontName, qint16 points, double limitMm)
{
    spellAzazOsszeg();
    setUpMeasuring(printer, fontName, points);
    Kozos& k = kozos();
    // Capitalised before measuring, so that the width is that of the text actually printed.
    k.AzazEzres = capitalised(k.AzazEzres);
    const float width = measuredWidth(printer, k.AzazEzres, k.AzazSzazas);
    return framedByJoin(k.AzazEzres, k.AzazSzazas, joins(width, limitMm));
}

}  // namespace wordlayout

// --- Amount in words -----------------------------------------------------------------------------

namespace {

const QString TxOsszeg = QStringLiteral("txOsszeg");
const QString Szoveg21 = QStringLiteral("txtSzoveg21");
const QString Szoveg11 = QStringLiteral("txtSzoveg11");
const QString LbOsszeg = QStringLiteral("lbOsszeg");

const QString RtxOsszeg = QStringLiteral("RtxOsszeg");
const QString RSzoveg21 = QStringLiteral("RtxtSzoveg21");
const QString RSzoveg11 = QStringLiteral("RtxtSzoveg11");
const QString RSzoveg12 = QStringLiteral("RtxtSzoveg12");
const QString RSzoveg22 = QStringLiteral("RtxtSzoveg22");

// Each part is emptied first (the lower one, then the upper one), then written once.
void writeWords(FrmLorvanta& window, const QString& upperBox, const QString& lowerBox, const AmountWords& words)
{
    window.setText(lowerBox, {});
    window.setText(upperBox, {});
    window.setText(upperBox, words.upper);
    window.setText(lowerBox, words.lower);
}

}  // namespace

void FrmLorvanta::azaz_rutin() { writeWords(*this, Szoveg21, Szoveg11, azazRutin(text(TxOsszeg))); }

void FrmLorvanta::Razaz_rutin() { writeWords(*this, RSzoveg21, RSzoveg11, razazRutin(text(RtxOsszeg))); }

// The result goes to Kozos only; no box on the window is touched.
void FrmLorvanta::azaz1() { wordlayout::spellAzazOsszeg(); }

// --- The yellow slip's amount box ----------------------------------------------------------------

void FrmLorvanta::txOsszeg_Change()
{
    using namespace wordlayout;
    // The words must be rewritten first, as the later steps rearrange what this call leaves in the
    // two boxes. For "500" it leaves an empty upper box and "ötszáz" below, which then moves up
    // and becomes "Ötszáz".
    azaz_rutin();
    const QString amount = text(TxOsszeg);
    if (movesUp(amount)) {
        setText(Szoveg21, text(Szoveg11));
        setText(Szoveg11, {});
    }
    // An amount such as "0" has no words, so only the figures label is updated; neither the
    // settings nor the printer is needed.
    if (text(Szoveg21).isEmpty()) {
        setText(LbOsszeg, amount);
        return;
    }
    setText(Szoveg21, capitalised(text(Szoveg21)));
    // Read again on every change, so the measuring uses the font currently stored; the shared copy
    // in Kozos is replaced along with it.
    const Beallitas& settings = kozos().Beall = readSettings<Beallitas>();
    // Set before the printer is used, so a failure while measuring still leaves the label showing
    // the new amount, with the words on two lines.
    setText(LbOsszeg, amount);
    setUpMeasuring(printer(), settings.BetuTipus2, settings.BetuMeret2);
    if (joins(measuredWidth(printer(), text(Szoveg21), text(Szoveg11)), SlipJoinLimitMm)) {
        // The joined text has to be written before the lower box is emptied, or the lower part
        // would be lost.
        setText(Szoveg21, text(Szoveg21) + text(Szoveg11));
        setText(Szoveg11, {});
    }
}

void FrmLorvanta::txOsszeg_Click() { txOsszeg_Change(); }

void FrmLorvanta::txtSzoveg21_Change() { setText(QStringLiteral("txtSzoveg22"), text(Szoveg21)); }

void FrmLorvanta::txtSzoveg11_Change() { setText(QStringLiteral("txtSzoveg12"), text(Szoveg11)); }

// --- The money order's amount box ----------------------------------------------------------------

namespace {

// The steps of both reactions; `step` runs one statement in the reaction's failure style.
template <typename Step>
void moneyOrderAmountBox(FrmLorvanta& w, Step&& step)
{
    using namespace wordlayout;
    // Each statement is its own step, so the caller's wrapper decides whether a failure skips just
    // that statement or ends the whole reaction.
    step([&] { w.Razaz_rutin(); });
    // A test that fails runs the block it guards.
    bool moveUp = true;
    step([&] { moveUp = movesUp(w.text(RtxOsszeg)); });
    if (moveUp) {
        step([&] { w.setText(RSzoveg21, w.text(RSzoveg11)); });
        step([&] { w.setText(RSzoveg11, {}); });
    }
    const auto setLabels = [&] {
        step([&] { w.setText(QStringLiteral("RlbOsszeg"), w.text(RtxOsszeg)); });
        step([&] { w.setText(QStringLiteral("lbOsszeg2"), w.text(RtxOsszeg)); });
    };
    // Starts as true, so if the box cannot be read and the reaction goes on, it sets the labels
    // and stops.
    bool wordsEmpty = true;
    step([&] { wordsEmpty = w.text(RSzoveg21).isEmpty(); });
    if (wordsEmpty) {
        setLabels();
        return;
    }
    step([&] { w.setText(RSzoveg21, capitalised(w.text(RSzoveg21))); });
    // A reference to the shared settings: if the reading fails and the steps go on, the values
    // from the last successful reading are used.
    RcsekkBeallitas& settings = kozos().RcsekkBeall;
    step([&] { settings = readSettings<RcsekkBeallitas>(); });
    setLabels();
    // Scale, font name and font size are set in separate steps instead of through setUpMeasuring,
    // so that one failing does not prevent the others.
    step([&] { w.printer().setScaleMode(Printer::ScaleMillimetres); });
    step([&] { w.printer().setFontName(settings.BetuTipus2.trimmed()); });
    step([&] { w.printer().setFontSize(settings.BetuMeret2); });
    float width = 0;  // counts as 0 when it cannot be measured
    step([&] { width = measuredWidth(w.printer(), w.text(RSzoveg21), w.text(RSzoveg11)); });
    // A width left at 0 is within the limit, so words that could not be measured are joined.
    if (!joins(width, SlipJoinLimitMm)) {
        // These copies are written here, not by change reactions as on the yellow slip, and the
        // numbering differs: box 12 takes the upper part and box 22 the lower.
        step([&] { w.setText(RSzoveg12, w.text(RSzoveg21)); });
        step([&] { w.setText(RSzoveg22, w.text(RSzoveg11)); });
        return;
    }
    step([&] { w.setText(RSzoveg21, w.text(RSzoveg21) + w.text(RSzoveg11)); });
    step([&] { w.setText(RSzoveg11, {}); });
    // Copied after the joining, so this box gets the whole line and its partner is emptied.
    step([&] { w.setText(RSzoveg12, w.text(RSzoveg21)); });
    step([&] { w.setText(RSzoveg22, {}); });
}

}  // namespace

void FrmLorvanta::RtxOsszeg_Change()
{
    // While the amount is being edited, a failing statement is skipped and the next one still
    // runs.
    moneyOrderAmountBox(*this, [](auto&& statement) { continueOnFailure(statement); });
}

void FrmLorvanta::RtxOsszeg_Click()
{
    // On picking an entry, the first failure leaves the reaction at once and ends at the guard set
    // up in react.
    moneyOrderAmountBox(*this, [](auto&& statement) { statement(); });
}

// --- The cash-on-delivery card's amount box ------------------------------------------------------

void FrmLorvanta::txUosszeg_Change()
{
    using namespace wordlayout;
    Kozos& k = kozos();
    const QString amount = text(QStringLiteral("txUosszeg"));
    // An empty box reads as 0; only a number beyond the range of a double gives no value. The
    // throw then comes before any change, so Kozos and the labels keep the previous amount.
    const std::optional<double> value = amountTextValue(amount);
    if (!value)
        throw AppError(ErrorNumber::Overflow);
    // azaz1 takes its input from AzazOsszeg, so this must come before that call.
    k.AzazOsszeg = numbers::toInt32(*value);
    setText(QStringLiteral("lbUosszeg"), amount);
    azaz1();
    k.Beall = readSettings<Beallitas>();
    setUpMeasuring(printer(), k.Beall.BetuTipus2, k.Beall.BetuMeret2);
    k.AzazEzres = capitalised(k.AzazEzres);
    const float width = measuredWidth(printer(), k.AzazEzres, k.AzazSzazas);
    const WordLines lines = framedByJoin(k.AzazEzres, k.AzazSzazas, joins(width, CodBoxJoinLimitMm));
    setText(QStringLiteral("lbosszegBetuvel1"), lines.line1);
    setText(QStringLiteral("lbosszegBetuvel2"), lines.line2);
}

// --- Wiring --------------------------------------------------------------------------------------

namespace {

// A reaction runs at the event boundary: a failure ends it without ending the program.
template <typename Sender, typename Signal>
void react(FrmLorvanta* window, Sender* sender, Signal signal, void (FrmLorvanta::*reaction)())
{
    // The window is the connection's context, so the reaction cannot run once the window is
    // destroyed. The lambda takes no arguments; Qt drops those the signal carries, such as the new
    // text.
    QObject::connect(sender, signal, window,
                     [window, reaction] { guardEvent(&window->printer(), [&] { (window->*reaction)(); }); });
}

}  // namespace

void FrmLorvanta::connectAmountAndPrintReactions()
{
    // Not wrapped like the groups below: a failure to find or wire a print button leaves this
    // method.
    react(this, button(QStringLiteral("cmdPrint")), &QPushButton::clicked, &FrmLorvanta::cmdPrint_Click);
    react(this, button(QStringLiteral("cmdCsPrint")), &QPushButton::clicked, &FrmLorvanta::cmdCsPrint_Click);

    // The tabs' controls are wired where they exist.
    continueOnFailure([&] {
        // If the lookup fails, both connections of this group are skipped and the next group is
        // still tried.
        QComboBox* amount = comboBox(TxOsszeg);
        react(this, amount, &QComboBox::editTextChanged, &FrmLorvanta::txOsszeg_Change);
        // Qt sends activated even when the user picks the entry that is already current, so the
        // words are then laid out again.
        react(this, amount, &QComboBox::activated, &FrmLorvanta::txOsszeg_Click);
    });
    continueOnFailure([&] {
        react(this, textBox(Szoveg21), &QLineEdit::textChanged, &FrmLorvanta::txtSzoveg21_Change);
        react(this, textBox(Szoveg11), &QLineEdit::textChanged, &FrmLorvanta::txtSzoveg11_Change);
    });
    continueOnFailure([&] {
        QComboBox* amount = comboBox(RtxOsszeg);
        react(this, amount, &QComboBox::editTextChanged, &FrmLorvanta::RtxOsszeg_Change);
        react(this, amount, &QComboBox::activated, &FrmLorvanta::RtxOsszeg_Click);
    });
    continueOnFailure([&] {
        react(this, textBox(QStringLiteral("txUosszeg")), &QLineEdit::textChanged, &FrmLorvanta::txUosszeg_Change);
    });
}

}  // namespace lorvanta
