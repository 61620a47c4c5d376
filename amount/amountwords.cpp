#include "amount/amountwords.h"

#include "common/apperror.h"
#include "common/numbers.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lorvanta {

namespace {

bool isDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// ---------------------------------------------------------------------------------------------
// Writing the value out as text

QString valueText(double v)
{
    if (v == 0)
        return QStringLiteral("0");
    if (std::abs(v) < 1e15 && v == std::trunc(v))
        return QString::number(qint64(v));
    // Other values: fifteen significant digits, exponent form from 1E+15 and below 1E-04.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer).toUpper();
    text.replace(u'.', QLocale::system().decimalPoint());
    return text;
}

// ---------------------------------------------------------------------------------------------
// The words

constexpr QStringView kOverLimitUpper = u"MAX BEÍRHATÓ ÖSSZEG:";

// How far each routine writes out, and what it writes beyond.
struct Limits {
    int highestPosition;          // 8 writes the ten-millions, 7 starts at the millions
    QStringView overLimitLower;   // lower part beside kOverLimitUpper
    QStringView zeroMillionsWord; // written for a "0" in the millions place
};

constexpr Limits kYellowSlipLimits{8, u"99.999.999", u"millió"};
constexpr Limits kSevenDigitLimits{7, u"9.999.999", u""};

constexpr QStringView kDigitWords[10] = {u"",    u"egy", u"kettő", u"három", u"négy",
                                         u"öt",  u"hat", u"hét",   u"nyolc", u"kilenc"};
constexpr QStringView kTensWords[10] = {u"",      u"",       u"",      u"harminc",  u"negyven",
                                        u"ötven", u"hatvan", u"hetven", u"nyolcvan", u"kilencven"};

// Places whose words are a digit word plus a suffix; "0" and non-digits write nothing.
enum class Place { Units, Hundreds, Thousands, Millions };

QStringView placeSuffix(Place place)
{
    switch (place) {
    case Place::Units: return u"";
    case Place::Hundreds: return u"száz";
    case Place::Thousands: return u"ezer-";
    case Place::Millions: return u"millió";
    }
    return u"";
}

void appendPlaceWord(QString& part, QChar digit, Place place)
{
    if (digit < u'1' || digit > u'9')
        return;
    part += kDigitWords[digit.unicode() - u'0'];
    part += placeSuffix(place);
}

// Tens place d followed by the digit e. The tests of "1" and "2" compare e with zero, which fails
// for a character that is not a digit; such a failed test writes its word whatever d is.
void appendTensWord(QString& part, QChar d, QChar e)
{
    const bool compared = isDecimalDigit(e);
    const bool eIsZero = e == u'0';
    if (!compared || (d == u'1' && eIsZero))
        part += u"tíz";
    if (!compared || (d == u'1' && !eIsZero))
        part += u"tizen";
    if (!compared || (d == u'2' && eIsZero))
        part += u"húsz";
    if (!compared || (d == u'2' && !eIsZero))
        part += u"huszon";
    if (d >= u'3' && d <= u'9')
        part += kTensWords[d.unicode() - u'0'];
}

// Spells the value text s digit by digit from its highest place down. Positions count from the
// right end: 1 units, 2 tens, 3 hundreds, 4 thousands, ... 8 ten-millions. t is the length of the
// text the value was read from, which decides some of the "ezer" rules.
class Speller {
public:
    Speller(QStringView s, qsizetype t, const Limits& limits) : s_(s), n_(s.size()), t_(t), limits_(limits) {}

