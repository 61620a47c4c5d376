// The payer list of the main window: filling, sorting, taking rows out of the view, the name search
// and deleting a payer.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#include <string_view>

#include "common/cp1250.h"
#include "common/dialogs.h"
#include "common/failurestyle.h"
#include "common/kozos.h"
#include "common/listview.h"
#include "common/recordfile.h"
#include "database/payerdatabase.h"
#include "mainwindow/frmlorvanta.h"

namespace lorvanta {

namespace {

const QString PayerList = QStringLiteral("ListView1");
constexpr int DeleteKey = Qt::Key_Delete;
constexpr int RecordNumberWidth = 6;

enum class RecordNumber { Padded, Plain };

// The same whatever the system's locale: Hungarian capitals are Unicode's own (é to É, ő to Ő), with no
// rule of a locale's such as the Turkish dotted İ.
QString upperCase(const QString& text)
{
    return text.toUpper();
}

// The records of nevek1.dat, read in one go; a record is decoded only when it is needed.
class PayerRecords {
public:
    PayerRecords() = default;  // none

    static PayerRecords read()
    {
        PayerRecords payers;
        payers.m_bytes = RecordFile(QString::fromLatin1(NevekRekord::FileName), NevekRekord::Length).readAllBytes();
        return payers;
    }

    // Reads the file again into the same memory, a run of records at a time, so that a keystroke that
    // finds the file unchanged takes no new memory and writes nothing. Returns the numbers of the records
    // that changed; a record the file did not hold before counts as changed.
    std::vector<int> readAgain()
    {
        constexpr int Length = NevekRekord::Length;
        constexpr int Run = 256;
        RecordFile file(QString::fromLatin1(NevekRekord::FileName), Length);
        const int before = count();
        const int now = file.count();
        m_bytes.resize(qsizetype(now) * Length);
        std::vector<char> run(size_t(Run) * Length);
        std::vector<int> changed;
        for (int first = 1; first <= now; first += Run) {
            const int records = std::min(Run, now - first + 1);
            file.readRecords(first, records, run.data());
            for (int i = 0; i < records; ++i) {
                const int number = first + i;
                const char* read = run.data() + qsizetype(i) * Length;
                char* kept = m_bytes.data() + qsizetype(number - 1) * Length;
                if (number > before || std::memcmp(kept, read, Length) != 0) {
                    std::memcpy(kept, read, Length);
                    changed.push_back(number);
                }
            }
        }
        return changed;
    }

    int count() const { return int(m_bytes.size() / NevekRekord::Length); }
    bool isEmpty() const { return count() == 0; }

    // True when record `number` holds the same bytes in both.
    bool sameRecord(const PayerRecords& other, int number) const
    {
        const qsizetype offset = qsizetype(number - 1) * NevekRekord::Length;
        return number <= other.count()
            && std::memcmp(m_bytes.constData() + offset, other.m_bytes.constData() + offset, NevekRekord::Length) == 0;
    }

    // Record `number`, counted from 1.
    NevekRekord record(int number) const
    {
        return decodeRecord<NevekRekord>(recordBytes(number));
    }

    // The name of record `number` trimmed, the rest of the record left undecoded.
    QString trimmedName(int number) const
    {
        decltype(NevekRekord::Nev) name;  // the record's first field
        std::memcpy(name.bytes().data(), recordBytes(number), name.bytes().size());
        return name.trimmed();
    }

private:
    const char* recordBytes(int number) const { return m_bytes.constData() + qsizetype(number - 1) * NevekRekord::Length; }

