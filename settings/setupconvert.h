#pragma once

#include <QString>

#include "common/fixedpoint.h"

// How the settings boxes show stored values and turn their texts back into values. Every failure
// throws AppError (13 not a number, 6 out of range) and changes nothing.
namespace lorvanta::setup {

// Millimetres in the system's number format: no group separator, no trailing zeros.
QString showMm(Fixed value);
QString showWhole(int value);
// A 32-bit float, at most seven significant digits.
QString showFloat(float value);

// The number at the start of the text ("." or the separator the dialog displays), 0 when there is
// none, plus `add`, rounded to four decimals, halves to even.
Fixed lenientMm(const QString& text, Fixed add = {});
// The whole text must be a number in the system's format.
Fixed strictMm(const QString& text);
// The number at the start of the text as a 32-bit float.
float lenientFloat(const QString& text);
// The number at the start of the text, rounded to a whole number (halves to even), -32768..32767.
qint16 lenientWhole(const QString& text);
// The whole text must be a number; rounded as above.
qint16 strictWhole(const QString& text);
// The number at the start of the text, for reactions that only look at it (no range check).
double lenientValue(const QString& text);

}  // namespace lorvanta::setup
