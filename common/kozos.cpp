/*
 * Builds the shared state on first use; a reset overwrites it in place, so references stay valid.
 */
#include "common/kozos.h"

namespace lorvanta {

Kozos& kozos()
{
    static Kozos instance;
    return instance;
}

void resetKozos()
{
    kozos() = Kozos{};
}

}  // namespace lorvanta
