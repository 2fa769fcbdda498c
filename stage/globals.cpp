/*
 * Owns the shared state; a reset overwrites it in place, so references stay valid.
 */
#include "stage/globals.h"

namespace klunk {

static Globals g_globals;

Globals& G()
{
    return g_globals;
}

void ResetGlobals()
{
    g_globals = Globals{};
}

}  // namespace klunk
