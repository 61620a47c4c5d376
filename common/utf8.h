#pragma once

#include <QString>

namespace lorvanta {

// A text written in the sources (UTF-8) as a QString.
inline QString u(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace lorvanta
