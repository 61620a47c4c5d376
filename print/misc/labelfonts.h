#pragma once

#include <QString>

namespace lorvanta::labelfonts {

// A label sheet starts in this font; a label line whose font name or size was never chosen (or is
// refused) keeps the one the line before used.
inline const QString SetUpFont = QStringLiteral("Times New Roman CE");
inline constexpr double SetUpPoints = 12;

}  // namespace lorvanta::labelfonts
