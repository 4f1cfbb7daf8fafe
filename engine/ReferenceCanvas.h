// The canvas the game is laid out on: 1080 × 2170 pixels, portrait. The headless backend's screen
// has this size (one world unit a pixel), a browser page starts at it before it knows its own, and
// the stand-in advert's card takes this shape of the camera's view.
#pragma once
#include "engine/Math.h"

namespace eng {

inline constexpr Vec2 kReferenceCanvas{1080.0f, 2170.0f};

}  // namespace eng
