#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace lorvanta {

// An amount in Hungarian words, in the two parts the forms print on two lines. The words of a part
// stand together without blanks and start with a small letter; capitalising and joining the parts
// is the caller's layout.
struct AmountWords {
    QString upper;  // ten-millions down to thousands, e.g. "tizenkettőmillióháromszáznegyvenötezer-"
    QString lower;  // hundreds, tens and units, e.g. "hatszázhetvennyolc"

    bool operator==(const AmountWords&) const = default;
};

// The largest amounts the words say: the yellow slip's box writes out eight digits; the money order's
// box, the batches and the cash-on-delivery card seven.
inline constexpr qint32 LargestSlipAmount = 99'999'999;
inline constexpr qint32 LargestSevenDigitAmount = 9'999'999;

// A positive whole amount with "." between the groups of three digits, as the messages show it
// (9.999.999).
QString groupedDigits(qint32 amount);

// The number at the start of an amount box's text. Blanks, tabs and line feeds are ignored wherever
// they stand; then an optional sign, digits with "." as the only decimal point (a comma ends the
// number) and an optional exponent (E or D); "&H" / "&O" start a hexadecimal / octal whole number.
// A text without a number gives 0; fractions and signs are kept. Empty when the number lies outside
// the range of a double (1e400).
std::optional<double> amountTextValue(QStringView text);

// Words of the yellow slip's amount box (txOsszeg). Writes out up to eight characters of the
// amount's value (99999999); anything longer, or a value that cannot be read, gives
// "MAX BEÍRHATÓ ÖSSZEG:" / "99.999.999".
AmountWords azazRutin(QStringView amountText);

// Words of the money order's amount box (RtxOsszeg). Writes out up to seven characters (9999999);
// anything longer gives "MAX BEÍRHATÓ ÖSSZEG:" / "9.999.999".
AmountWords razazRutin(QStringView amountText);

// Words of a whole amount for the batch prints and the cash-on-delivery card (Kozos::AzazOsszeg in,
// AzazEzres = upper and AzazSzazas = lower out). Up to seven characters, a minus sign counted;
// ten million and above, or a negative amount of seven digits, gives
// "MAX BEÍRHATÓ ÖSSZEG:" / "9.999.999". 0 gives two empty parts.
AmountWords azaz1(qint32 azazOsszeg);

}  // namespace lorvanta
