#include "game/workshop/ArrowCtr.h"
