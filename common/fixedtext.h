#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "common/cp1250.h"

namespace lorvanta {

// A text field of exactly N code page 1250 bytes. It keeps the bytes it was read with, so a field
// nobody assigns is written back unchanged (a new field is N zero bytes). Assigning a text encodes it,
// keeps its first N bytes and fills the rest with blanks.
template <int N>
class FixedText {
public:
    static_assert(N > 0);
    static constexpr int Width = N;

    constexpr FixedText() = default;

    FixedText& operator=(const QString& text)
    {
        const QByteArray encoded = cp1250::encode(text);
        const int used = std::min<int>(N, int(encoded.size()));
        std::memcpy(m_bytes.data(), encoded.constData(), size_t(used));
        std::fill(m_bytes.begin() + used, m_bytes.end(), ' ');
        return *this;
    }

    // All N characters, padding included; NUL bytes read as nothing.
    QString text() const { return cp1250::decode(m_bytes.data(), N); }

    // The text without the blanks at both ends (other white space stays).
    QString trimmed() const
    {
        const std::string_view bytes = trimmedBytes();
        return cp1250::decode(bytes.data(), int(bytes.size()));
    }

    // The bytes of trimmed(), undecoded.
    std::string_view trimmedBytes() const
    {
        int begin = 0;
        int end = N;
        while (begin < end && isBlankOrNul(m_bytes[size_t(begin)]))
            ++begin;
        while (end > begin && isBlankOrNul(m_bytes[size_t(end - 1)]))
            --end;
        return std::string_view(m_bytes.data() + begin, size_t(end - begin));
    }

    // True when the text fits the field without being cut.
    static bool fits(const QString& text) { return cp1250::encode(text).size() <= N; }

    const std::array<char, N>& bytes() const { return m_bytes; }
    std::array<char, N>& bytes() { return m_bytes; }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    // NUL bytes read as nothing, so they cannot stand between the text and its blanks.
    static constexpr bool isBlankOrNul(char c) { return c == ' ' || c == '\0'; }

    std::array<char, N> m_bytes{};
};

}  // namespace lorvanta
