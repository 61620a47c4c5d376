#pragma once

#include <vector>

#include "common/filereplacement.h"
#include "common/records.h"

// The payer database: record n of nevek1.dat and record n of kozl3sor.dat are one payer. The number
// of payers is taken from nevek1.dat. Single-payer operations work through kozos().AktNevek and
// kozos().AktKozl3sor.
namespace lorvanta {

// The temporary nevek1.dat is rewritten into; the text lists rewrite theirs under the same name.
const QString& nevekTempFile();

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

// Empties both files in one rewrite, so that they never disagree; a linked file stays a link and a
// read-only one is refused (AppError naming it). On a full disk both are cut to nothing in place.
void emptyPayerDatabase();

// Every record of nevek1.dat in record order, read in one go (the payer list).
std::vector<NevekRekord> readAllNevek();

// New versions of both files, built in nevx.dat and xxkoz.dat and put in place together: after a
// crash at any moment both files hold their old records or, once the program has started again
// (recoverPayerFiles), both their new ones.
class PayerFilesRewrite {
public:
    PayerFilesRewrite();

    StagedFile& nevek() { return m_replacement.file(1); }
    StagedFile& kozl3sor() { return m_replacement.file(0); }
    void commit() { m_replacement.commit(); }

private:
    FileReplacement m_replacement;
};

// At start-up, before the files are read: finishes or undoes a rewrite that a crash interrupted and
// removes what temporaries are left. Fails with AppError naming the file that could not be put in place
// (the files then stay unread until the next start), or saying why the journal was set aside.
void recoverPayerFiles();

}  // namespace lorvanta
