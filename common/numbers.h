#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

#include "common/fixedpoint.h"

namespace lorvanta::numbers {

// --- Lenient reading: the number at the start of a text ------------------------------------------
// Blanks, tabs and line feeds are skipped wherever they stand; then an optional sign, digits with at
// most one decimal point and an optional exponent (E or D, optional sign, digits); reading stops at
// the first character that does not fit. "&H" and "&O" start a hexadecimal or octal whole number.
// A text without a number at its start gives 0. "." is always a decimal point; alsoDecimalPoint
// adds another, for numbers that the program itself displayed in the system's format.
// A value too large for its result fails with 6 (overflow).
double val(const QString& text, QChar alsoDecimalPoint = u'.');
// Exactly, rounded to four decimals (halves to even), never through binary floating point.
Fixed valFixed(const QString& text, QChar alsoDecimalPoint = u'.');
// Rounded to a whole number (halves to even); outside -32,768..32,767 fails with 6.
qint16 valWhole16(const QString& text, QChar alsoDecimalPoint = u'.');

// The decimal separator of the system's number format, as the program displays numbers.
QChar displayedDecimalPoint(const QLocale& locale = QLocale::system());

// --- Strict reading: the whole text must be a number in the system's format ----------------------
// Surrounding blanks are allowed; the locale's decimal separator is the only one; no group
// separators; a sign as the locale writes it, "+" or "-" (also the minus sign U+2212). An empty text or one that is not a number fails with 13 (type mismatch); a value
// outside the result's range with 6 (overflow).
Fixed strictFixed(const QString& text, const QLocale& locale = QLocale::system());
double strictDouble(const QString& text, const QLocale& locale = QLocale::system());
qint16 strictWhole16(const QString& text, const QLocale& locale = QLocale::system());
qint32 strictWhole32(const QString& text, const QLocale& locale = QLocale::system());
// The same with the locale's group separators between the groups of the whole part, where the
// locale puts them ("12 500" on a Hungarian system, "1,000" on an English one); where the separator
// is a kind of blank (a no-break space), a blank or a narrow no-break space stands for it too.
qint32 groupedWhole32(const QString& text, const QLocale& locale = QLocale::system());

// --- Whole numbers from values: halves to even; out of range (or not a number) fails with 6 ------
qint16 toInt16(double value);
qint32 toInt32(double value);

// --- Display -------------------------------------------------------------------------------------
// The system's number format without group separators: up to 15 significant digits, no trailing
// zeros, no separator for a whole number, an exponent for very large or small values ("1E+15").
QString display(double value, const QLocale& locale = QLocale::system());
// A single-precision value, up to 7 significant digits.
QString displayFloat(float value, const QLocale& locale = QLocale::system());
// Exactly, in the system's format without group separators ("12", "12,5", "-0,0001").
QString display(Fixed value, const QLocale& locale = QLocale::system());
// The format "###": rounded to a whole number (halves away from zero), "" when that is 0.
QString hashFormat(double value);

// The format "##.0": rounded to one decimal (halves away from zero), no zero before the separator
// ("3.5", ".4", ".0"; the system's separator).
QString oneDecimalFormat(double value, const QLocale& locale = QLocale::system());

// Exact decimal text of a fixed-point value with "." as the decimal point ("12.5", "-3").
QString fixedToText(Fixed value, QChar decimalPoint = u'.');

// --- Dates ---------------------------------------------------------------------------------------
QString shortDate(const QDate& date, const QLocale& locale = QLocale::system());

}  // namespace lorvanta::numbers
