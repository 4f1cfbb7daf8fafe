// One flying reward icon, a child of its spawner (Input_ItemCtr); positions are local to the
// spawner. Two phases: a 300 ms scatter hop to a random point 70..200 units away on each axis
// (skipped when the burst has a single icon), shrinking to half the starting scale; then the
// flight: style 0 flies to the target in 700 ms shrinking to 0.3, style 1 rises 100 units above
// the hop point in 1000 ms, growing to 1.3 and fading out. The icon removes its own object at the
// end of the flight; nobody else destroys it.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"

class Input_Item_Action : public eng::ComponentOf<Input_Item_Action> {
  public:
    static constexpr float DIFFUSION_MIN = 70.0f;
    static constexpr float DIFFUSION_MAX = 200.0f;
    static constexpr int64_t kHopMs = 300;
    static constexpr float kHopScale = 0.5f;  // of the starting scale, at the end of the hop
    static constexpr int64_t kFlightMs = 700;
    static constexpr int64_t kRiseMs = 1000;  // style 1
    static constexpr float kRise = 100.0f;    // style 1: the end lies this far above the hop point
    static constexpr float kFlightEndScale = 0.3f;
    static constexpr float kRiseEndScale = 1.3f;
    static constexpr int32_t STYLE_FLY = 0;
    static constexpr int32_t STYLE_RISE = 1;

    int32_t nStep = 0;  // 0 hop, 1 flight
    int64_t nTimeCtr = 0;
    eng::Vec3 vStartPos{};
    eng::Vec3 vTargetPos{};
    bool bMidlePos = false;
    eng::Vec3 vMidlePos{};
    float fScale = 1.0f;
    float fStartScale = 1.0f;
    int32_t nActionType = STYLE_FLY;
    eng::Ref<eng::Image> Img;
    int64_t nActionTime = kFlightMs;

    void onEnable() override;
    void update() override;

    void Init(eng::Vec3 _vTargetPos, bool _bMidlePos, float _fStartScale, int32_t _nActionType);

  private:
    void Process_Hop();
    void Process_Flight();
};
