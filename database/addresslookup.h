#pragma once

#include <QStringList>

#include <optional>
#include <vector>

#include "common/records.h"

// The town and Budapest street tables of the address lookup. Each search reads its whole table, first
// record to last; a missing table finds nothing (and is not created).
namespace lorvanta::addresslookup {

struct TownHit {
    int record = 0;  // number in Telepulesek.dat, from 1
    TelepulesRekord town;
};

struct StreetHit {
    int record = 0;  // number in Budapest.dat, from 1
    BudapestRekord street;
};

// Towns whose name equals the typed one, blanks at both ends and letter case aside (accents count).
std::vector<TownHit> townsNamed(const QString& typed);
std::vector<TownHit> townsWithPostcode(int postcode);

// Budapest streets whose name (without the kind of public place) equals the typed one.
std::vector<StreetHit> streetsNamed(const QString& typed);
std::vector<StreetHit> streetsWithPostcode(int postcode);

// Record n of a table; nothing when the table has no such record.
std::optional<TelepulesRekord> townRecord(int n);
std::optional<BudapestRekord> streetRecord(int n);

// "Mind", "Páratlan", "Páros", "Többi" or the number; "Végig" or the number.
QString houseNumberFrom(qint16 from);
QString houseNumberTo(qint16 to);

// The street as the dialog's street box shows it: name, a blank, the kind of public place.
QString streetText(const BudapestRekord& street);

// The eight columns of the hit list.
QStringList hitRow(const TownHit& hit);
QStringList hitRow(const StreetHit& hit);

// A postcode typed in the dialog: exactly four digits, else nothing is looked up.
bool isPostcode(const QString& text);

}  // namespace lorvanta::addresslookup
