/*
 * Converts between QString and code page 1250 bytes. Values below 0x80 are the same on both sides;
 * the rest go through kHighHalf when decoding and through its inverse, reverseTable, when
 * encoding. encodeOne is the single place that decides whether a character has a byte, so encode
 * and representable cannot disagree.
 */
#include "common/cp1250.h"

#include <array>
#include <unordered_map>

namespace lorvanta::cp1250 {

namespace {

// Unicode code points of the bytes 0x80..0xFF. The five bytes the code page leaves unassigned keep
// their C1 code point so that they survive a read and a write unchanged.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const std::unordered_map<char16_t, unsigned char>& reverseTable()
{
    // Built on the first call and then shared; C++ guarantees that a static local is initialised
    // once even when threads race for it.
    static const auto table = [] {
        std::unordered_map<char16_t, unsigned char> map;
        // Index 0 holds 0x20AC, so the euro sign maps back to byte 0x80.
        for (int i = 0; i < 128; ++i)
            map.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return table;
}

bool encodeOne(QChar c, char& out)
{
    const char16_t u = c.unicode();
    if (u < 0x80) {
        out = static_cast<char>(u);
        return true;
    }
    const auto& table = reverseTable();
    const auto it = table.find(u);
    if (it == table.end())
        return false;
    out = static_cast<char>(it->second);
    return true;
}

}  // namespace

char encodeChar(QChar c)
{
    // encodeOne writes only on success, so the question mark stays for a character it cannot map.
    char out = '?';
    encodeOne(c, out);
    return out;
}

QByteArray encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // c already holds the high surrogate, which is not in the table. A lone surrogate also
        // becomes one question mark.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one character outside the code page, one '?'
        bytes.append(encodeChar(c));
    }
    return bytes;
}

QString decode(const char* bytes, int length)
{
    // Sized for the longest result, then cut to what was written: bytes 41 00 80 leave used at 2
    // and give "A€". The length must not be negative.
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    int used = 0;
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b != 0)
            out[used++] = b < 0x80 ? QChar(b) : QChar(kHighHalf[b - 0x80]);
    }
    text.truncate(used);
    return text;
}

bool representable(const QString& text)
{
    char ignored;
    for (const QChar c : text) {
        if (!encodeOne(c, ignored))
            return false;
    }
    return true;
}

}  // namespace lorvanta::cp1250
