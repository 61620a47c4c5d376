#include "settings/setupconvert.h"

#include <QLocale>

#include <cfloat>
#include <cmath>
#include <limits>

#include "common/apperror.h"

namespace lorvanta::setup {

namespace {

// A decimal number as digits and a power of ten: value = sign * digits * 10^exponent.
struct Decimal {
    bool negative = false;
    QString digits;  // without leading zeros; empty for zero
    int exponent = 0;
};

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.at(0);
}

bool isMinus(QChar c)
{
    return c == QChar('-') || c == QChar(0x2212) || QLocale().negativeSign() == QString(c);
}

void appendDigit(Decimal& d, QChar c)
{
    if (d.digits.isEmpty() && c == QChar('0'))
        return;
    d.digits.append(c);
}

// Reads a number from `text` starting at `pos`: sign, digits, separator and decimals, exponent.
// Returns false when no digit was read. `skipBlanks` skips blanks, tabs and line feeds anywhere.
bool readNumber(const QString& text, int& pos, bool skipBlanks, bool acceptPoint, Decimal& out)
{
    auto skip = [&] {
        while (skipBlanks && pos < text.size()
               && (text[pos] == QChar(' ') || text[pos] == QChar('\t') || text[pos] == QChar('\n')
                   || text[pos] == QChar('\r')))
            ++pos;
    };
    const QChar separator = decimalSeparator();
    Decimal d;
    skip();
    if (pos < text.size() && (text[pos] == QChar('+') || isMinus(text[pos]))) {
        d.negative = isMinus(text[pos]);
        ++pos;
    }
    bool anyDigit = false;
    skip();
    while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
        appendDigit(d, text[pos++]);
        anyDigit = true;
        skip();
    }
    if (pos < text.size() && ((acceptPoint && text[pos] == QChar('.')) || text[pos] == separator)) {
        int after = pos + 1;
        int fraction = 0;
        Decimal withFraction = d;
        while (after < text.size()) {
            if (skipBlanks && (text[after] == QChar(' ') || text[after] == QChar('\t') || text[after] == QChar('\n')
                               || text[after] == QChar('\r'))) {
                ++after;
                continue;
            }
            if (!(text[after].isDigit() && text[after].unicode() < 128))
                break;
            appendDigit(withFraction, text[after]);
            if (!withFraction.digits.isEmpty())
                ++fraction;
            else
                --withFraction.exponent;  // leading zeros of a fraction move the exponent
            ++after;
            anyDigit = true;
        }
        withFraction.exponent -= fraction;
        d = withFraction;
        pos = after;
    }
    if (!anyDigit)
        return false;
    if (d.digits.isEmpty())
        d.exponent = 0;
    // Exponent: E or D, optional sign, digits; without digits it is not part of the number.
    if (pos < text.size() && QStringLiteral("eEdD").contains(text[pos])) {
        int after = pos + 1;
        bool negativeExponent = false;
        if (after < text.size() && (text[after] == QChar('+') || isMinus(text[after]))) {
            negativeExponent = isMinus(text[after]);
            ++after;
        }
        qint64 exponent = 0;
        bool exponentDigits = false;
        while (after < text.size() && text[after].isDigit() && text[after].unicode() < 128) {
            exponent = std::min<qint64>(exponent * 10 + text[after].digitValue(), 100000);
            exponentDigits = true;
            ++after;
        }
        if (exponentDigits) {
            d.exponent += int(negativeExponent ? -exponent : exponent);
            pos = after;
        }
    }
    out = d;
    return true;
}

Decimal lenientDecimal(const QString& text)
{
    int pos = 0;
    Decimal d;
    if (!readNumber(text, pos, true, true, d))
        return {};
    return d;
}

Decimal strictDecimal(const QString& text)
{
    const QString trimmed = text.trimmed();
    int pos = 0;
    Decimal d;
    if (trimmed.isEmpty() || !readNumber(trimmed, pos, false, decimalSeparator() == QChar('.'), d)
        || pos != trimmed.size())
        throw AppError(ErrorNumber::TypeMismatch);
    return d;
}

