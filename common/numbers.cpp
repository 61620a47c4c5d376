#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/apperror.h"

namespace lorvanta::numbers {

namespace {

// A decimal number as read: sign x digits x 10^exponent, kept as text so nothing is lost.
struct Decimal {
    bool negative = false;
    QString digits;  // may be empty: the value 0
    qint64 exponent = 0;
};

// Exponents beyond this make every value overflow or vanish; reading stops growing them.
constexpr qint64 ExponentCap = 100000;

[[noreturn]] void overflow() { throw AppError(ErrorNumber::Overflow); }
[[noreturn]] void typeMismatch() { throw AppError(ErrorNumber::TypeMismatch); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

int radixDigit(QChar c, int radix)
{
    int value = -1;
    if (isDigit(c))
        value = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c.unicode() - u'A' + 10;
    return value < radix ? value : -1;
}

QString readDigits(const QString& s, qsizetype& i)
{
    const qsizetype start = i;
    while (i < s.size() && isDigit(s.at(i)))
        ++i;
    return s.mid(start, i - start);
}

// An optional exponent at i: a letter of exponentLetters, an optional sign and digits. Returns false
// (and leaves i) when no digits follow the letter.
bool readExponent(const QString& s, qsizetype& i, const QString& exponentLetters, qint64& exponent)
{
    if (i >= s.size() || !exponentLetters.contains(s.at(i)))
        return false;
    qsizetype j = i + 1;
    bool negative = false;
    if (j < s.size() && (s.at(j) == u'+' || s.at(j) == u'-'))
        negative = s.at(j++) == u'-';
    const QString digits = readDigits(s, j);
    if (digits.isEmpty())
        return false;
    qint64 value = 0;
    for (QChar c : digits)
        value = std::min(ExponentCap, value * 10 + (c.unicode() - u'0'));
    exponent = negative ? -value : value;
    i = j;
    return true;
}

Decimal radixNumber(const QString& s, qsizetype i, int radix)
{
    quint64 value = 0;
    for (; i < s.size(); ++i) {
        const int digit = radixDigit(s.at(i), radix);
        if (digit < 0)
            break;
        if (value > (std::numeric_limits<quint64>::max() - quint64(digit)) / quint64(radix))
            overflow();
        value = value * quint64(radix) + quint64(digit);
    }
    return Decimal{false, QString::number(value), 0};
}

// The number at the start of the text, blanks, tabs and line feeds skipped everywhere.
Decimal leadingNumber(const QString& text, QChar alsoDecimalPoint)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);
    }
    if (s.size() >= 2 && s.at(0) == u'&') {
        const QChar kind = s.at(1).toUpper();
        if (kind == u'H')
            return radixNumber(s, 2, 16);
        if (kind == u'O')
            return radixNumber(s, 2, 8);
    }

