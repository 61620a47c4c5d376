#pragma once

#include <QString>

#include "common/fixedtext.h"

namespace lorvanta {

class Printer;

// How the words of an amount are laid out on a form: the rules every amount box and every print
// routine of an amount shares. Each user applies them in its own order with its own values.
namespace wordlayout {

inline constexpr double SlipJoinLimitMm = 45.0;       // amount boxes, single and batch prints
inline constexpr double CodBoxJoinLimitMm = 55.0;     // the cash-on-delivery card's amount box

struct WordLines {
    QString line1;
    QString line2;
    bool operator==(const WordLines&) const = default;
};

// The first character in capitals (accented letters too), the rest unchanged; "" stays "".
QString capitalised(const QString& text);

// An amount box text of fewer than four characters, counted as it stands, moves its words up to
// line 1.
bool movesUp(const QString& amountBoxText);

// Millimetre scale and the settings font (name trimmed, size in points) on the printer.
void setUpMeasuring(Printer& printer, const FixedText<25>& fontName, qint16 points);
// The printed width of the lower part followed directly by the upper part, in millimetres, single
// precision, in the printer's current font.
float measuredWidth(const Printer& printer, const QString& upper, const QString& lower);

// Both parts on one line when the width is at most the limit.
bool joins(float widthMm, double limitMm);

// The words framed with "*" as the single print routines do it: by whether line 2 is empty.
WordLines framedByLines(const QString& line1, const QString& line2);
// The words framed with "*" as the batch routines and the cash-on-delivery box do it: by the
// joining test itself.
WordLines framedByJoin(const QString& upper, const QString& lower, bool joined);

// An amount's figures as the number they mean: trimmed, with no blank left between two digits
// ("12 345" gives "12345"), so no gap remains that a pen could fill.
QString amountFigures(const QString& amountText);

// The amount's figures framed with "***".
QString framedFigures(const QString& amountText);

// azaz1 on Kozos: AzazOsszeg in, AzazEzres (upper) and AzazSzazas (lower) out, nothing else changed.
void spellAzazOsszeg();

// The batch form of the layout: azaz1 on AzazOsszeg, the upper part capitalised in Kozos when not
// empty, measured in the given font, joined at the limit and framed.
WordLines batchWordLines(Printer& printer, const FixedText<25>& fontName, qint16 points, double limitMm);

}  // namespace wordlayout

}  // namespace lorvanta
