#pragma once

#include <QtGlobal>
#include <compare>

namespace lorvanta {

// A settings value with four exact decimals: stored as the value times 10,000 in a signed 64-bit integer.
struct Fixed {
    static constexpr qint64 Scale = 10000;
    qint64 raw = 0;

    static constexpr Fixed fromRaw(qint64 raw) { return Fixed{raw}; }
    static constexpr Fixed fromWhole(qint64 whole) { return Fixed{whole * Scale}; }
    constexpr double toDouble() const { return double(raw) / double(Scale); }

    friend constexpr Fixed operator+(Fixed a, Fixed b) { return Fixed{a.raw + b.raw}; }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return Fixed{a.raw - b.raw}; }
    constexpr auto operator<=>(const Fixed&) const = default;
};

}  // namespace lorvanta
