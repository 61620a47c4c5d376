// The amounts dialog: the twelve amount slots of the selected payer.

#include "database/frmosszegek.h"

#include <QComboBox>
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
#include "mainwindow/controlfactory.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

const QString PayersFile = QString::fromLatin1(NevekRekord::FileName);
constexpr int SlotCount = 12;
constexpr int DialogSizeTwips = 5985;

// Slot numbers show in two characters: " 1" .. " 9", "10" .. "12".
QString slotText(int slot)
{
    return QString::number(slot).rightJustified(2, u' ');
}

QString payerAddress(const NevekRekord& payer)
{
    return payer.Irszam.text() + u' ' + payer.Helyseg.trimmed() + QStringLiteral(", ") + payer.Cim.text();
}

QString emptySlotQuestion()
{
    return u("Nem írtál be új összeget, így a\r\nmeglévő összeg törölve lesz!\r\nMehet a törlés?");
}

QString amountOutOfRangeMessage()
{
    return u("Az összeg 1 és %1 Ft között lehet.\r\n(A 0 összeg kiüríti a tételt.)")
        .arg(NevekRekord::LargestAmount);
}

}  // namespace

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

void FrmOsszegek::build()
{
    setFixedSize(make::px(DialogSizeTwips), make::px(DialogSizeTwips));
    make::label(this, QStringLiteral("Label1(0)"), u("Feladó neve:"), 150, 210, 1095, 255);
    m_lbNev = make::label(this, QStringLiteral("lbNev"), {}, 1260, 210, 4635, 255);
    make::setBold(m_lbNev);
    make::label(this, QStringLiteral("Label1(1)"), u("Feladó címe:"), 150, 510, 1095, 255);
    m_lbCim = make::label(this, QStringLiteral("lbCim"), {}, 1260, 510, 4665, 255);
    make::setBold(m_lbCim);
    make::label(this, QStringLiteral("Label1(2)"), u("Eddig felvett összegek:"), 240, 960, 1845, 255);
    m_list = new ListView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumns({{u("Sorszám"), 1000, Qt::AlignLeft}, {u("Összeg"), 1440, Qt::AlignRight}});
    make::place(m_list, 210, 1230, 2475, 4635);
    make::label(this, QStringLiteral("Label1(3)"), u("Új összeg:"), 3060, 1320, 855, 255);
    m_text1 = make::textBox(this, QStringLiteral("Text1"), 3930, 1290, 1665, 315);
    m_cmdRogzit = make::button(this, QStringLiteral("cmdRogzit"), u("&Rögzítés"), 4080, 1680, 1245, 345);
    m_cmdModosit = make::button(this, QStringLiteral("cmdModosit"), u("&Módosítás"), 4080, 2190, 1275, 375);
    m_cmdTorol = make::button(this, QStringLiteral("cmdTorol"), u("&Törlés"), 4080, 2760, 1275, 375);
    for (QPushButton* button : {m_cmdRogzit, m_cmdModosit, m_cmdTorol})
        button->setEnabled(false);
    QLabel* note = make::label(this, QStringLiteral("Label2"), u("Egy-egy ügyfélhez 12 összeg rögzíthető!"), 3180,
                               3870, 2295, 705);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #000080;"));
    make::setBold(note);
    make::button(this, QStringLiteral("cmdBezar"), u("&Bezár"), 4650, 5460, 1125, 375);
}

// The handlers have no handling of their own: a failure ends the handler and is shown in a message.
void FrmOsszegek::connectReactions()
{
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
    m_list->clear();
    kozos().AktNevek = readRecord<NevekRekord>(PayersFile, kozos().KijeloltRekord);
    const NevekRekord& payer = kozos().AktNevek;
    QComboBox* amounts = m_main.comboBox(QStringLiteral("txOsszeg"));
    controls::clearList(amounts);
    m_lbNev->setText(payer.Nev.text());
    m_lbCim->setText(payerAddress(payer));
    QVector<QStringList> rows;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const qint32 amount = payer.Osszegek[slot];
        if (!NevekRekord::isUsedAmount(amount))
            continue;
        controls::addItem(amounts, QString::number(amount));
        rows.append({slotText(slot), QString::number(amount)});
    }
    m_list->addRows(rows);
}

void FrmOsszegek::Form_Load()
{
    controls::centreOnScreen(this);
    if (kozos().KijeloltRekord != 0)
        Beolvas();
}

void FrmOsszegek::ListView1_ItemClick(int row)
{
    KijeloltSorszam = m_list->text(row, 0).trimmed().toInt();
    enableSlotButtons(true);
}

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
    if (std::nearbyint(numbers::val(m_text1->text())) == 0) {
        const MsgAnswer answer =
            m_dialogs.message(emptySlotQuestion(), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral(" FIGYELEM "));
        if (answer == MsgAnswer::No) {
            m_text1->setFocus();
            return;
        }
    }
    const std::optional<qint32> amount = enteredAmount();
    if (!amount)
        return;
    const int slot = KijeloltSorszam;
    changeSlots([&](NevekRekord& payer) { payer.Osszegek[slot] = *amount; });
    enableSlotButtons(false);
    Beolvas();
}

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
    const double amount = std::nearbyint(numbers::val(m_text1->text()));  // halves to even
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
    RecordFile payers(PayersFile, NevekRekord::Length);
    const int n = kozos().KijeloltRekord;
    if (n < 1 || n > payers.count())
        throw AppError(ErrorNumber::BadRecordNumber, u("Nincs kiválasztott címzett. Válasszon egyet a listából!"));
    kozos().AktNevek = payers.read<NevekRekord>(n);
    change(kozos().AktNevek);
    payers.write(n, kozos().AktNevek);
}

void FrmOsszegek::enableSlotButtons(bool enabled)
{
    m_cmdModosit->setEnabled(enabled);
    m_cmdTorol->setEnabled(enabled);
}

}  // namespace lorvanta
