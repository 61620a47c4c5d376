#pragma once

#include <QtGlobal>

namespace lorvanta {

// What a yellow-slip feed adds to the stored positions: its page offset and each item's constant, in
// mm. The single slip and the batch share them.
struct SlipFeed {
    bool allo;
    int amountDx, amountDy;
    int noticeDx, noticeDy;
    int wordsStubDx, wordsMainDx, wordLine1Dy, wordLine2Dy;
    int identifierDx;
    int titleDx;
    int addressDx, nameDy;
};

inline constexpr SlipFeed AlloSlipFeed{true, 10, 1, 10, 2, 8, 7, 2, 1, 7, 7, 5, 4};
inline constexpr SlipFeed FekvoSlipFeed{false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};

// The "Álló" page offset: 78 mm plus the stored correction across, 48 mm down.
inline constexpr int AlloSlipOffsetAcross = 78;
inline constexpr qint16 AlloSlipOffsetDown = 48;

}  // namespace lorvanta
