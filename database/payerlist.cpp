// The payer list of the main window: filling, sorting, taking rows out of the view, the name search
// and deleting a payer.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStringBuilder>

#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "database/payerdatabase.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

const QString PayerList = QStringLiteral("ListView1");
constexpr int DeleteKey = Qt::Key_Delete;
constexpr int RecordNumberWidth = 6;

enum class RecordNumber { Padded, Plain };

QString upperCase(const QString& text, const QLocale& locale = QLocale::system())
{
    return locale.toUpper(text);
}

// Name; postcode as stored, town, street as stored; record number.
QStringList payerRow(const NevekRekord& payer, int number, RecordNumber style)
{
    const QString address =
        payer.Irszam.text() % QLatin1Char(' ') % payer.Helyseg.trimmed() % QLatin1String(", ") % payer.Cim.text();
    QString recordNumber = QString::number(number);
    if (style == RecordNumber::Padded)
        recordNumber = recordNumber.rightJustified(RecordNumberWidth, QLatin1Char(' '));
    return {payer.Nev.trimmed(), address, recordNumber};
}

// The rows of the payers that pass the filter, in record order. Leaves AktNevek at the last record.
template <typename Filter>
QVector<QStringList> payerRows(const std::vector<NevekRekord>& payers, RecordNumber style, Filter&& include)
{
    QVector<QStringList> rows;
    rows.reserve(qsizetype(payers.size()));
    for (size_t i = 0; i < payers.size(); ++i)
        if (include(payers[i]))
            rows.append(payerRow(payers[i], int(i) + 1, style));
    if (!payers.empty())
        kozos().AktNevek = payers.back();
    return rows;
}

QVector<QStringList> allPayerRows(const std::vector<NevekRekord>& payers, RecordNumber style)
{
    return payerRows(payers, style, [](const NevekRekord&) { return true; });
}

// A name matches when it is not blank and holds the search text, both upper-cased and trimmed.
QVector<QStringList> matchingPayerRows(const std::vector<NevekRekord>& payers, const QString& searchText)
{
    const QLocale locale = QLocale::system();
    const QString wanted = upperCase(searchText.trimmed(), locale);
    return payerRows(payers, RecordNumber::Plain, [&](const NevekRekord& payer) {
        const QString name = upperCase(payer.Nev.trimmed(), locale);
        return !name.isEmpty() && name.contains(wanted);
    });
}

QString deleteQuestion(const QString& name)
{
    return QStringLiteral("Biztos mehet \r\n") + upperCase(name) + QStringLiteral("\r\n\r\ntörlése?");
}

}  // namespace

void FrmLorvanta::connectPayerListReactions()
{
    ListView* list = listView(PayerList);
    connect(button(QStringLiteral("cmdBeolvas")), &QPushButton::clicked, this, [this] { cmdBeolvas_Click(); });
    connect(list, &ListView::columnClick, this,
            guarded(&printer(), [this](int column) { ListView1_ColumnClick(column); }));
    connect(list, &ListView::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { ListView1_KeyDown(key, modifiers); });
    connect(textBox(QStringLiteral("txNev")), &QLineEdit::textChanged, this, [this] { txNev_Change(); });
    // The list order: unticked sorts descending, anything else ascending, at once.
    connect(checkBox(QStringLiteral("chkListaSorren")), &QCheckBox::toggled, this, guarded(&printer(), [this](bool) {
                ListView* payers = listView(PayerList);
                payers->setAscending(value(QStringLiteral("chkListaSorren")) != 0);
                payers->setSorted(true);
            }));
    connect(button(QStringLiteral("cmdDel")), &QPushButton::clicked, this, guarded(&printer(), [this](bool) { cmdDel_Click(); }));
}

void FrmLorvanta::Beolvas()
{
    ListView* list = listView(PayerList);
    list->clear();
    list->addRows(allPayerRows(readAllNevek(), RecordNumber::Padded));
}

// Each statement skips on failure: with nevek1.dat unreadable the list stays empty.
void FrmLorvanta::cmdBeolvas_Click()
{
    ListView* list = nullptr;
    continueOnFailure([&] { list = listView(PayerList); });
    if (!list)
        return;
    std::vector<NevekRekord> payers;
    continueOnFailure([&] { list->clear(); });
    continueOnFailure([&] { payers = readAllNevek(); });
    if (payers.empty())
        return;
    continueOnFailure([&] { list->addRows(allPayerRows(payers, RecordNumber::Plain)); });
}

// column counts from 0. A header click sorts by that column in the order already set.
void FrmLorvanta::ListView1_ColumnClick(int column)
{
    ListView* list = listView(PayerList);
    list->setSortKey(column);
    list->setSorted(true);
}

// Delete takes the selected rows out of the view only; the files and the chosen payer stay.
void FrmLorvanta::ListView1_KeyDown(int key, Qt::KeyboardModifiers)
{
    if (key != DeleteKey)
        return;
    continueOnFailure([&] { listView(PayerList)->removeSelectedRows(); });
    continueOnFailure([&] { label(QStringLiteral("lbKijelolve"))->clear(); });
}

// Mirrors the name onto the slip's stub; with Check1 ticked narrows the list to matching names.
void FrmLorvanta::txNev_Change()
{
    continueOnFailure([&] { setText(indexed("Text1", 1), text(QStringLiteral("txNev"))); });
    if (conditionOrTrue([&] { return value(QStringLiteral("Check1")) != 1; }))
        return;
    ListView* list = nullptr;
    continueOnFailure([&] { list = listView(PayerList); });
    if (!list)
        return;
    std::vector<NevekRekord> payers;
    QString searchText;
    continueOnFailure([&] { payers = readAllNevek(); });
    continueOnFailure([&] { list->clear(); });
    if (payers.empty())
        return;
    continueOnFailure([&] { searchText = text(QStringLiteral("txNev")); });
    continueOnFailure([&] { list->addRows(matchingPayerRows(payers, searchText)); });
}

// Deletes the payer of the last clicked row from both files after asking, then refills the list.
void FrmLorvanta::cmdDel_Click()
{
    const MsgAnswer answer = dialogs().message(deleteQuestion(text(QStringLiteral("txNev"))), MsgButtons::YesNo,
                                               MsgIcon::Question, QStringLiteral("Feladó törlése"), false,
                                               MsgDefault::Second);  // Enter alone deletes nothing
    if (answer != MsgAnswer::Yes)
        return;
    button(QStringLiteral("cmdDel"))->setEnabled(false);
    try {
        // A number that names no payer (the files changed since the click) removes nothing.
        if (Rekordszam >= 1 && Rekordszam <= payerCount())
            deletePayer(Rekordszam);
    } catch (...) {
        dialogs().message(QStringLiteral("A feladó törlése nem sikerült.\r\n\r\n")
                              + currentFailure().description(),
                          MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Feladó törlése"));
        return;
    }
    clearPayerSelection();
    Beolvas();
}

// After the database changed under it no row is chosen, so nothing writes over another payer.
void FrmLorvanta::clearPayerSelection()
{
    Rekordszam = 0;
    kozos().KijeloltRekord = 0;
    for (const char* name : {"cmdModosit", "cmdDel", "cmdOsszegek"})
        button(QString::fromLatin1(name))->setEnabled(false);
    listView(PayerList)->clearSelection();
}

}  // namespace lorvanta