// The value times 10^decimals, rounded half to even; fails with overflow beyond `limit`.
qint64 scaled(const Decimal& d, int decimals, qint64 limit)
{
    if (d.digits.isEmpty())
        return 0;
    const int shift = d.exponent + decimals;
    const int wholeDigits = int(d.digits.size()) + shift;  // digits left of the point after scaling
    if (wholeDigits > 19)
        throw AppError(ErrorNumber::Overflow);
    __int128 whole = 0;
    for (int i = 0; i < wholeDigits; ++i)
        whole = whole * 10 + (i < d.digits.size() ? d.digits[i].digitValue() : 0);
    // The dropped digits decide the rounding.
    if (wholeDigits < d.digits.size()) {
        const int first = std::max(wholeDigits, 0);
        const int firstDropped = wholeDigits >= 0 ? d.digits[first].digitValue() : 0;
        bool restNonZero = false;
        for (int i = first + 1; i < d.digits.size(); ++i)
            restNonZero = restNonZero || d.digits[i] != QChar('0');
        if (wholeDigits < 0)
            restNonZero = true;  // all digits lie below the first dropped place
        if (firstDropped > 5 || (firstDropped == 5 && (restNonZero || (whole % 2) == 1)))
            ++whole;
    }
    if (whole > limit)
        throw AppError(ErrorNumber::Overflow);
    return d.negative ? -qint64(whole) : qint64(whole);
}

qint16 toWhole(const Decimal& d)
{
    const Decimal& value = d;
    const qint64 limit = value.negative ? 32768 : 32767;
    return qint16(scaled(value, 0, limit));
}

double toDouble(const Decimal& d)
{
    if (d.digits.isEmpty())
        return 0.0;
    const QString text = QStringLiteral("%1%2e%3").arg(d.negative ? QStringLiteral("-") : QString(), d.digits).arg(d.exponent);
    return text.toDouble();
}

QString localised(QString number)
{
    number.replace(QChar('.'), decimalSeparator());
    return number;
}

}  // namespace

QString showMm(Fixed value)
{
    const bool negative = value.raw < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value.raw) : quint64(value.raw);
    QString text = QString::number(magnitude / quint64(Fixed::Scale));
    QString fraction = QStringLiteral("%1").arg(magnitude % quint64(Fixed::Scale), 4, 10, QChar('0'));
    while (fraction.endsWith(QChar('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += decimalSeparator() + fraction;
    return negative ? QStringLiteral("-") + text : text;
}

QString showWhole(int value)
{
    return QString::number(value);
}

QString showFloat(float value)
{
    return localised(QString::number(double(value), 'g', 7));
}

Fixed lenientMm(const QString& text, Fixed add)
{
    const Decimal d = lenientDecimal(text);
    const qint64 raw = scaled(d, 4, std::numeric_limits<qint64>::max());
    if ((add.raw > 0 && raw > std::numeric_limits<qint64>::max() - add.raw)
        || (add.raw < 0 && raw < std::numeric_limits<qint64>::min() - add.raw))
        throw AppError(ErrorNumber::Overflow);
    return Fixed::fromRaw(raw + add.raw);
}

Fixed strictMm(const QString& text)
{
    return Fixed::fromRaw(scaled(strictDecimal(text), 4, std::numeric_limits<qint64>::max()));
}

float lenientFloat(const QString& text)
{
    const double value = toDouble(lenientDecimal(text));
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        throw AppError(ErrorNumber::Overflow);
    return float(value);
}

qint16 lenientWhole(const QString& text)
{
    return toWhole(lenientDecimal(text));
}

qint16 strictWhole(const QString& text)
{
    return toWhole(strictDecimal(text));
}

double lenientValue(const QString& text)
{
    return toDouble(lenientDecimal(text));
}

}  // namespace lorvanta::setup
