// A squash-and-stretch entrance: the object starts flat and wide, springs up by one and a half times
// its height while stretching tall, then drops back to its place at normal size. Each phase lasts
// half of nPlayTime (truncated to whole milliseconds); when the settle ends the component removes
// itself, so the entrance plays once per component.
//
// The rest position is taken once, at the first enable. Taking it again at a later enable would
// make an object disabled during its rise rest at the raised height for good.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class Action_ObjAppear : public eng::ComponentOf<Action_ObjAppear> {
  public:
    int32_t nType = 0;        // 0 is the only kind
    int64_t nPlayTime = 500;  // both phases together, ms

    int32_t nStep = 0;  // 0 set-up, 1 rise, 2 settle
    int64_t nTimeCtr = 0;
    float fScale_SX = 0.0f, fScale_EX = 0.0f;
    float fScale_SY = 0.0f, fScale_EY = 0.0f;
    float fPos_SX = 0.0f, fPos_EX = 0.0f;
    float fPos_SY = 0.0f, fPos_EY = 0.0f;
    eng::Vec3 vStdPos{};
    float fWidth = 0.0f, fHeight = 0.0f;

    void awake() override;
    void onEnable() override;
    void update() override;

    // The length of one phase for a total play time.
    static int64_t PhaseTime(int64_t playTime);

    static constexpr float kRiseHeights = 1.5f;

  private:
    bool bRestTaken = false;
    void SetUp();
    void RunPhase();
};
