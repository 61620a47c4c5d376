#pragma once

#include "common/recordfile.h"
#include "common/records.h"

// Settings of the slip tests and benchmarks (no test framework needed).
namespace lorvanta::test {

inline Fixed mm(double millimetres) { return Fixed::fromRaw(qRound64(millimetres * Fixed::Scale)); }

// Slip settings with every print switch on, the printer choice following the default printer and
// positions that are easy to tell apart.
inline Beallitas slipSettings()
{
    Beallitas s;
    s.Osszeg_x1 = mm(10);
    s.Osszeg_x2 = mm(120);
    s.Osszeg_y = mm(20);
    s.Kozlemeny_x = mm(15.5);
    s.Kozlemeny_y = mm(60);
    s.CsSzoveg_x1 = mm(5);
    s.CsSzoveg_x2 = mm(110);
    s.CsSzoveg_y1 = mm(30);
    s.CsSzoveg_y2 = mm(36);
    s.Jogcim_y = mm(45);
    s.Jogcim_x = mm(100);
    s.Cim_x1 = mm(3);
    s.Cim_x2 = mm(150);
    s.Cim_y = mm(75);
    s.Irsz_y = mm(95);
    s.BefizAzon_x = mm(130);
    s.BefizAzon_y = mm(10);
    s.BetuTipus1 = QStringLiteral("Courier New");
    s.BetuTipus2 = QStringLiteral("Arial");
    s.BetuMeret1 = 12;
    s.BetuMeret2 = 10;
    for (int i = 0; i < 8; ++i)
        s.Nyomtatando[i] = FlagYes;
    s.AlapNyomtato = FlagYes;
    return s;
}

inline RcsekkBeallitas moneyOrderSettings()
{
    RcsekkBeallitas s;
    s.BetuTipus2 = QStringLiteral("Arial");
    s.BetuMeret2 = 10;
    return s;
}

}  // namespace lorvanta::test
