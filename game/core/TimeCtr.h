// The game clock: fixes the frame rate at 60 and publishes each frame's duration in whole
// milliseconds as G_CommonData.nElipsedTime, the only time every game timer advances by.
#pragma once
#include "engine/Component.h"

class TimeCtr : public eng::ComponentOf<TimeCtr> {
  public:
    // Seconds, single precision: the arithmetic below is kept in float on purpose, the game's
    // timers are tuned to its rounding (16 ms for a 60 fps frame).
    float lastFrame = 0.0f;
    float currentFrame = 0.0f;
    float myDelta = 0.0f;

    void awake() override;
    void update() override;

    static constexpr int kTargetFrameRate = 60;

    // The frame time in ms from the engine's delta, smoothed delta and this clock's real delta:
    // their mean, truncated, then multiplied by the speed factor when it is not 1.
    static int64_t FrameMilliseconds(float deltaTime, float smoothDeltaTime, float realDelta,
                                     int64_t multiSpeed);
};
