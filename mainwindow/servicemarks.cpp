// The small reactions that keep the form pictures in step with the fields: the "X" marks of the
// service boxes, the declared value, the official receipt's return-address options and barcode line,
// the payer identifier as payment title and the copies on the yellow slip's stub.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/failurestyle.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

struct ServiceMark {
    const char* box;
    const char* mark;
};

constexpr ServiceMark ServiceMarks[] = {
    {"chkSK", "lbX(0)"},      {"chkPRI", "lbX(1)"},       {"chkPL", "lbX(2)"},         {"chkLEGI", "lbX(3)"},
    {"chk5", "lbX(4)"},       {"chk6", "lbX(5)"},         {"chkTPri", "lbX(6)"},       {"chkTSk", "lbX(7)"},
    {"chkTUv", "lbX(8)"},     {"chkLevel", "lbX(9)"},     {"chkKCsomag", "lbX(10)"},   {"chkUtanvetR", "lbUtXR"},
    {"chkUtanvetEL", "lbUtXEL"},
};

QString markOf(const QString& box)
{
    for (const ServiceMark& service : ServiceMarks) {
        if (box == QLatin1String(service.box))
            return QLatin1String(service.mark);
    }
    throw AppError(ErrorNumber::SubscriptOutOfRange);
}

// Without the blanks at both ends; other white space stays.
QString withoutBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

const QString ReturnAddressLabels[] = {QStringLiteral("lbIratFeladoNev"), QStringLiteral("lbIratFeladoCim1"),
                                       QStringLiteral("lbIratFeladoCim2")};

}  // namespace

void FrmLorvanta::connectServiceMarkReactions()
{
    Printer* const printer = &m_printer;
    const auto onToggled = [&](const QString& box, auto reaction) {
        connect(checkBox(box), &QCheckBox::toggled, this, guarded(printer, std::move(reaction)));
    };
    const auto onEdited = [&](const char* box, auto reaction) {
        connect(textBox(QLatin1String(box)), &QLineEdit::textChanged, this, guarded(printer, std::move(reaction)));
    };
    for (const ServiceMark& service : ServiceMarks) {
        const QString box = QLatin1String(service.box);
        onToggled(box, [this, box] { serviceBox_Click(box); });
    }
    onToggled(QStringLiteral("chkErtek"), [this] { chkErtek_Click(); });
    for (int i = 0; i < 3; ++i)
        onToggled(indexed("chkVisszaCimPrint", i), [this, i] { chkVisszaCimPrint_Click(i); });
    onToggled(QStringLiteral("chkVkod"), [this] { chkVkod_Click(); });
    onToggled(QStringLiteral("chkBefAzonMasolasa"), [this] { chkBefAzonMasolasa_Click(); });
    onEdited("txtIratSzama", [this] { txtIratSzama_Change(); });
    onEdited("txCim1", [this] { txCim1_Change(); });
    onEdited("txCim2", [this] { txCim2_Change(); });
    onEdited("txIrszam", [this] { txIrszam_Change(); });
}

// The mark shows exactly while its box is ticked.
void FrmLorvanta::serviceBox_Click(const QString& box)
{
    control(markOf(box))->setVisible(value(box) == 1);
}

void FrmLorvanta::chkErtek_Click()
{
    const bool ticked = value(QStringLiteral("chkErtek")) == 1;
    control(QStringLiteral("txErtek"))->setVisible(ticked);
    control(indexed("lbFt", 0))->setVisible(ticked);
    if (ticked)
        control(QStringLiteral("txErtek"))->setFocus();
}

// Only "the sender equals the return address" acts; the other two are read when printing.
void FrmLorvanta::chkVisszaCimPrint_Click(int index)
{
    if (index != 2)
        return;
    const bool same = value(indexed("chkVisszaCimPrint", 2)) != 0;
    for (int line = 0; line < 3; ++line)
        setText(indexed("txtIratFelado", line), same ? text(ReturnAddressLabels[line]) : QString());
    if (!same)
        control(indexed("txtIratFelado", 0))->setFocus();
}

void FrmLorvanta::chkVkod_Click()
{
    QWidget* barcode = control(QStringLiteral("lbVkod"));
    if (value(QStringLiteral("chkVkod")) == 1) {
        barcode->show();
        setText(QStringLiteral("lbVkod"), withoutBlanks(text(QStringLiteral("txtIratSzama"))));
    } else {
        barcode->hide();
    }
}

void FrmLorvanta::txtIratSzama_Change()
{
    if (value(QStringLiteral("chkVkod")) == 1)
        setText(QStringLiteral("lbVkod"), withoutBlanks(text(QStringLiteral("txtIratSzama"))));
}

void FrmLorvanta::chkBefAzonMasolasa_Click()
{
    const bool copy = value(QStringLiteral("chkBefAzonMasolasa")) == 1;
    setText(QStringLiteral("txtJogcim2"), copy ? text(QStringLiteral("txBefizAzonosito")) : QString());
}

// The stub's copies of the slip's address; the name's copy belongs to the name box's own reaction.
void FrmLorvanta::txCim1_Change() { setText(indexed("Text1", 0), text(QStringLiteral("txCim1"))); }
void FrmLorvanta::txCim2_Change() { setText(indexed("Text1", 2), text(QStringLiteral("txCim2"))); }
void FrmLorvanta::txIrszam_Change() { setText(indexed("Text1", 3), text(QStringLiteral("txIrszam"))); }

}  // namespace lorvanta
