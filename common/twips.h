#pragma once

#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace lorvanta {

// Windows and forms are laid out in twips, 15 to a pixel on a 96 dots-per-inch screen.
inline constexpr int TwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel. The one rounding every window uses, so a
// place reads the same on each of them.
inline int px(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

// Each edge value rounded on its own; a size never goes below zero.
inline QRect px(const QRectF& twips)
{
    return QRect(px(twips.x()), px(twips.y()), std::max(0, px(twips.width())), std::max(0, px(twips.height())));
}

}  // namespace lorvanta
