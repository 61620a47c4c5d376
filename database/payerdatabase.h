#pragma once

#include <vector>

#include "common/records.h"

// The payer database: record n of nevek1.dat and record n of kozl3sor.dat are one payer. The number
// of payers is taken from nevek1.dat. Single-payer operations work through kozos().AktNevek and
// kozos().AktKozl3sor.
namespace lorvanta {

int payerCount();

// Reads payer n of both files into AktNevek and AktKozl3sor; beyond the end both read as zeros.
void readPayer(int n);

// Writes AktNevek and AktKozl3sor as a new payer at payerCount() + 1 and returns its number.
int appendPayer();

// Writes AktNevek and AktKozl3sor over payer n, which must exist.
void rewritePayer(int n);

// Removes payer n (which must exist) from both files; the payers behind it move up by one.
// Afterwards AktNevek and AktKozl3sor hold the last records of the old files, as the copy left them.
void deletePayer(int n);

// Every record of nevek1.dat in record order, read in one go (the payer list).
std::vector<NevekRekord> readAllNevek();

}  // namespace lorvanta