    AmountWords spell()
    {
        if (n_ < 1 || n_ > limits_.highestPosition)
            return {kOverLimitUpper.toString(), limits_.overLimitLower.toString()};
        words_.upper.reserve(64);
        words_.lower.reserve(32);
        for (int position = int(n_); position >= 1; --position)
            spellPosition(position);
        return std::move(words_);
    }

private:
    void spellPosition(int position)
    {
        switch (position) {
        case 8: appendTensWord(words_.upper, at(8), at(7)); break;
        case 7: millions(); break;
        case 6: hundredThousands(); break;
        case 5: tenThousands(); break;
        case 4: thousands(); break;
        case 3: appendPlaceWord(words_.lower, at(3), Place::Hundreds); break;
        case 2: appendTensWord(words_.lower, at(2), at(1)); break;
        case 1: appendPlaceWord(words_.lower, at(1), Place::Units); break;
        }
    }

    // A "0" here follows a ten-millions word: "tízmillió".
    void millions()
    {
        if (at(7) == u'0')
            words_.upper += limits_.zeroMillionsWord;
        appendPlaceWord(words_.upper, at(7), Place::Millions);
    }

    void hundredThousands()
    {
        appendPlaceWord(words_.upper, at(6), Place::Hundreds);
        if (!upperEndsInEzer() && zeroTail(5) && longText() && !zeroTail(6))
            words_.upper += u"ezer";
    }

    void tenThousands()
    {
        if (!(longText() && zeroTail(5)) && window(5).first(2) == u"00" && !thousandsGroupEmpty())
            words_.upper += u"ezer";
        appendTensWord(words_.upper, at(5), at(4));
        if (!upperEndsInEzer() && zeroTail(4) && (t_ < 7 || !zeroTail(5)))
            words_.upper += u"ezer";
    }

    void thousands()
    {
        if (!upperEndsInEzer()) {
            const bool zeroThousand = at(4) == u'0';
            if (t_ > 5 ? zeroThousand && window(4) > u"0000" && !thousandsGroupEmpty() : zeroThousand)
                words_.upper += u"ezer-";
        }
        appendPlaceWord(words_.upper, at(4), Place::Thousands);
    }

    // The last p characters of s, all of s when it is shorter.
    QStringView window(int p) const { return s_.last(std::min<qsizetype>(p, n_)); }
    QChar at(int p) const { return window(p).front(); }
    bool zeroTail(int count) const { return window(count) == QStringView(u"00000000").first(count); }
    bool thousandsGroupEmpty() const { return n_ >= 7 && window(6).first(3) == u"000"; }
    bool upperEndsInEzer() const { return words_.upper.endsWith(u"ezer"); }
    // The amount text is seven characters long, or eight where the ten-millions are written.
    bool longText() const { return t_ >= 7 && t_ <= limits_.highestPosition; }

    QStringView s_;
    qsizetype n_;
    qsizetype t_;
    const Limits& limits_;
    AmountWords words_;
};

AmountWords spellAmountText(QStringView amountText, const Limits& limits)
{
    const std::optional<double> value = amountTextValue(amountText);
    const QString s = value ? valueText(*value) : QString();
    // A text shorter than the value written out (1e6, &HF4240) counts as long as the value, so that
    // the "ezer" rules see a whole amount as if it were typed in digits.
    return Speller(s, std::max(amountText.size(), s.size()), limits).spell();
}

}  // namespace

std::optional<double> amountTextValue(QStringView text)
{
    try {
        return numbers::val(text.toString());
    } catch (const AppError&) {
        return std::nullopt;  // beyond the range of a double
    }
}

QString groupedDigits(qint32 amount)
{
    QString text = QString::number(amount);
    for (qsizetype at = text.size() - 3; at > 0; at -= 3)
        text.insert(at, u'.');
    return text;
}

AmountWords azazRutin(QStringView amountText) { return spellAmountText(amountText, kYellowSlipLimits); }

AmountWords razazRutin(QStringView amountText) { return spellAmountText(amountText, kSevenDigitLimits); }

AmountWords azaz1(qint32 azazOsszeg)
{
    const QString s = QString::number(azazOsszeg);
    return Speller(s, s.size(), kSevenDigitLimits).spell();
}

}  // namespace lorvanta
