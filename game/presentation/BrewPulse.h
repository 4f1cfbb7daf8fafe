// Pulses the brew button while the tutorial's brew arrow points at it: the button's size pulse
// (an ImgScaleConverter on the same object) runs then and rests at full size otherwise.
// With an arrow object given, the pulse follows it: shown and standing at the brew button. Until
// the tutorial is part of the game there is no arrow, and the pulse follows the condition the
// arrow shows under: the brew hint is not over yet (bMakeGuideEnd false, until the first brew).
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/motion/ImgScaleConverter.h"

class BrewPulse : public eng::ComponentOf<BrewPulse> {
  public:
    eng::Ref<ImgScaleConverter> scPulse;
    eng::Ref<eng::Object> goArrow;                // the tutorial's arrow, once there is one
    eng::Vec3 vArrowAtBrew{0.0f, -580.0f, 0.0f};  // the arrow's local position when it points here

    void awake() override;
    void update() override;

    bool ArrowShows() const;
};
