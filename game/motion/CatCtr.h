// The shop's cat meows now and then: after a random wait of 15 to 30 s of game time it plays
// "meow" once and goes back to its looping "idle" two seconds later, then waits again.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SkeletonAnimation.h"

class CatCtr : public eng::ComponentOf<CatCtr> {
  public:
    eng::Ref<eng::SkeletonAnimation> ska;
    int64_t nTimeCtr = 0;
    int64_t nTimeDelay = 0;

    void awake() override;
    void update() override;

    static constexpr int64_t kMinDelayMs = 15000;
    static constexpr float kIdleAfterSeconds = 2.0f;

  private:
    void DrawDelay();
};
