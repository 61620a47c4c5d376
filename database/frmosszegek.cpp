// The amounts dialog: the twelve amount slots of the selected payer.

#include "database/frmosszegek.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "common/controls.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/numbers.h"
#include "common/recordfile.h"
#include "common/utf8.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

// Shows the selected payer's used amount slots and changes them one at a time. The selection comes
// from kozos().KijeloltRekord, and the record passes through the shared kozos().AktNevek, so both
// listing and changing overwrite what it held. A row click stores the slot number that changing
// and emptying then need. Each change goes through changeSlots, which reads, alters and writes the
// record, and Beolvas then reads it back, so the list shows what the file holds.
const QString PayersFile = QString::fromLatin1(NevekRekord::FileName);
constexpr int SlotCount = 12;
constexpr int DialogSizeTwips = 5985;

// Slot numbers show in two characters: " 1" .. " 9", "10" .. "12".
QString slotText(int slot)
{
    return QString::number(slot).rightJustified(2, u' ');
}

// Only the town is trimmed, so that the comma follows it directly.
QString payerAddress(const NevekRekord& payer)
{
    return payer.Irszam.text() + u' ' + payer.Helyseg.trimmed() + QStringLiteral(", ") + payer.Cim.text();
}

QString emptySlotQuestion()
{
    return u("Nem írtál be új összeget, így a\r\nmeglévő összeg törölve lesz!\r\nMehet a törlés?");
}

// The limit in the text comes from the record type, so the message changes along with
// NevekRekord::LargestAmount.
QString amountOutOfRangeMessage()
{
    return u("Az összeg 1 és %1 Ft között lehet.\r\n(A 0 összeg kiüríti a tételt.)")
        .arg(NevekRekord::LargestAmount);
}

}  // namespace

// The order matters: build() creates and names the controls, registerChildren makes them findable
// by name, and connectReactions already looks up cmdBezar that way. Form_Load comes last because
// it fills the list and the labels. It runs outside the reporting wrapper, so a failed read there
// leaves the constructor as an exception.
FrmOsszegek::FrmOsszegek(FrmLorvanta& main, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_main(main), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmOsszegek"));
    setWindowTitle(u("Összegek felvitele"));
    setModal(true);
    build();
    m_controls.registerChildren(*this);
    connectReactions();
    Form_Load();
}

FrmOsszegek::~FrmOsszegek() = default;

QWidget* FrmOsszegek::control(const QString& name) const { return m_controls.control(name); }

// The captions take the room their text needs; the dialog keeps at least its designed size.
void FrmOsszegek::build()
{
    const auto caption = [this](const char* name, const char* text) {
        auto* label = new QLabel(u(text), this);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    const auto value = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        make::setBold(label);
        return label;
    };
    const auto button = [this](const char* name, const char* text) {
        return make::button(this, QLatin1String(name), u(text), 0, 0, 1275, 375);
    };

    auto* payer = new QGridLayout;
    payer->addWidget(caption("Label1(0)", "Feladó neve:"), 0, 0);
    payer->addWidget(m_lbNev = value("lbNev"), 0, 1);
    payer->addWidget(caption("Label1(1)", "Feladó címe:"), 1, 0);
    payer->addWidget(m_lbCim = value("lbCim"), 1, 1);
    payer->setColumnStretch(1, 1);

    m_list = new ListView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    // Column 0 must stay the slot number: ListView1_ItemClick reads it back from the row's text.
    m_list->setColumns({{u("Sorszám"), 1000, Qt::AlignLeft}, {u("Összeg"), 1440, Qt::AlignRight}});
    m_list->setMinimumWidth(make::px(2475));
    auto* slots = new QVBoxLayout;
    slots->addWidget(caption("Label1(2)", "Eddig felvett összegek:"));
    slots->addWidget(m_list, 1);

    auto* amount = new QHBoxLayout;
    amount->addWidget(caption("Label1(3)", "Új összeg:"));
    m_text1 = make::textBox(this, QStringLiteral("Text1"), 0, 0, 1665, 315);
    amount->addWidget(m_text1);
    m_cmdRogzit = button("cmdRogzit", "&Rögzítés");
    m_cmdModosit = button("cmdModosit", "&Módosítás");
    m_cmdTorol = button("cmdTorol", "&Törlés");
    // Nothing is typed or clicked yet: Text1_Change enables the first button, a row click the
    // other two.
    for (QPushButton* slotButton : {m_cmdRogzit, m_cmdModosit, m_cmdTorol})
        slotButton->setEnabled(false);
    QLabel* note = caption("Label2", "Egy-egy ügyfélhez 12 összeg rögzíthető!");
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #000080;"));
    make::setBold(note);

    auto* actions = new QVBoxLayout;
    actions->addLayout(amount);
    for (QPushButton* slotButton : {m_cmdRogzit, m_cmdModosit, m_cmdTorol})
        actions->addWidget(slotButton, 0, Qt::AlignHCenter);
    actions->addStretch(1);
    actions->addWidget(note);
    actions->addStretch(1);
    // No member keeps this button; connectReactions finds it by its name.
    actions->addWidget(button("cmdBezar", "&Bezár"), 0, Qt::AlignRight);

    auto* work = new QHBoxLayout;
    work->addLayout(slots, 1);
    work->addSpacing(12);
    work->addLayout(actions);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addLayout(payer);
    layout->addSpacing(8);
    layout->addLayout(work, 1);
    resize(make::px(DialogSizeTwips), make::px(DialogSizeTwips));
}