    QByteArray m_bytes;
};

// Postcode as stored, a blank, the town trimmed, ", " and the street as stored: put together from the
// stored bytes and decoded once.
QString addressText(const NevekRekord& payer)
{
    std::array<char, decltype(payer.Irszam)::Width + 1 + decltype(payer.Helyseg)::Width + 2
                         + decltype(payer.Cim)::Width>
        bytes;
    char* end = bytes.data();
    const auto put = [&end](std::string_view part) { end = std::copy(part.begin(), part.end(), end); };
    put(std::string_view(payer.Irszam.bytes().data(), payer.Irszam.bytes().size()));
    put(" ");
    put(payer.Helyseg.trimmedBytes());
    put(", ");
    put(std::string_view(payer.Cim.bytes().data(), payer.Cim.bytes().size()));
    return cp1250::decode(bytes.data(), int(end - bytes.data()));
}

// Name (trimmed, as the caller has it); address; record number.
QStringList payerRow(QString name, const NevekRekord& payer, int number, RecordNumber style)
{
    QString address = addressText(payer);
    QString recordNumber = QString::number(number);
    if (style == RecordNumber::Padded)
        recordNumber = recordNumber.rightJustified(RecordNumberWidth, QLatin1Char(' '));
    return {std::move(name), std::move(address), std::move(recordNumber)};
}

// Reading the records leaves the last one in AktNevek.
void keepLastRecordRead(const PayerRecords& payers)
{
    if (!payers.isEmpty())
        kozos().AktNevek = payers.record(payers.count());
}

QVector<QStringList> allPayerRows(const PayerRecords& payers, RecordNumber style)
{
    QVector<QStringList> rows;
    rows.reserve(payers.count());
    for (int number = 1; number <= payers.count(); ++number) {
        const NevekRekord payer = payers.record(number);
        rows.append(payerRow(payer.Nev.trimmed(), payer, number, style));
    }
    keepLastRecordRead(payers);
    return rows;
}

// What the search works out per record, kept with the list between keystrokes: each record's
// upper-cased name and its row. A record whose bytes changed since is worked out anew.
class PayerSearchMemory : public QObject {
public:
    using QObject::QObject;

    static PayerSearchMemory& of(ListView& list)
    {
        for (QObject* child : list.children())
            if (auto* memory = dynamic_cast<PayerSearchMemory*>(child))
                return *memory;
        return *new PayerSearchMemory(&list);
    }

    // Reads nevek1.dat again; what was worked out for a record whose bytes changed is worked out anew.
    // After a failure nothing is remembered.
    const PayerRecords& readAgain()
    {
        try {
            const int before = m_payers.count();
            forgetChanged(before, m_payers.readAgain());
        } catch (...) {
            forget();
            throw;
        }
        return m_payers;
    }

    const PayerRecords& payers() const { return m_payers; }

    // From now on about `payers` as just read.
    void update(const PayerRecords& payers)
    {
        std::vector<int> changed;
        for (int number = 1; number <= payers.count(); ++number)
            if (!payers.sameRecord(m_payers, number))
                changed.push_back(number);
        const int before = m_payers.count();
        m_payers = payers;
        forgetChanged(before, changed);
    }

    // The rows of the whole list just filled from `payers`: a search's rows share their name and address,
    // which the list has shown.
    void rememberRows(const PayerRecords& payers, const QVector<QStringList>& listRows)
    {
        update(payers);
        for (int number = 1; number <= payers.count(); ++number) {
            Record& record = m_records[size_t(number - 1)];
            if (record.row.isEmpty()) {
                const QStringList& listRow = listRows[number - 1];
                record.row = {listRow[0], listRow[1], QString::number(number)};
            }
            record.shown = true;
        }
        upperCaseNames();  // the first keystroke then costs no more than the next
    }

    // Each record's name trimmed and upper-cased, one after the other in one text (a search runs through
    // them in memory order): record n's name from nameStarts[n - 1] to nameStarts[n].
    QStringView upperCaseNames()
    {
        if (m_upperCaseNames.isEmpty() && !m_records.empty()) {
            m_nameStarts.assign(1, 0);
            for (int number = 1; number <= int(m_records.size()); ++number) {
                const QStringList& row = m_records[size_t(number - 1)].row;
                m_upperCaseNames += upperCase(row.isEmpty() ? m_payers.trimmedName(number) : row[0]);
                m_nameStarts.push_back(m_upperCaseNames.size());
            }
            m_upperCaseNames += u' ';  // never empty once worked out
        }
        return m_upperCaseNames;
    }

