// Scene build index 1, where the exit key leads: a small title screen with the shop's sign, its cat and one
// button that opens the shop again (loads the game scene).
#pragma once
#include "engine/Math.h"

namespace eng {
class Engine;
}

struct TitleScene {
    static constexpr int kBuildIndex = 1;
    // Wholly above the advert banner's band (its top at y -935).
    static constexpr eng::Vec2 kOpenButton{0.0f, -810.0f};
    static constexpr eng::Vec2 kOpenButtonSize{620.0f, 200.0f};

    static void Build(eng::Engine& engine);
};
