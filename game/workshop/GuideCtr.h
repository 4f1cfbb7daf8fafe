// The tutorial's gliding hand. Each pass glides it from vStart to vEnd in nSpeedTime ms (sine
// ease-out), rests 200 ms at the end and jumps back; after the second pass the hand deactivates its
// own object, which is how the tutorial manager knows the hint is over. Positions are local to the
// hand's parent, which shares its space with the shelf's slots.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"

class GuideCtr : public eng::ComponentOf<GuideCtr> {
  public:
    static constexpr int64_t kRestMs = 200;
    static constexpr int32_t kPasses = 2;
    static constexpr int kEaseOption = 2;  // sine ease-out

    eng::Ref<eng::Image> ImgHand;  // the first image on the hand's object or below it
    int64_t nTimeCtr = 0;
    bool bAction = false;
    eng::Vec3 vStart{};
    eng::Vec3 vEnd{};
    int32_t nLoop = 0;
    int64_t nSpeedTime = 0;

    void awake() override;
    void update() override;

    void Init(eng::Vec3 _vStart, eng::Vec3 _vEnd, int64_t _nSpeedTime);
};