    const std::vector<qsizetype>& nameStarts() const { return m_nameStarts; }

    const QStringList& row(int number)
    {
        Record& record = m_records[size_t(number - 1)];
        if (record.row.isEmpty()) {
            const NevekRekord payer = m_payers.record(number);
            record.row = payerRow(payer.Nev.trimmed(), payer, number, RecordNumber::Plain);
        }
        return record.row;
    }

    // Whether the list has shown the row's name and address (in its last full fill).
    bool shown(int number) const { return m_records[size_t(number - 1)].shown; }

private:
    struct Record {
        QStringList row;
        bool shown = false;
    };

    // What was worked out for the changed records goes; the names are worked out again when any record
    // changed or the number of records did.
    void forgetChanged(int countBefore, const std::vector<int>& changed)
    {
        if (m_payers.count() != countBefore || !changed.empty())
            m_upperCaseNames.clear();
        m_records.resize(size_t(m_payers.count()));
        for (const int number : changed)
            m_records[size_t(number - 1)] = {};
    }

    void forget()
    {
        m_payers = {};
        m_records.clear();
        m_upperCaseNames.clear();
    }

    PayerRecords m_payers;
    std::vector<Record> m_records;
    QString m_upperCaseNames;
    std::vector<qsizetype> m_nameStarts;
};

// Fills the list with every payer, the search remembering the rows.
void showAllPayers(ListView& list, const PayerRecords& payers, RecordNumber style)
{
    QVector<QStringList> rows = allPayerRows(payers, style);
    PayerSearchMemory::of(list).rememberRows(payers, rows);
    list.addRows(std::move(rows));
}

// The rows of a search, and whether the list has shown every one of them.
struct SearchHits {
    QVector<QStringList> rows;
    bool shownBefore = true;
};

// A name matches when it is not blank and holds the search text, both upper-cased and trimmed.
SearchHits matchingPayerRows(PayerSearchMemory& memory, const QString& searchText)
{
    const PayerRecords& payers = memory.payers();
    const QString wanted = upperCase(searchText.trimmed());
    const QStringView names = memory.upperCaseNames();
    const std::vector<qsizetype>& starts = memory.nameStarts();
    SearchHits hits;
    for (int number = 1; number <= payers.count(); ++number) {
        const QStringView name = names.mid(starts[size_t(number - 1)], starts[size_t(number)] - starts[size_t(number - 1)]);
        if (!name.isEmpty() && name.contains(wanted)) {
            hits.shownBefore = hits.shownBefore && memory.shown(number);
            hits.rows.append(memory.row(number));
        }
    }
    keepLastRecordRead(payers);
    return hits;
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
    showAllPayers(*list, PayerRecords::read(), RecordNumber::Padded);
}

// Each statement skips on failure: with nevek1.dat unreadable the list stays empty.
void FrmLorvanta::cmdBeolvas_Click()
{
    ListView* list = nullptr;
    continueOnFailure([&] { list = listView(PayerList); });
    if (!list)
        return;
    PayerRecords payers;
    continueOnFailure([&] { list->clear(); });
    continueOnFailure([&] { payers = PayerRecords::read(); });
    if (payers.isEmpty())
        return;
    continueOnFailure([&] { showAllPayers(*list, payers, RecordNumber::Plain); });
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
    PayerSearchMemory& memory = PayerSearchMemory::of(*list);
    bool read = false;
    QString searchText;
    continueOnFailure([&] { read = !memory.readAgain().isEmpty(); });
    continueOnFailure([&] { list->clear(); });
    if (!read)
        return;
    continueOnFailure([&] { searchText = text(QStringLiteral("txNev")); });
    continueOnFailure([&] {
        SearchHits hits = matchingPayerRows(memory, searchText);
        list->addRows(std::move(hits.rows), hits.shownBefore ? ListView::ColumnWidths::Keep : ListView::ColumnWidths::Fit);
    });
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
