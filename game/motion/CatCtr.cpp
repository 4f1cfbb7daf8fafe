/*
 * Adds up frame time until a randomly drawn delay has passed, then starts one animation, queues
 * the next and draws a new delay.
 */
#include "game/motion/CatCtr.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"

void CatCtr::DrawDelay() {
    nTimeCtr = 0;
    nTimeDelay = kMinDelayMs + eng::Engine::current().random().range(0, static_cast<int>(kMinDelayMs));
}

void CatCtr::awake() {
    ska = getComponent<eng::SkeletonAnimation>();
    DrawDelay();
}

void CatCtr::update() {
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    if (nTimeCtr < nTimeDelay) return;
    // Without a skeleton nothing plays, but the wait still restarts.
    if (eng::SkeletonAnimation* s = ska.get()) {
        s->state().setAnimation(0, "meow", false);
        s->state().addAnimation(0, "idle", true, kIdleAfterSeconds);
    }
    DrawDelay();
}
