/*
 * Holds the one G_Defines object, created on the first Instance() call.
 */
#include "game/core/G_Defines.h"

G_Defines* G_Defines::me = nullptr;

G_Defines* G_Defines::Instance() {
    if (!me) me = new G_Defines();
    return me;
}