// The handlers have no handling of their own: a failure ends the handler and is shown in a message.
void FrmOsszegek::connectReactions()
{
    // Wraps a handler so that an AppError ends in a message box. The returned lambda takes
    // whatever arguments the signal sends and drops them, so one wrapper fits both clicked(bool)
    // and textChanged(QString). The handler is captured by copy because the connection outlives
    // this function.
    const auto reported = [this](auto handler) {
        return [this, handler](auto&&...) {
            reportOnFailure(handler, [this](const AppError& error) {
                m_dialogs.message(error.description(), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Hiba"));
            });
        };
    };
    connect(m_list, &ListView::itemClick, this, [this](int row) { ListView1_ItemClick(row); });
    connect(m_text1, &QLineEdit::textChanged, this, reported([this] { Text1_Change(); }));
    connect(m_cmdRogzit, &QPushButton::clicked, this, reported([this] { cmdRogzit_Click(); }));
    connect(m_cmdModosit, &QPushButton::clicked, this, reported([this] { cmdModosit_Click(); }));
    connect(m_cmdTorol, &QPushButton::clicked, this, reported([this] { cmdTorol_Click(); }));
    connect(qobject_cast<QPushButton*>(control(QStringLiteral("cmdBezar"))), &QPushButton::clicked, this,
            [this] { cmdBezar_Click(); });
}

// Lists the used slots and offers the same amounts, in slot order, in the main window's txOsszeg.
void FrmOsszegek::Beolvas()
{
    // Cleared before the read, so a failed read leaves an empty list rather than another state's
    // slots.
    m_list->clear();
    kozos().AktNevek = readRecord<NevekRekord>(PayersFile, kozos().KijeloltRekord);
    const NevekRekord& payer = kozos().AktNevek;
    QComboBox* amounts = m_main.comboBox(QStringLiteral("txOsszeg"));
    controls::clearList(amounts);
    m_lbNev->setText(payer.Nev.text());
    m_lbCim->setText(payerAddress(payer));
    QVector<QStringList> rows;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // Unused slots get no row, so row and slot numbers differ: with slots 1 and 3 used, row 1
        // (the second) shows " 3".
        const qint32 amount = payer.Osszegek[slot];
        if (!NevekRekord::isUsedAmount(amount))
            continue;
        controls::addItem(amounts, QString::number(amount));
        rows.append({slotText(slot), QString::number(amount)});
    }
    m_list->addRows(rows);
}

// Record 0 means no payer is selected; the dialog then opens with an empty list and blank labels.
void FrmOsszegek::Form_Load()
{
    controls::centreOnScreen(this);
    if (kozos().KijeloltRekord != 0)
        Beolvas();
}