    Decimal number;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        number.negative = s.at(i++) == u'-';
    const QString whole = readDigits(s, i);
    QString fraction;
    if (i < s.size() && (s.at(i) == u'.' || s.at(i) == alsoDecimalPoint)) {
        ++i;
        fraction = readDigits(s, i);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return Decimal{};
    qint64 exponent = 0;
    readExponent(s, i, QStringLiteral("EeDd"), exponent);
    number.digits = whole + fraction;
    number.exponent = exponent - fraction.size();
    return number;
}

bool isBlankLike(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// How the locale groups the digits of a whole number, read from its own formatting: the separator
// (empty when it does not group), the digits of the last group and of each group before it, and the
// fewest digits the locale itself puts before a lone separator (two where it leaves "1500" ungrouped).
struct Grouping {
    QString separator;
    int least = 3;
    int higher = 3;
    int top = 1;

    // Where the separator is a kind of blank, every kind of blank stands for it, as people type one.
    bool isSeparator(QChar c) const
    {
        return separator.size() == 1 && (c == separator.at(0) || (isBlankLike(separator.at(0)) && isBlankLike(c)));
    }
};

Grouping readGrouping(QLocale locale)
{
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    Grouping grouping;
    grouping.separator = locale.groupSeparator();
    const QStringList groups = locale.toString(Q_INT64_C(1234567890123456789)).split(grouping.separator);
    if (grouping.separator.isEmpty() || groups.size() < 3) {
        grouping.separator.clear();
        return grouping;
    }
    grouping.least = int(groups.last().size());
    grouping.higher = int(groups.at(groups.size() - 2).size());
    while (grouping.top < grouping.higher
           && !locale.toString(qlonglong(std::pow(10.0, grouping.least + grouping.top - 1)))
                   .contains(grouping.separator))
        ++grouping.top;
    return grouping;
}

// Read once for each locale in turn: a file's amounts are all read by one.
const Grouping& groupingOf(const QLocale& locale)
{
    thread_local QLocale known = QLocale::c();
    thread_local Grouping grouping = readGrouping(known);
    if (!(locale == known)) {
        known = locale;
        grouping = readGrouping(locale);
    }
    return grouping;
}

// The digits of a whole part whose groups may be split by the locale's group separator, where the
// locale places it: the middle groups and the last one of their own size, the first one of 1 digit up
// to as many as the locale leaves ungrouped at the front. Spreadsheets group every number ("1 500",
// "1 234 567"); a locale that groups four digits no sooner than five writes "1234 567" itself. A
// separator anywhere else fails with 13.
QString readGroupedDigits(const QString& s, qsizetype& i, const QLocale& locale)
{
    QString digits = readDigits(s, i);
    if (i >= s.size() || digits.isEmpty() || !groupingOf(locale).isSeparator(s.at(i)))
        return digits;
    const Grouping& grouping = groupingOf(locale);
    if (digits.size() >= grouping.higher + grouping.top)
        typeMismatch();
    while (i < s.size() && grouping.isSeparator(s.at(i))) {
        ++i;
        const QString group = readDigits(s, i);
        const bool last = i >= s.size() || !grouping.isSeparator(s.at(i));
        if (group.size() != (last ? grouping.least : grouping.higher))
            typeMismatch();
        digits += group;
    }
    return digits;
}

// Digits of the locale's own script as the digits 0 to 9, and its signs (and the minus sign U+2212) as
// "+" and "-".
QString inLatinForm(QString text, const QLocale& locale)
{
    const QString zero = locale.zeroDigit();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    for (QChar& c : text) {
        const int digit = zero.size() == 1 ? c.unicode() - zero.at(0).unicode() : -1;
        if (digit >= 0 && digit <= 9)
            c = QChar(u'0' + digit);
        else if (c == QChar(0x2212) || (minus.size() == 1 && c == minus.at(0)))
            c = u'-';
        else if (plus.size() == 1 && c == plus.at(0))
            c = u'+';
    }
    return text;
}

enum class Groups { Refused, Allowed };

// The whole text as a number in the locale's format; fails with 13 otherwise.
Decimal wholeTextNumber(const QString& text, const QLocale& locale, Groups groups = Groups::Refused)
{
    const QString s = inLatinForm(text.trimmed(), locale);
    Decimal number;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
        number.negative = s.at(i++) == u'-';
    const QString whole = groups == Groups::Allowed ? readGroupedDigits(s, i, locale) : readDigits(s, i);
    QString fraction;
    if (i < s.size() && s.at(i) == displayedDecimalPoint(locale)) {
        ++i;
        fraction = readDigits(s, i);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        typeMismatch();
    qint64 exponent = 0;
    if (i < s.size() && !readExponent(s, i, QStringLiteral("Ee"), exponent))
        typeMismatch();
    if (i != s.size())
        typeMismatch();
    number.digits = whole + fraction;
    number.exponent = exponent - fraction.size();
    return number;
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}

qint64 digitsValue(const QString& digits)
{
    if (digits.size() > 19)
        overflow();
    quint64 value = 0;
    for (QChar c : digits)
        value = value * 10 + quint64(c.unicode() - u'0');
    if (value > quint64(std::numeric_limits<qint64>::max()))
        overflow();
    return qint64(value);
}

// The number times 10^places, rounded to a whole number with halves to even, exactly.
qint64 scaledRounded(const Decimal& number, int places)
{
    const QString digits = withoutLeadingZeros(number.digits);
    if (digits.isEmpty())
        return 0;
    const qint64 shift = number.exponent + places;
    qint64 magnitude = 0;
    if (shift >= 0) {
        if (digits.size() + shift > 19)
            overflow();
        magnitude = digitsValue(digits + QString(qsizetype(shift), u'0'));
    } else {
        const qint64 keep = digits.size() + shift;  // digits before the cut
        if (keep < 0)
            return 0;  // below half of the last place
        magnitude = digitsValue(digits.left(qsizetype(keep)));
        const QString dropped = digits.mid(qsizetype(keep));
        const QChar first = dropped.at(0);
        const bool moreAfterFirst = withoutLeadingZeros(dropped.mid(1)).size() > 0;
        const bool roundUp = first > u'5' || (first == u'5' && (moreAfterFirst || magnitude % 2 != 0));
        if (roundUp) {
            if (magnitude == std::numeric_limits<qint64>::max())
                overflow();
            ++magnitude;
        }
    }
    return number.negative ? -magnitude : magnitude;
}

double toDouble(const Decimal& number)
{
    const QString digits = withoutLeadingZeros(number.digits);
    if (digits.isEmpty())
        return 0.0;
    // No decimal point in the text, so the C library's locale does not matter.
    const std::string text = (number.negative ? "-" : "") + digits.toStdString() + 'e'
        + std::to_string(std::clamp<qint64>(number.exponent, -2 * ExponentCap, 2 * ExponentCap));
    const double value = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(value))
        overflow();
    return value;
}

template <typename Int>
Int checkedWhole(qint64 value)
{
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        overflow();
    return Int(value);
}

template <typename Int>
Int roundedToWhole(double value)
{
    if (!std::isfinite(value))
        overflow();
    const double rounded = std::nearbyint(value);  // the default rounding: halves to even
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        overflow();
    return Int(rounded);
}

QString withDecimalPoint(QString text, QChar decimalPoint)
{
    text.replace(u'.', decimalPoint);
    return text;
}

}  // namespace

double val(const QString& text, QChar alsoDecimalPoint) { return toDouble(leadingNumber(text, alsoDecimalPoint)); }

Fixed valFixed(const QString& text, QChar alsoDecimalPoint)
{
    return Fixed::fromRaw(scaledRounded(leadingNumber(text, alsoDecimalPoint), 4));
}

qint16 valWhole16(const QString& text, QChar alsoDecimalPoint)
{
    return checkedWhole<qint16>(scaledRounded(leadingNumber(text, alsoDecimalPoint), 0));
}

QChar displayedDecimalPoint(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.at(0);
}

Fixed strictFixed(const QString& text, const QLocale& locale)
{
    return Fixed::fromRaw(scaledRounded(wholeTextNumber(text, locale), 4));
}

double strictDouble(const QString& text, const QLocale& locale) { return toDouble(wholeTextNumber(text, locale)); }

qint16 strictWhole16(const QString& text, const QLocale& locale)
{
    return checkedWhole<qint16>(scaledRounded(wholeTextNumber(text, locale), 0));
}

qint32 strictWhole32(const QString& text, const QLocale& locale)
{
    return checkedWhole<qint32>(scaledRounded(wholeTextNumber(text, locale), 0));
}

qint32 groupedWhole32(const QString& text, const QLocale& locale)
{
    return checkedWhole<qint32>(scaledRounded(wholeTextNumber(text, locale, Groups::Allowed), 0));
}

qint16 toInt16(double value) { return roundedToWhole<qint16>(value); }
qint32 toInt32(double value) { return roundedToWhole<qint32>(value); }

QString display(double value, const QLocale& locale)
{
    if (value == 0.0)
        return QStringLiteral("0");  // also -0
    return withDecimalPoint(QString::number(value, 'G', 15), displayedDecimalPoint(locale));
}

QString displayFloat(float value, const QLocale& locale)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    return withDecimalPoint(QString::number(double(value), 'G', 7), displayedDecimalPoint(locale));
}

