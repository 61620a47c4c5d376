#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "common/apperror.h"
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

// The largest CSV file read: 32,767 payers of the longest useful line, with ample margin. A larger
// file is no payer list.
inline constexpr qint64 MaxCsvFileBytes = 64 * 1024 * 1024;

// Why a file cannot be read as a CSV file, as its folder lists it: it is a symbolic link or no regular
// file (a folder, a device, a pipe), or it is larger than MaxCsvFileBytes. The error names the file;
// nothing when it can. Reading checks the same again on the opened file, and that it is text.
std::optional<AppError> csvFileRefusal(const QString& path);

// The text of a CSV file: UTF-8 when it starts with a byte-order mark or is valid UTF-8 (code page
// 1250 text with accented letters practically never is), code page 1250 otherwise.
QString csvText(const QByteArray& bytes);

// The lines of a CSV file's text. CR LF, LF and CR end a line; a line end at the very end of the
// text starts no further line, so an empty text has no lines and a lone line break one empty line.
QStringList csvLines(const QByteArray& bytes);

// The amount column without its blanks: empty is 0; otherwise a whole number by the locale's rules,
// group separators included, decimals rounded halves to even (numbers::groupedWhole32). Nothing when
// the text is not such a number or does not fit.
std::optional<qint32> csvAmount(const QString& column, const QLocale& locale = QLocale());

struct CsvPayer {
    NevekRekord nevek;
    Kozl3sorRekord kozl3sor;
    bool amountUnreadable = false;  // column 7 held no number: the amount is 0
};

// A payer from the columns of a line. Every field is assigned (a missing column is blank), the other
// amounts are 0 and the address domestic.
CsvPayer payerFromColumns(const QStringList& columns, CsvForm form);

struct CsvContent {
    std::vector<CsvPayer> payers;
    QList<int> unreadableAmountLines;  // line numbers (from 1) whose amount is no number
};

// The payers of a whole CSV file, line by line.
CsvContent payersFromCsv(const QByteArray& bytes, CsvForm form);

struct CsvImportResult {
    int imported = 0;                  // payers added
    int withoutAmount = 0;             // of them, those with an amount of 0
    QList<int> unreadableAmountLines;  // the lines whose amount was no number and is stored as 0
};

// Writes the payers after the existing ones, or in their place with `replace`, as new versions of
// nevek1.dat and kozl3sor.dat put in place together (PayerFilesRewrite). kozl3sor.dat is brought to
// the length of nevek1.dat first, so each payer gets the same number in both files.
void writeImportedPayers(const std::vector<CsvPayer>& payers, bool replace);

// Reads and converts the whole file. A file that cannot be read, a link, no regular file, one larger
// than MaxCsvFileBytes or one that is no text (zero bytes, or the start of a picture, an archive or an
// office document) fails with AppError naming the file as `shownAs` (its path when empty).
CsvContent readCsvFile(const QString& path, CsvForm form, const QString& shownAs = {});

// Writes the payers read (writeImportedPayers) and counts them.
CsvImportResult importPayers(const CsvContent& content, bool replace);

// Reads and converts the whole file before the database is touched; a file that cannot be read or is
// refused (readCsvFile), or a database that cannot be written, fails with AppError and leaves the
// database as it was.
CsvImportResult importCsvFile(const QString& path, CsvForm form, bool replace);

// The steps of the automatic import after which a kill leaves a different state: the file set aside
// under a name the watcher ignores, then its payers in the database. When set, called at each; a test
// ends the process there to play a kill.
enum class WatchedImportStep { SetAside, Imported };
inline void (*watchedImportStepReached)(WatchedImportStep) = nullptr;

// What follows an automatic import: the slips print only when printing after the import is on
// (exactly 1) and every imported row carries an amount; otherwise a message says why not.
enum class AfterAutoImport { PrintSlips, ReportRowsWithoutAmount, ReportPrintingOff };
AfterAutoImport afterAutoImport(Tick autoPrint, int withoutAmount);

}  // namespace lorvanta