void FrmOsszegek::ListView1_ItemClick(int row)
{
    // The slot comes from the text, not from the row index, as unused slots are not listed.
    KijeloltSorszam = m_list->text(row, 0).trimmed().toInt();
    enableSlotButtons(true);
}

// Empty text disables the button and a positive value enables it; other text leaves it as it was.
// The upper limit is checked only on the click, by enteredAmount.
void FrmOsszegek::Text1_Change()
{
    const QString text = m_text1->text();
    if (text.isEmpty())
        m_cmdRogzit->setEnabled(false);
    else if (numbers::val(text) > 0)
        m_cmdRogzit->setEnabled(true);
}

// The first free slot takes the amount; with none free nothing changes.
void FrmOsszegek::cmdRogzit_Click()
{
    const std::optional<qint32> amount = enteredAmount();
    if (!amount)
        return;
    changeSlots([&](NevekRekord& payer) {
        // With 500, 0, 300 stored, a new 200 goes into the second place. The return leaves only
        // the lambda; changeSlots still writes the record.
        for (qint32& slot : payer.Osszegek) {
            if (slot == 0) {
                slot = *amount;
                return;
            }
        }
    });
    Beolvas();
}

// 0 empties the clicked slot, after a question.
void FrmOsszegek::cmdModosit_Click()
{
    // Rounded as in enteredAmount, so 0.4 also counts as emptying and brings up the question.
    if (std::nearbyint(numbers::val(m_text1->text())) == 0) {
        const MsgAnswer answer =
            m_dialogs.message(emptySlotQuestion(), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral(" FIGYELEM "));
        if (answer == MsgAnswer::No) {
            m_text1->setFocus();
            return;
        }
    }
    // An accepted 0 comes back as a value, not as an empty result, so emptying takes the same path
    // as changing.
    const std::optional<qint32> amount = enteredAmount();
    if (!amount)
        return;
    const int slot = KijeloltSorszam;
    changeSlots([&](NevekRekord& payer) { payer.Osszegek[slot] = *amount; });
    // The refilled list has no clicked row, so both buttons wait for the next click.
    enableSlotButtons(false);
    Beolvas();
}

// The other amounts keep their slots: emptying slot 2 of three leaves 1 and 3, and the next new
// amount can take the gap.
void FrmOsszegek::cmdTorol_Click()
{
    const int slot = KijeloltSorszam;
    changeSlots([&](NevekRekord& payer) { payer.Osszegek[slot] = 0; });
    enableSlotButtons(false);
    Beolvas();
}

void FrmOsszegek::cmdBezar_Click()
{
    close();
}

std::optional<qint32> FrmOsszegek::enteredAmount()
{
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double amount = std::nearbyint(numbers::val(m_text1->text()));  // halves to even
    // The range is tested while the value is still a double, so a huge entry is refused before the
    // conversion to 32 bits. Zero is let through separately because it marks a free slot.
    if (amount != 0 && !NevekRekord::isUsedAmount(amount)) {
        m_dialogs.message(amountOutOfRangeMessage(), MsgButtons::Ok, MsgIcon::Exclamation, u("Figyelem!"));
        return std::nullopt;
    }
    return numbers::toInt32(amount);
}

// Only a payer that exists is changed: after the database was replaced the number may name none.
template <typename Change>
void FrmOsszegek::changeSlots(Change&& change)
{
    // The record is read afresh just before the change, so only what the callback alters differs
    // from the file. The number check comes first: a refusal leaves both AktNevek and the file
    // untouched.
    RecordFile payers(PayersFile, NevekRekord::Length);
    const int n = kozos().KijeloltRekord;
    if (n < 1 || n > payers.count())
        throw AppError(ErrorNumber::BadRecordNumber, u("Nincs kiválasztott címzett. Válasszon egyet a listából!"));
    kozos().AktNevek = payers.read<NevekRekord>(n);
    change(kozos().AktNevek);
    payers.write(n, kozos().AktNevek);
}

// Covers just the two buttons that act on the clicked slot; cmdRogzit depends on the typed text
// instead.
void FrmOsszegek::enableSlotButtons(bool enabled)
{
    m_cmdModosit->setEnabled(enabled);
    m_cmdTorol->setEnabled(enabled);
}

}  // namespace lorvanta