QString display(Fixed value, const QLocale& locale) { return fixedToText(value, displayedDecimalPoint(locale)); }

QString fixedToText(Fixed value, QChar decimalPoint)
{
    const bool negative = value.raw < 0;
    const quint64 magnitude = negative ? 0 - quint64(value.raw) : quint64(value.raw);
    QString text = QString::number(magnitude / quint64(Fixed::Scale));
    QString fraction = QStringLiteral("%1").arg(magnitude % quint64(Fixed::Scale), 4, 10, QChar(u'0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += decimalPoint + fraction;
    return negative ? u'-' + text : text;
}

QString hashFormat(double value)
{
    const double rounded = std::round(value);  // halves away from zero
    if (!std::isfinite(rounded) || rounded == 0.0)
        return {};
    return QString::number(rounded, 'f', 0);
}

QString oneDecimalFormat(double value, const QLocale& locale)
{
    const double tenths = std::round(value * 10.0);  // halves away from zero
    if (!std::isfinite(tenths))
        return {};
    QString text = QString::number(std::fabs(tenths) / 10.0, 'f', 1);
    if (text.startsWith(u'0'))
        text.remove(0, 1);
    text.replace(u'.', displayedDecimalPoint(locale));
    return tenths < 0 ? u'-' + text : text;
}

QString shortDate(const QDate& date, const QLocale& locale) { return locale.toString(date, QLocale::ShortFormat); }

}  // namespace lorvanta::numbers
