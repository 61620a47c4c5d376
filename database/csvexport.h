#pragma once

#include <QString>

#include "common/records.h"

// Saving the payer database as fixed-width CSV lines.
namespace lorvanta {

// One export line: each text column holds its field as stored, blanks included, cut to one character
// less than the column and closed by ";"; the amount column holds the first nine characters of the
// amount's digits, ";" and blanks; the line ends in CR LF.
CsvExportSor csvExportLine(const NevekRekord& payer, const Kozl3sorRekord& notes);

// Writes one line per payer of the database into the file at `path` (an absolute path), in place of
// whatever the file held: the new contents are written beside it and renamed over it in one step.
// Fails with AppError; the file is then left as it was.
void exportCsvFile(const QString& path);

}  // namespace lorvanta
