#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

#include "common/records.h"

// Importing payers from CSV files: the menu's import and the import of the watched folder.
namespace lorvanta {

// The menu import ends a column at "," and at ";" and reads 14 columns, its empty lines becoming
// blank payers; the watched folder's import ends a column only at ";", reads 10 columns (the 10th
// being the document kind) and skips empty lines.
enum class CsvForm { Menu, Watched };

// The columns of one line, always as many as the form has. Double quotes are dropped wherever they
// stand, a separator moves on to the next column, characters beyond the last column are dropped.
QStringList splitCsvLine(const QString& line, CsvForm form);

// The lines of a code page 1250 text. CR LF, LF and CR end a line; a line end at the very end of the
// text starts no further line, so an empty text has no lines and a lone line break one empty line.
QStringList csvLines(const QByteArray& bytes);

// The amount column without its blanks: empty is 0, otherwise a whole number in the system's number
// format; a text that does not convert is 0 too.
qint32 csvAmount(const QString& column);

struct CsvPayer {
    NevekRekord nevek;
    Kozl3sorRekord kozl3sor;
};

// A payer from the columns of a line. Every field is assigned (a missing column is blank), the other
// amounts are 0 and the address domestic.
CsvPayer payerFromColumns(const QStringList& columns, CsvForm form);

// The payers of a whole CSV text, line by line.
std::vector<CsvPayer> payersFromCsv(const QByteArray& bytes, CsvForm form);

struct CsvImportResult {
    int imported = 0;       // payers added
    int withoutAmount = 0;  // of them, those with an amount of 0
};

// Writes the payers after the existing ones, or in their place with `replace`, as new versions of
// nevek1.dat and kozl3sor.dat put in place together (PayerFilesRewrite). kozl3sor.dat is brought to
// the length of nevek1.dat first, so each payer gets the same number in both files.
void writeImportedPayers(const std::vector<CsvPayer>& payers, bool replace);

// Reads and converts the whole file before the database is touched; a file that cannot be read or a
// database that cannot be written fails with AppError and leaves the database as it was.
CsvImportResult importCsvFile(const QString& path, CsvForm form, bool replace);

// What follows an automatic import: the slips print only when printing after the import is on
// (exactly 1) and every imported row carries an amount; otherwise a message says why not.
enum class AfterAutoImport { PrintSlips, ReportRowsWithoutAmount, ReportPrintingOff };
AfterAutoImport afterAutoImport(Tick autoPrint, int withoutAmount);

}  // namespace lorvanta
