/*
 * Converts between stored numbers and box texts, leaving the parsing to common/numbers. The
 * default QLocale is looked up on each call that needs it, so display and reading follow the same
 * format. Lenient reads take only its decimal point, strict reads the whole locale.
 */
#include "settings/setupconvert.h"

#include <QLocale>

#include <cfloat>
#include <cmath>
#include <limits>

#include "common/apperror.h"
#include "common/numbers.h"

namespace lorvanta::setup {

// QLocale() is the system's format unless a test sets another one.

namespace {

QChar shownDecimalPoint()
{
    return numbers::displayedDecimalPoint(QLocale());
}

}  // namespace

QString showMm(Fixed value)
{
    return numbers::display(value, QLocale());
}

QString showWhole(int value)
{
    return QString::number(value);
}

QString showFloat(float value)
{
    return numbers::displayFloat(value, QLocale());
}

Fixed lenientMm(const QString& text, Fixed add)
{
    return numbers::valFixed(text, shownDecimalPoint()) + add;
}

Fixed strictMm(const QString& text)
{
    return numbers::strictFixed(text, QLocale());
}

float lenientFloat(const QString& text)
{
    const double value = numbers::val(text, shownDecimalPoint());
    // Checked before narrowing, since a double such as 1e39 does not fit a float.
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        throw AppError(ErrorNumber::Overflow);
    return float(value);
}

qint16 lenientWhole(const QString& text)
{
    return numbers::valWhole16(text, shownDecimalPoint());
}

qint16 strictWhole(const QString& text)
{
    return numbers::strictWhole16(text, QLocale());
}

double lenientValue(const QString& text)
{
    try {
        return numbers::val(text, shownDecimalPoint());
    } catch (const AppError&) {
        // Infinity stands for a failed read, so callers that merely compare the value need no
        // handler.
        return std::numeric_limits<double>::infinity();
    }
}

}  // namespace lorvanta::setup
