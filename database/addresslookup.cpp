/*
 * Finds towns and streets by reading a table of fixed-length records into memory and testing them
 * one by one. A hit carries its record number, which hitRow() puts in the last column and
 * townRecord() or streetRecord() take to fetch that record again. The other functions turn record
 * fields into display text or check typed input.
 */
#include "database/addresslookup.h"

#include <QFileInfo>

#include "common/programfolder.h"
#include "common/recordfile.h"

namespace lorvanta::addresslookup {

namespace {

template <class T>
QString tableName()
{
    return QString::fromLatin1(T::FileName);
}

// The tables come with the program and are only read: a missing one is not created.
template <class T>
bool tableExists()
{
    return QFileInfo::exists(programFile(tableName<T>()));
}

template <class T>
int tableCount()
{
    // The division drops an incomplete record at the end of the file. A missing table counts 0, so
    // the range checks below turn down every n.
    return tableExists<T>() ? int(QFileInfo(programFile(tableName<T>())).size() / T::Length) : 0;
}

// Calls match(record) for every record of the table and keeps the numbered records it accepts.
template <class Hit, class T, class Match>
std::vector<Hit> search(Match&& match)
{
    if (!tableExists<T>())
        return {};
    RecordFile file(tableName<T>(), T::Length);
    const QByteArray bytes = file.readAllBytes();
    const int count = int(bytes.size() / T::Length);
    std::vector<Hit> hits;
    for (int i = 0; i < count; ++i) {
        // Record i starts at byte i * Length; i is widened first so that the product is not
        // limited to int.
        T record = decodeRecord<T>(bytes.constData() + qsizetype(i) * T::Length);
        if (match(record))
            hits.push_back(Hit{i + 1, record});
    }
    return hits;
}

// Typed text and stored field must be folded alike or equal names would miss: " Szeged " and
// "szeged" both become "SZEGED".
QString key(const QString& text)
{
    return text.trimmed().toUpper();
}

template <int N>
QString key(const FixedText<N>& field)
{
    return field.trimmed().toUpper();
}

}  // namespace

std::vector<TownHit> townsNamed(const QString& typed)
{
    // Folded once, outside the loop over the records. Blank input gives an empty key, which
    // matches records whose name is blank.
    const QString wanted = key(typed);
    return search<TownHit, TelepulesRekord>([&](const TelepulesRekord& town) { return key(town.Telepules) == wanted; });
}

std::vector<TownHit> townsWithPostcode(int postcode)
{
    return search<TownHit, TelepulesRekord>([&](const TelepulesRekord& town) { return town.Irszam == postcode; });
}

std::vector<StreetHit> streetsNamed(const QString& typed)
{
    const QString wanted = key(typed);
    return search<StreetHit, BudapestRekord>([&](const BudapestRekord& street) { return key(street.Utca) == wanted; });
}

std::vector<StreetHit> streetsWithPostcode(int postcode)
{
    return search<StreetHit, BudapestRekord>([&](const BudapestRekord& street) { return street.Irszam == postcode; });
}

std::optional<TelepulesRekord> townRecord(int n)
{
    // Checked before the read: with 100 records, 0 and 101 give nothing, and 100 is the last one
    // read.
    if (n < 1 || n > tableCount<TelepulesRekord>())
        return std::nullopt;
    return readRecord<TelepulesRekord>(tableName<TelepulesRekord>(), n);
}

std::optional<BudapestRekord> streetRecord(int n)
{
    if (n < 1 || n > tableCount<BudapestRekord>())
        return std::nullopt;
    return readRecord<BudapestRekord>(tableName<BudapestRekord>(), n);
}

QString houseNumberFrom(qint16 from)
{
    // Only 0 and -1 to -3 stand for words; -4 would be shown as a number.
    switch (from) {
    case 0: return QStringLiteral("Mind");
    case -1: return QStringLiteral("Páratlan");
    case -2: return QStringLiteral("Páros");
    case -3: return QStringLiteral("Többi");
    default: return QString::number(from);
    }
}

QString houseNumberTo(qint16 to)
{
    // Only 0 is a word here, so -1 comes out as "-1", unlike in houseNumberFrom().
    return to == 0 ? QStringLiteral("Végig") : QString::number(to);
}

QString streetText(const BudapestRekord& street)
{
    return street.Utca.trimmed() + u' ' + street.Kozterulet.trimmed();
}

QStringList hitRow(const TownHit& hit)
{
    // The four empty columns keep the record number in the eighth place, where ListView2_ItemClick
    // reads it for both kinds of hit.
    return {QString::number(hit.town.Irszam), hit.town.Telepules.trimmed(), hit.town.Megjegyzes.trimmed(),
            QString(), QString(), QString(), QString(), QString::number(hit.record)};
}

QStringList hitRow(const StreetHit& hit)
{
    const BudapestRekord& s = hit.street;
    return {QString::number(s.Irszam), s.Utca.trimmed(), s.Kozterulet.trimmed(), s.Varosresz.trimmed(),
            houseNumberFrom(s.HszTol), houseNumberTo(s.HszIg), s.Kerulet.trimmed(), QString::number(hit.record)};
}

bool isPostcode(const QString& text)
{
    if (text.size() != 4)
        return false;
    // Compared with '0' to '9' directly, because QChar::isDigit() also accepts the digits of other
    // scripts.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

}  // namespace lorvanta::addresslookup
