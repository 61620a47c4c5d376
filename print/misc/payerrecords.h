#pragma once

#include <QtGlobal>

namespace lorvanta {

class RecordFile;

// The payers of a label sheet or posting list, read one by one from nevek1.dat. A record number that
// names no stored payer (a stale list row or cell) is left out (printframe::SkippedPayers reports it
// once at the end), so no label or row is printed with another payer's data.
namespace payerrecords {

// Record n of the open payer file into Kozos::AktNevek; false, and AktNevek untouched, when the file
// holds no record n.
bool readPayer(RecordFile& nevek, qint32 n);
}  // namespace payerrecords

}  // namespace lorvanta
