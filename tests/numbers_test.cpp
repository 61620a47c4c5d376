/*
 * Pins how text turns into numbers and numbers into text, mostly through tables of cases run in a
 * loop. Lenient reading takes what it can from the front of a text, strict reading wants the whole
 * text to fit a given locale, and grouped reading also accepts thousands separators. Failures
 * arrive as AppError exceptions, which a helper turns into plain numbers so that a table row can
 * hold either a value or an error: 13 for text that does not fit, 6 for a value out of range.
 * Fixed values are compared by their raw integer, which counts ten-thousandths. The tests share
 * only constant locales and may run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/apperror.h"
#include "common/numbers.h"

using namespace lorvanta;
using namespace lorvanta::numbers;

namespace {

// The locales are named outright so that results do not hang on the machine's own settings. They
// disagree about the comma: "12,5" is a number in Hungarian and an error in English.
const QLocale Hungarian(QLocale::Hungarian, QLocale::Hungary);
const QLocale English(QLocale::English, QLocale::UnitedStates);

// Gives the number of the AppError thrown by the action, or 0 when it returns normally; an
// exception of another type passes through and fails the test. An assignment inside the action is
// skipped when the call throws, so callers preset their result to 0 and compare it in both cases.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace

TEST(Numbers, LenientReadingTakesTheLeadingNumber)
{
    struct Case {
        const char* text;
        double value;
    };
    // Spaces, tabs and line feeds are skipped even between digits, so " 1 2 3" gives 123, but a
    // carriage return ends the number. One sign is allowed, hence 0 for "--5". An exponent may be
    // written with E or D and is dropped when no digits follow. &H reads hexadecimal (1F is 16 +
    // 15 = 31) and &o octal (17 is 8 + 7 = 15).
    const Case cases[] = {
        {"", 0},          {"abc", 0},        {"12.5", 12.5},      {"12,5", 12},      {"25mm", 25},
        {" 1 2 3", 123},  {"\t-5", -5},      {"- 5", -5},         {"+7", 7},         {"--5", 0},
        {"1.2.3", 1.2},   {".5", 0.5},       {"5.", 5},           {"1e3", 1000},     {"1D2", 100},
        {"1e", 1},        {"2.5E-1", 0.25},  {"&H1F", 31},        {"&o17", 15},      {"&H", 0},
        {"007", 7},       {"-0.5", -0.5},    {"99999999", 99999999}, {"1\n000", 1000}, {"1\r000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.value);
    }
    // The value is beyond the range of a double, and even lenient reading reports that instead of
    // returning infinity.
    EXPECT_EQ(errorOf([] { (void)val(QStringLiteral("1e400")); }), ErrorNumber::Overflow);
}

TEST(Numbers, LenientReadingAcceptsTheDisplayedDecimalSeparator)
{
    const QChar comma = displayedDecimalPoint(Hungarian);
    EXPECT_EQ(comma, u',');
    EXPECT_EQ(displayedDecimalPoint(English), u'.');
    // The extra separator is accepted beside the point and does not replace it, so both spellings
    // give 12.5.
    EXPECT_DOUBLE_EQ(val(QStringLiteral("12,5"), comma), 12.5);
    EXPECT_DOUBLE_EQ(val(QStringLiteral("12.5"), comma), 12.5);
    EXPECT_EQ(valFixed(QStringLiteral("12,5"), comma), Fixed::fromRaw(125000));
    // Only one separator belongs to a number: reading stops at the second comma, which leaves 1.2,
    // raw 12000.
    EXPECT_EQ(valFixed(QStringLiteral("1,2,3"), comma), Fixed::fromRaw(12000));
    // With the comma accepted the text is 12.6 and rounds to 13; without it reading stops at 12.
    EXPECT_EQ(valWhole16(QStringLiteral("12,6"), comma), 13);
    EXPECT_EQ(valWhole16(QStringLiteral("12,6")), 12);
}

TEST(Numbers, FixedPointReadingIsExactAndRoundsHalvesToEven)
{
    struct Case {
        const char* text;
        qint64 raw;
    };
    // The raw value is the number times 10000. 0.00015 is 1.5 units and 0.00025 is 2.5, and both
    // round to 2. 12.34565 is an exact half and goes down to the even 123456, while 12.345651 lies
    // just above it and goes up. The exponent counts before rounding: 25.00005e1 is 250.0005, raw
    // 2500005, whereas rounding first would lose the last digit.
    const Case cases[] = {
        {"12.5", 125000},        {"", 0},                  {"abc", 0},            {"-3", -30000},
        {"0.00005", 0},          {"0.00015", 2},           {"0.00025", 2},        {"-0.00015", -2},
        {"12.34565", 123456},    {"12.345651", 123457},    {"12.34575", 123458},  {"1e-5", 0},
        {"25.00005e1", 2500005}, {"0.1", 1000},            {"78.3", 783000},      {"12,5", 120000},
        {"922337203685477.5807", std::numeric_limits<qint64>::max()},
        {"-922337203685477.5807", -std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(valFixed(QString::fromUtf8(c.text)).raw, c.raw);
    }
    // The first text is one ten-thousandth above the largest 64-bit raw value, which the table
    // above still accepts.
    for (const char* huge : {"922337203685477.5808", "1e20", "99999999999999999999999"}) {
        SCOPED_TRACE(huge);
        EXPECT_EQ(errorOf([&] { (void)valFixed(QString::fromUtf8(huge)); }), ErrorNumber::Overflow);
    }
}

// A corrupt settings file can hold any 64-bit value: arithmetic beyond the range fails with 6.
TEST(Numbers, FixedPointArithmeticOverflowFails)
{
    constexpr qint64 least = std::numeric_limits<qint64>::min();
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // The sums leave the range on both sides. Twenty whole units are 200000 raw, taken from the
    // least value; negating the least value gives one more than the largest; and a whole number of
    // most / 1000 grows tenfold past the limit when multiplied by 10000.
    const std::function<Fixed()> overflowing[] = {
        [] { return Fixed::fromRaw(least) - Fixed::fromWhole(20); },
        [] { return Fixed::fromRaw(most) + Fixed::fromRaw(1); },
        [] { return Fixed::fromRaw(0) - Fixed::fromRaw(least); },
        [] { return Fixed::fromWhole(most / 1000); },
    };
    for (const auto& sum : overflowing)
        EXPECT_EQ(errorOf([&] { (void)sum(); }), ErrorNumber::Overflow);
    // Results exactly on either limit must still pass, so the range check may not refuse the end
    // values.
    EXPECT_EQ((Fixed::fromRaw(least + 200000) - Fixed::fromWhole(20)).raw, least);
    EXPECT_EQ((Fixed::fromRaw(most - 1) + Fixed::fromRaw(1)).raw, most);
}

TEST(Numbers, StrictReadingWantsTheWholeTextInTheSystemFormat)
{
    struct Case {
        const char* text;
        const QLocale* locale;
        qint64 raw;  // or the error
        int error;
    };
    // Blanks around the number, an exponent and a missing leading zero are accepted, but a group
    // separator is not, even in Hungarian, where "1 000" fails. 1e30 is well formed and only too
    // large, hence 6 and not 13.
    const Case cases[] = {
        {"12.5", &English, 125000, 0},    {"12,5", &Hungarian, 125000, 0}, {" 7 ", &Hungarian, 70000, 0},
        {"-0,5", &Hungarian, -5000, 0},   {"1e3", &English, 10000000, 0},  {",5", &Hungarian, 5000, 0},
        {"12,5", &English, 0, 13},        {"12.5", &Hungarian, 0, 13},     {"", &English, 0, 13},
        {"   ", &English, 0, 13},         {"abc", &English, 0, 13},        {"12a", &English, 0, 13},
        {"1e", &English, 0, 13},          {".", &English, 0, 13},          {"1 000", &Hungarian, 0, 13},
        {"1e30", &English, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qint64 raw = 0;
        EXPECT_EQ(errorOf([&] { raw = strictFixed(QString::fromUtf8(c.text), *c.locale).raw; }), c.error);
        EXPECT_EQ(raw, c.raw);
    }
    EXPECT_DOUBLE_EQ(strictDouble(QStringLiteral("2,25"), Hungarian), 2.25);
}

// Group separators only where the locale or a spreadsheet puts them, its grouping read from the locale
// itself (the Indian one groups by two above the thousands; the Spanish and Polish ones leave four digits
// ungrouped, spreadsheets group them all the same).
TEST(Numbers, GroupedReadingTakesTheLocalesGroupSeparatorsWhereTheyBelong)
{
    const QLocale india(QLocale::English, QLocale::India);
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    const QLocale poland(QLocale::Polish, QLocale::Poland);
    struct Case {
        const char* text;
        const QLocale* locale;
        qint32 value;  // or the error
        int error;
    };
    // In Hungarian the plain, no-break and narrow no-break spaces all separate groups, and the
    // sign may be U+2212. Halves go to even: 12500.5 gives 12500 and 12501.5 gives 12502.
    // Separators must be single, stand before the decimals and leave three digits after the last
    // one. A first group of four digits passes in Spanish and Polish but not in Hungarian, and
    // five digits fail in Spanish too.
    const Case cases[] = {
        {"12 500", &Hungarian, 12500, 0},
        {"12\u00A0500", &Hungarian, 12500, 0},
        {"12\u202F500", &Hungarian, 12500, 0},
        {" 1 000 000 ", &Hungarian, 1000000, 0},
        {"12 500,5", &Hungarian, 12500, 0},
        {"12 501,5", &Hungarian, 12502, 0},
        {"\u2212" "5", &Hungarian, -5, 0},
        {"-1 000", &Hungarian, -1000, 0},
        {"1 2500", &Hungarian, 0, 13},
        {"1234 567", &Hungarian, 0, 13},
        {"1  000", &Hungarian, 0, 13},
        {"1 000 ,5", &Hungarian, 0, 13},
        {"1 000,500 1", &Hungarian, 0, 13},
        {"1.000", &Hungarian, 0, 13},
        {"2 147 483 648", &Hungarian, 0, 6},
        {"1,000", &English, 1000, 0},
        {"1,000.5", &English, 1000, 0},
        {"1,0000", &English, 0, 13},
        {",100", &English, 0, 13},
        {"1,000,", &English, 0, 13},
        {"1 000", &English, 0, 13},
        {"1,00,000", &india, 100000, 0},
        {"100,000", &india, 0, 13},
        {"10.000", &spain, 10000, 0},
        {"1000", &spain, 1000, 0},
        {"1.000", &spain, 1000, 0},
        {"1.234.567", &spain, 1234567, 0},
        {"1234.567", &spain, 1234567, 0},
        {"12345.678", &spain, 0, 13},
        {"1.23.456", &spain, 0, 13},
        {"1 500", &poland, 1500, 0},
        {"1 234 567", &poland, 1234567, 0},
        {"1234 567", &poland, 1234567, 0},
        {"12 34 567", &poland, 0, 13},
        {"1500", &poland, 1500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        qint32 value = 0;
        EXPECT_EQ(errorOf([&] { value = groupedWhole32(QString::fromUtf8(c.text), *c.locale); }), c.error);
        EXPECT_EQ(value, c.value);
    }
}

TEST(Numbers, WholeNumbersRoundHalvesToEvenAndCheckTheirRange)
{
    struct Case {
        const char* text;
        qint16 value;
        int error;
    };
    // Decimals are allowed and rounded, halves to even: 12.5 gives 12 and 13.5 gives 14. The first
    // values past either end of 16 bits give 6.
    const Case strictCases[] = {
        {"12", 12, 0},      {"12.5", 12, 0},     {"13.5", 14, 0},   {"-2.5", -2, 0},    {"32767", 32767, 0},
        {"-32768", -32768, 0}, {"32768", 0, 6},  {"-32769", 0, 6},  {"", 0, 13},        {"x", 0, 13},
        {"12,5", 0, 13},
    };
    for (const Case& c : strictCases) {
        SCOPED_TRACE(c.text);
        qint16 value = 0;
        EXPECT_EQ(errorOf([&] { value = strictWhole16(QString::fromUtf8(c.text), English); }), c.error);
        EXPECT_EQ(value, c.value);
    }
    // The range is checked after rounding, so -32768.4 becomes -32768 and still fits.
    const Case lenientCases[] = {
        {"2.5", 2, 0}, {"3.5", 4, 0}, {"", 0, 0}, {"abc", 0, 0}, {"12,5", 12, 0}, {"40000", 0, 6}, {"-32768.4", -32768, 0},
    };
    for (const Case& c : lenientCases) {
        SCOPED_TRACE(c.text);
        qint16 value = 0;
        EXPECT_EQ(errorOf([&] { value = valWhole16(QString::fromUtf8(c.text)); }), c.error);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(strictWhole32(QStringLiteral("40000"), English), 40000);
    EXPECT_EQ(errorOf([] { (void)strictWhole32(QStringLiteral("2147483648"), English); }), 6);

    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(32767.4), 32767);
    // The half rounds to the even 32768, one above the 16-bit limit, while 32767.4 in the line
    // before stays inside. Not-a-number also counts as out of range.
    EXPECT_EQ(errorOf([] { (void)toInt16(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { (void)toInt16(std::nan("")); }), 6);
    EXPECT_EQ(toInt32(2147483647.0), 2147483647);
    EXPECT_EQ(errorOf([] { (void)toInt32(2147483648.0); }), 6);
}

TEST(Numbers, DisplayUsesTheSystemFormatWithoutGroupSeparators)
{
    struct Case {
        double value;
        const QLocale* locale;
        const char* text;
    };
    // Fifteen significant digits are shown, which hides the binary remainder of 0.1 + 0.2. A
    // number needing sixteen digits before the decimal sign, or smaller than 0.0001, switches to
    // an exponent. Negative zero loses its sign.
    const Case cases[] = {
        {12, &Hungarian, "12"},           {12.5, &Hungarian, "12,5"},       {12.5, &English, "12.5"},
        {1234567.5, &Hungarian, "1234567,5"}, {-0.0, &English, "0"},       {0.1 + 0.2, &English, "0.3"},
        {123456789012345.0, &English, "123456789012345"}, {1e15, &English, "1E+15"},
        {0.0001, &English, "0.0001"},     {0.00001, &English, "1E-05"},     {-99999999, &English, "-99999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(display(c.value, *c.locale), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(displayFloat(12.3f, Hungarian), QStringLiteral("12,3"));
    // A float is shown with seven significant digits, fewer than a double.
    EXPECT_EQ(displayFloat(1.0f / 3.0f, English), QStringLiteral("0.3333333"));

    struct FixedCase {
        qint64 raw;
        const char* text;
    };
    // Trailing zeros and an unneeded decimal sign are dropped: raw 120000 is "12", while raw -1
    // keeps all four decimals. The least raw value is only displayed, as its digits without the
    // sign are one above the largest raw value.
    const FixedCase fixedCases[] = {
        {125000, "12,5"}, {120000, "12"}, {0, "0"}, {-1, "-0,0001"}, {-200000, "-20"}, {783000, "78,3"},
        {std::numeric_limits<qint64>::min(), "-922337203685477,5808"},
    };
    for (const FixedCase& c : fixedCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(display(Fixed::fromRaw(c.raw), Hungarian), QString::fromUtf8(c.text));
        // Display and reading give the value back exactly.
        if (c.raw != std::numeric_limits<qint64>::min()) {
            EXPECT_EQ(strictFixed(display(Fixed::fromRaw(c.raw), Hungarian), Hungarian).raw, c.raw);
        }
    }
    // This form takes no locale and writes a point.
    EXPECT_EQ(fixedToText(Fixed::fromRaw(125000)), QStringLiteral("12.5"));
}

TEST(Numbers, HashFormatRoundsAndLeavesZeroEmpty)
{
    struct Case {
        double value;
        const char* text;
    };
    // Halves go away from zero here, unlike in the readers: 2.5 gives 3, not 2. Emptiness is
    // decided after rounding, so 0.4 and -0.4 leave no text at all.
    const Case cases[] = {
        {0, ""}, {0.4, ""}, {-0.4, ""}, {0.5, "1"}, {2.5, "3"}, {1320.0 / 44, "30"}, {1000.0 / 44, "23"},
        {1000.0 / 31, "32"}, {-3.2, "-3"}, {123456, "123456"},
    };
    for (const Case& c : cases) {
        // The trace shows the value because several rows share the empty text.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(hashFormat(c.value), QString::fromUtf8(c.text));
    }
}

TEST(Numbers, ShortDateFollowsTheLocale)
{
    EXPECT_EQ(shortDate(QDate(2024, 3, 5), Hungarian), QStringLiteral("2024. 03. 05."));
    EXPECT_EQ(shortDate(QDate(2024, 3, 5), English), QStringLiteral("3/5/24"));
}
