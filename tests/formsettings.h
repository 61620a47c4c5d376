/*
 * Builds filled settings records that tests can store and then look for in printed or displayed
 * forms. Each function returns a fresh record by value, so a test may change its copy freely.
 * Fields not set here keep the defaults of their record type.
 */
#pragma once

// Stored settings of the forms with positions that are easy to tell apart.

#include "common/records.h"
#include "slipsettings.h"

namespace lorvanta::test {

inline UlapBeallitas codCardSettings()
{
    UlapBeallitas s;
    // No value repeats within the horizontal or the vertical positions, so two swapped fields show
    // up. The 20.5 further down reveals rounding to whole millimetres.
    s.Osszeg_x = mm(10);
    s.Osszeg_y1 = mm(20);
    s.Osszeg_y2 = mm(30);
    s.Felado_x = mm(15);
    s.Felado_y = mm(40);
    s.CsSzoveg_x = mm(20.5);
    s.CsSzoveg_y = mm(50);
    s.Cim_x = mm(25);
    s.Cim_y = mm(60);
    s.KuldCim_x = mm(30);
    s.KuldCim_y = mm(70);
    s.RX_x = mm(35);
    s.RX_y = mm(80);
    return s;
}

inline RcsekkBeallitas codCardFonts()
{
    RcsekkBeallitas s;
    // The blank at the end is part of the stored name, so an untrimmed comparison with "Courier
    // New" fails.
    s.BetuTipus1 = QStringLiteral("Courier New ");
    s.BetuMeret1 = 12;
    s.BetuTipus2 = QStringLiteral("Arial");
    s.BetuMeret2 = 10;
    return s;
}

// The two sizes differ so that mixing up addressee and sender is noticed.
inline constexpr int EnvelopeAddresseePoints = 12;
inline constexpr int EnvelopeSenderPoints = 10;

// Line positions per size: sender X, sender Y, addressee Y, addressee X.
inline BoritekBeallitas envelopeSettings()
{
    BoritekBeallitas s;
    // The addressee's pair has Y first: here the sender is at 10, 12 and the addressee at X 80, Y
    // 60. Entry 0 is not set.
    s.Meretek[1] = {10, 12, 60, 80};
    s.Meretek[2] = {15, 14, 90, 110};
    s.Meretek[3] = {12, 10, 55, 120};
    s.FeladoNev = QString::fromUtf8("Mentett Feladó Kft.");
    s.FeladoCim1 = QString::fromUtf8("Szeged");
    s.FeladoCim2 = QString::fromUtf8("Tisza L. krt. 3.");
    s.FeladoIrSzam = QStringLiteral("6720");
    s.BetuTipus = QStringLiteral("  Arial");
    s.CimzettBetuMeret = EnvelopeAddresseePoints;
    s.FeladoBetuMeret = EnvelopeSenderPoints;
    return s;
}

// Stored values; the horizontal ones hold the shown value plus 20.
inline FvevenyBeallitas postingReceiptSettings()
{
    FvevenyBeallitas s;
    s.Cimzett_y = mm(40);
    // Shown as 10, since 30 - 20 = 10; the vertical 40 above is shown unchanged.
    s.Cimzett_x = mm(30);
    s.Felado_y = mm(10);
    s.Felado_x = mm(25.5);
    s.Ertek_y = mm(60);
    s.Ertek_x = mm(80);
    s.Utanvet_y = mm(70);
    s.Utanvet_x = mm(90);
    s.BetuTipus = QStringLiteral(" Arial ");
    s.BetuMeret = 10;
    s.BetuMeret2 = 8;
    s.XAjanlott_y = mm(85);
    s.XAjanlott_x = mm(21);
    // Only the first mark of a group gets a Y here; XCsomagi, XTerti and XHivatalosIrat set X
    // alone.
    s.XCsomagi_x = mm(31);
    s.XTerti_x = mm(41);
    s.XHivatalosIrat_x = mm(51);
    s.XErtek_y = mm(95);
    s.XErtek_x = mm(61);
    s.XCimzettKezebe_x = mm(71);
    s.XK1_y = mm(100);
    s.XK1_x = mm(22);
    s.XK2_x = mm(32);
    s.XK3_x = mm(42);
    s.XK4_x = mm(52);
    s.XK5_x = mm(62);
    s.XK6_x = mm(72);
    return s;
}

inline FjBeallitas postingListLayout()
{
    FjBeallitas s;
    s.NevBal = 20;
    s.NevFelso = 30;
    s.ExcelUtvonal = QStringLiteral("/usr/bin/soffice");
    return s;
}

}  // namespace lorvanta::test
