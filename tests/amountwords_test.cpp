/*
 * Checks the routines that turn an amount into Hungarian words, split into an upper part for
 * millions and thousands and a lower part for the last three digits. Fixed tables cover ordinary
 * amounts, odd texts and the limits of each routine; a second, purely arithmetic construction of
 * the words is then compared with the routines over a large sample. The last test covers the step
 * before the words, reading a number from the start of a text. Above a limit the upper part is a
 * fixed message and the lower part the largest amount allowed.
 */
#include <gtest/gtest.h>

#include "amount/amountwords.h"

#include <limits>
#include <vector>

using namespace lorvanta;
using namespace Qt::StringLiterals;

namespace lorvanta {
// Lets GoogleTest print both parts as readable text when a comparison fails. It has to stand in
// the namespace of AmountWords, because it is found there through the argument's type.
void PrintTo(const AmountWords& w, std::ostream* os)
{
    *os << '"' << w.upper.toStdString() << "\" / \"" << w.lower.toStdString() << '"';
}
}  // namespace lorvanta

namespace {

// The upper text includes the hyphen that ends it, where there is one; an empty text means that
// the part writes nothing.
struct Case {
    const char* input;
    const char* upper;
    const char* lower;
};

// The tables hold UTF-8 literals, so the accented letters must be converted with fromUtf8 before
// they can equal the routine's strings.
AmountWords words(const char* upper, const char* lower)
{
    return {QString::fromUtf8(upper), QString::fromUtf8(lower)};
}

const AmountWords kYellowOverLimit = words("MAX BEÍRHATÓ ÖSSZEG:", "99.999.999");
const AmountWords kSevenDigitOverLimit = words("MAX BEÍRHATÓ ÖSSZEG:", "9.999.999");

// Whole amounts typed as plain digits: every place, the special tens, the "ezer"/"millió" joins and
// hyphens, zeros inside, the smallest and the largest amount.
const Case kPlainAmounts[] = {
    {"0", "", ""},
    {"1", "", "egy"},
    {"2", "", "kettő"},
    {"9", "", "kilenc"},
    {"10", "", "tíz"},
    {"11", "", "tizenegy"},
    {"12", "", "tizenkettő"},
    {"19", "", "tizenkilenc"},
    {"20", "", "húsz"},
    {"21", "", "huszonegy"},
    {"22", "", "huszonkettő"},
    {"99", "", "kilencvenkilenc"},
    {"100", "", "egyszáz"},
    {"101", "", "egyszázegy"},
    {"110", "", "egyszáztíz"},
    {"200", "", "kettőszáz"},
    {"999", "", "kilencszázkilencvenkilenc"},
    {"1000", "egyezer-", ""},
    {"1001", "egyezer-", "egy"},
    {"1010", "egyezer-", "tíz"},
    {"1100", "egyezer-", "egyszáz"},
    {"2000", "kettőezer-", ""},
    {"2345", "kettőezer-", "háromszáznegyvenöt"},
    {"10000", "tízezer", ""},
    {"10001", "tízezer-", "egy"},
    {"20000", "húszezer", ""},
    {"21000", "huszonegyezer-", ""},
    {"99999", "kilencvenkilencezer-", "kilencszázkilencvenkilenc"},
    {"100000", "egyszázezer", ""},
    {"100001", "egyszázezer", "egy"},
    {"100500", "egyszázezer", "ötszáz"},
    {"110001", "egyszáztízezer-", "egy"},
    {"123456", "egyszázhuszonháromezer-", "négyszázötvenhat"},
    {"1000000", "egymillió", ""},
    {"1000001", "egymillió", "egy"},
    {"1000100", "egymillió", "egyszáz"},
    {"1001000", "egymillióegyezer-", ""},
    {"1010001", "egymilliótízezer-", "egy"},
    {"1300000", "egymillióháromszázezer", ""},
    {"2000000", "kettőmillió", ""},
    {"3040506", "hárommilliónegyvenezer-", "ötszázhat"},
    {"9999999", "kilencmilliókilencszázkilencvenkilencezer-", "kilencszázkilencvenkilenc"},
    {"10000000", "tízmillió", ""},
    {"10000001", "tízmillió", "egy"},
    {"10100000", "tízmillióegyszázezer", ""},
    {"12300000", "tizenkettőmillióháromszázezer", ""},
    {"12345678", "tizenkettőmillióháromszáznegyvenötezer-", "hatszázhetvennyolc"},
    {"20000000", "húszmillió", ""},
    {"99999999", "kilencvenkilencmilliókilencszázkilencvenkilencezer-", "kilencszázkilencvenkilenc"},
    {"100000000", "MAX BEÍRHATÓ ÖSSZEG:", "99.999.999"},
};

// The hyphen does not depend on a lower part following: 1000 gives "egyezer-" with nothing after
// it, while 10000 gives "tízezer" and 10001 gives "tízezer-". The table's last entry is the first
// amount over this slip's limit of eight characters.
TEST(AmountWords, PlainAmountsOnTheYellowSlip)
{
    for (const Case& c : kPlainAmounts)
        EXPECT_EQ(azazRutin(QString::fromUtf8(c.input)), words(c.upper, c.lower)) << c.input;
}

// Texts that are not plain digits: the value read from the start of the text is written out again,
// and its characters (a sign, a decimal separator, an exponent) go through the same places.
TEST(AmountWords, OtherTextsOnTheYellowSlip)
{
    // For "1.5" the three characters fill the hundreds, tens and units: 1 gives "egyszáz", the
    // point writes nothing and 5 gives "öt". A comma ends the number, so "1,5" is 1. "100.5" and
    // "100.50" have the same value but different words, so the length of the typed text matters
    // too. A sign takes up a place: "-1234567" still fits, "-12345678" does not. "1e400" is beyond
    // a double and counts as over the limit.
    const Case cases[] = {
        {"", "", ""},
        {"abc", "", ""},
        {"-", "", ""},
        {"12a", "", "tizenkettő"},
        {" 1 000", "egyezer-", ""},
        {"\t1\n000", "egyezer-", ""},
        {"0100000", "egyszázezer", ""},
        {"  12345678", "tizenkettőmillióháromszáznegyvenötezer-", "hatszázhetvennyolc"},
        {"1,5", "", "egy"},
        {"1.5", "", "egyszázöt"},
        {"12.345", "egyszáztíztizenhúszhuszon", "háromszáznegyvenöt"},
        {"100.5", "tízezer-", "öt"},
        {"100.50", "tíz", "öt"},
        {"-3", "", "három"},
        {"-1234", "egyezer-", "kettőszázharmincnégy"},
        {"-1234567", "egymilliókettőszázharmincnégyezer-", "ötszázhatvanhét"},
        {"&H10", "", "tizenhat"},
        {"&o17", "", "tizenöt"},
        {"2D3", "kettőezer-", ""},
        // A text shorter than its value's digits still gives the words of the value.
        {"1e6", "egymillió", ""},
        {"2E7", "húszmillió", ""},
        {"&HF4240", "egymillió", ""},
        {"-12345678", "MAX BEÍRHATÓ ÖSSZEG:", "99.999.999"},
        {"123456789", "MAX BEÍRHATÓ ÖSSZEG:", "99.999.999"},
        {"99999999.5", "MAX BEÍRHATÓ ÖSSZEG:", "99.999.999"},
        {"1e400", "MAX BEÍRHATÓ ÖSSZEG:", "99.999.999"},
    };
    // The input is quoted in the failure message so that leading blanks and an empty text can be
    // seen.
    for (const Case& c : cases)
        EXPECT_EQ(azazRutin(QString::fromUtf8(c.input)), words(c.upper, c.lower)) << '"' << c.input << '"';
}

// The money order writes at most the millions: a "0" there writes nothing (the yellow slip writes
// "millió"), and eight characters are already over its limit.
TEST(AmountWords, MoneyOrderStopsAtTheMillions)
{
    // "0.12345" has seven characters: the 0 stands in the millions and writes nothing, the point
    // in the hundred thousands is skipped, 1 and 2 give "tizenkettőezer-", and 345 gives the lower
    // part.
    const Case cases[] = {
        {"", "", ""},
        {"500", "", "ötszáz"},
        {"0012", "", "tizenkettő"},
        {"1300000", "egymillióháromszázezer", ""},
        {"9999999", "kilencmilliókilencszázkilencvenkilencezer-", "kilencszázkilencvenkilenc"},
        {"0.12345", "tizenkettőezer-", "háromszáznegyvenöt"},
        {"1e6", "egymillió", ""},
        {"10000000", "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {"-1234567", "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {"123456789", "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {"1e400", "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(razazRutin(QString::fromUtf8(c.input)), words(c.upper, c.lower)) << '"' << c.input << '"';

    EXPECT_EQ(azazRutin(u"0.12345"), words("milliótizenkettőezer-", "háromszáznegyvenöt"));
}

// This routine takes a number instead of a text but keeps the seven-character limit, with the
// minus sign counted: -123456 is written in words, -1234567 is over. The smallest qint32 has no
// positive counterpart in 32 bits and must still end in the limit message.
TEST(AmountWords, WholeAmountForBatches)
{
    struct WholeCase {
        qint32 amount;
        const char* upper;
        const char* lower;
    };
    const WholeCase cases[] = {
        {0, "", ""},
        {500, "", "ötszáz"},
        {1500, "egyezer-", "ötszáz"},
        {100001, "egyszázezer", "egy"},
        {1000001, "egymillió", "egy"},
        {9999999, "kilencmilliókilencszázkilencvenkilencezer-", "kilencszázkilencvenkilenc"},
        {-3, "", "három"},
        {-123456, "egyszázhuszonháromezer-", "négyszázötvenhat"},
        {10000000, "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {12345678, "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {99999999, "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {-1234567, "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {std::numeric_limits<qint32>::max(), "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
        {std::numeric_limits<qint32>::min(), "MAX BEÍRHATÓ ÖSSZEG:", "9.999.999"},
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(azaz1(c.amount), words(c.upper, c.lower)) << c.amount;
}

// Hungarian words of a whole amount built by arithmetic, from the rules the forms follow: "kettő"
// everywhere, "egyszáz", "ezer" only for a non-zero thousands group, its hyphen when the thousands
// digit is not 0, or it is 0 with a non-zero ten-thousands digit and a non-zero rest.
QString wordsBelowThousand(int v)
{
    // Entry 0 is empty, so a zero digit writes nothing and needs no branch of its own.
    static const char16_t* const digits[] = {u"",   u"egy", u"kettő", u"három", u"négy",
                                             u"öt", u"hat", u"hét",   u"nyolc", u"kilenc"};
    // The entries for 10 and 20 are empty because their form depends on the unit: "tíz" but
    // "tizenegy", "húsz" but "huszonegy". The branches below choose it.
    static const char16_t* const tens[] = {u"",      u"",       u"",       u"harminc",  u"negyven",
                                           u"ötven", u"hatvan", u"hetven", u"nyolcvan", u"kilencven"};
    // Splits a value from 0 to 999 into its digits: 345 gives 3, 4 and 5. A value of 0 ends as
    // empty text.
    const int h = v / 100, t = v / 10 % 10, u = v % 10;
    QString w;
    if (h)
        w += QString::fromUtf16(digits[h]) + u"száz"_s;
    if (t == 1)
        w += u ? u"tizen" : u"tíz";
    else if (t == 2)
        w += u ? u"huszon" : u"húsz";
    else
        w += QString::fromUtf16(tens[t]);
    w += QString::fromUtf16(digits[u]);
    return w;
}

// Serves as the independent expectation, so it must not call the routines under test. It knows no
// limit and no negative amounts; callers pass 0 to 99999999.
AmountWords arithmeticWords(int v)
{
    // For 12345678 the groups are 12, 345 and 678.
    const int millions = v / 1000000, thousands = v / 1000 % 1000, rest = v % 1000;
    AmountWords w;
    if (millions)
        w.upper = wordsBelowThousand(millions) + u"millió"_s;
    if (thousands) {
        w.upper += wordsBelowThousand(thousands) + u"ezer"_s;
        // Thousands of 345 end in 5 and get the hyphen. With 110 it depends on the rest: 110001
        // has it, 110000 does not. With 100 the ten-thousands digit is 0 too, so 100001 has none.
        if (thousands % 10 != 0 || (thousands / 10 % 10 != 0 && rest != 0))
            w.upper += u'-';
    }
    w.lower = wordsBelowThousand(rest);
    return w;
}

std::vector<int> sampleAmounts()
{
    std::vector<int> amounts;
    // Covers each value of the last three digits together with each thousands group from 0 to 20.
    for (int v = 0; v <= 21000; ++v)
        amounts.push_back(v);
    // Every arrangement of the digits 0, 1, 2 and 7 in eight places: zeros inside, at the ends,
    // around the thousands group.
    for (int pattern = 0; pattern < 65536; ++pattern) {
        // Two bits of the pattern choose the digit for each of the eight places, and 4 to the 8th
        // power is 65536. The lowest bits give the leading digit, so pattern 1 becomes 10000000
        // and pattern 0 is simply 0.
        int v = 0;
        for (int place = 0; place < 8; ++place)
            v = v * 10 + "0127"[(pattern >> (2 * place)) & 3] - '0';
        amounts.push_back(v);
    }
    // A coarse walk through the rest of the range. The step ends in 3, so the last digit keeps
    // changing and runs through all ten values.
    for (int v = 21001; v <= 99999999; v += 9973)
        amounts.push_back(v);
    // The walk steps past the upper limit without landing on it, so the limit is added by hand.
    amounts.push_back(99999999);
    return amounts;
}

// The three routines agree with the arithmetic words on every sampled amount within their limits,
// also when the box text carries leading zeros or blanks.
TEST(AmountWords, AgreeWithArithmeticWords)
{
    int mismatches = 0;
    const auto check = [&](const AmountWords& result, const AmountWords& expected, const char* routine,
                           const QString& input) {
        // Counts each mismatch but reports just the first ten, so that one broken rule does not
        // flood the log with thousands of lines. The total is checked at the end.
        if (result != expected && ++mismatches <= 10)
            ADD_FAILURE() << routine << "(\"" << input.toStdString() << "\") gives "
                          << testing::PrintToString(result) << ", expected " << testing::PrintToString(expected);
    };
    for (int v : sampleAmounts()) {
        const AmountWords expected = arithmeticWords(v);
        const QString digits = QString::number(v);
        const bool withinSevenDigits = v <= 9999999;
        // The typed text may be longer than the limit: "09999999" has eight characters and must
        // still give the words of 9999999 on the money order, because leading zeros disappear when
        // the value is written out again.
        for (const QString& text : {digits, u"0"_s + digits, u"  "_s + digits}) {
            check(azazRutin(text), expected, "azazRutin", text);
            if (withinSevenDigits)
                check(razazRutin(text), expected, "razazRutin", text);
        }
        // Stands outside the loop over texts because this routine takes the number itself.
        if (withinSevenDigits)
            check(azaz1(v), expected, "azaz1", digits);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(AmountWords, ValueOfAnAmountText)
{
    // No value means that the number is too large for a double, which differs from 0 for a text
    // without a number.
    struct ValueCase {
        const char* text;
        std::optional<double> value;
    };
    // Blanks, tabs and line feeds inside the number are skipped, but a carriage return ends it. D
    // works as an exponent like e, and an exponent without digits is ignored. &H and &O start
    // hexadecimal and octal numbers; without a valid digit or letter after the sign the value is
    // 0. A number too small for a double also becomes 0.
    const ValueCase cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"12a", 12.0},
        {" 1 2\t3\n4", 1234.0},
        {"12\r34", 12.0},
        {"1,5", 1.0},
        {"1.5", 1.5},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-3", -3.0},
        {"+7", 7.0},
        {"- 4", -4.0},
        {"1e3", 1000.0},
        {"1D-2", 0.01},
        {"2e", 2.0},
        {"&H1f", 31.0},
        {"&O17", 15.0},
        {"&O8", 0.0},
        {"&12", 0.0},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"1e-400", 0.0},
    };
    // The doubles are compared exactly, so "1D-2" must give the very same value as the literal
    // 0.01.
    for (const ValueCase& c : cases)
        EXPECT_EQ(amountTextValue(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

}  // namespace
