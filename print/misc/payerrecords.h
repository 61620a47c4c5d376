#pragma once

#include <QList>
#include <QtGlobal>

namespace lorvanta {

class Dialogs;
class RecordFile;

// The payers of a batch, label sheet or posting list, read one by one from nevek1.dat. A record
// number that names no stored payer (a stale list row or cell) is left out and reported once at the
// end, so no form is printed with another payer's data.
namespace payerrecords {

// Record n of the open payer file into Kozos::AktNevek; false, and AktNevek untouched, when the file
// holds no record n.
bool readPayer(RecordFile& nevek, qint32 n);

class SkippedPayers {
public:
    void add(qint32 n) { m_numbers.append(n); }
    bool isEmpty() const { return m_numbers.isEmpty(); }
    const QList<qint32>& numbers() const { return m_numbers; }
    // One message naming every left-out record; nothing when none was left out.
    void report(Dialogs& dialogs) const;

private:
    QList<qint32> m_numbers;
};

}  // namespace payerrecords

}  // namespace lorvanta
