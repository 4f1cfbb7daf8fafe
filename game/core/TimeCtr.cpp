#include "game/core/TimeCtr.h"

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"

void TimeCtr::awake() {
    eng::Engine& e = eng::Engine::current();
    e.time().setTargetFrameRate(kTargetFrameRate);
    e.platform().setTargetFrameRate(kTargetFrameRate);
    // The first frame measures from the clock's creation, however long the app ran before.
    lastFrame = e.time().realtimeSinceStartup();
    currentFrame = lastFrame;
    myDelta = e.time().smoothDeltaTime();
}

void TimeCtr::update() {
    eng::Time& t = eng::Engine::current().time();
    currentFrame = t.realtimeSinceStartup();
    myDelta = (currentFrame - lastFrame) * t.timeScale();
    lastFrame = currentFrame;
    G_CommonData* data = G_CommonData::Instance();
    data->nElipsedTime =
        FrameMilliseconds(t.deltaTime(), t.smoothDeltaTime(), myDelta, data->nTest_MultiSpeed);
}

int64_t TimeCtr::FrameMilliseconds(float deltaTime, float smoothDeltaTime, float realDelta,
                                   int64_t multiSpeed) {
    // Each step is a float operation, in this order; 0.33333f is deliberately not exactly a third.
    const float sum = (deltaTime + smoothDeltaTime) + realDelta;
    const float ms = sum * 0.33333f * 1000.0f;
    int64_t elapsed = static_cast<int64_t>(ms);  // truncation toward zero
    if (multiSpeed != 1) elapsed *= multiSpeed;
    return elapsed;
}
