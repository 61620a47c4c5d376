#pragma once

#include <QtGlobal>
#include <compare>

#include "common/apperror.h"

namespace lorvanta {

// A settings value with four exact decimals: stored as the value times 10,000 in a signed 64-bit integer.
// Arithmetic that leaves the 64-bit range (a corrupt file can hold any value) fails with 6 (overflow).
struct Fixed {
    static constexpr qint64 Scale = 10000;
    qint64 raw = 0;

    static constexpr Fixed fromRaw(qint64 raw) { return Fixed{raw}; }
    static constexpr Fixed fromWhole(qint64 whole)
    {
        qint64 raw = 0;
        if (__builtin_mul_overflow(whole, Scale, &raw))
            overflow();
        return Fixed{raw};
    }
    constexpr double toDouble() const { return double(raw) / double(Scale); }

    friend constexpr Fixed operator+(Fixed a, Fixed b)
    {
        qint64 raw = 0;
        if (__builtin_add_overflow(a.raw, b.raw, &raw))
            overflow();
        return Fixed{raw};
    }
    friend constexpr Fixed operator-(Fixed a, Fixed b)
    {
        qint64 raw = 0;
        if (__builtin_sub_overflow(a.raw, b.raw, &raw))
            overflow();
        return Fixed{raw};
    }
    constexpr auto operator<=>(const Fixed&) const = default;

private:
    [[noreturn]] static void overflow() { throw AppError(ErrorNumber::Overflow); }
};

}  // namespace lorvanta
