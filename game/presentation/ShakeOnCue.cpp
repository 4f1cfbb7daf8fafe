/*
 * Start notes the rest position and zeroes the clock, update derives x from the elapsed share, and
 * Stop restores the rest.
 */
#include "game/presentation/ShakeOnCue.h"

#include <cmath>

#include "engine/Object.h"
#include "game/core/G_CommonData.h"

void ShakeOnCue::Start() {
    // A shake over a shake keeps the first one's rest, so the object never creeps away.
    if (!bShaking) vRest = gameObject().localPosition();
    bShaking = true;
    nTimeCtr = 0;
}

void ShakeOnCue::Stop() {
    // Without this check, disabling an object that is not shaking would move it to an outdated
    // vRest.
    if (!bShaking) return;
    bShaking = false;
    gameObject().setLocalPosition(vRest);
}

void ShakeOnCue::update() {
    if (!bShaking) return;
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    if (nTimeCtr >= nShakeTime) {
        Stop();
        return;
    }
    constexpr float kTurn = 6.2831853f;
    const float c = static_cast<float>(nTimeCtr) / static_cast<float>(nShakeTime);
    // With the default settings, at 25 ms c is 1/12, the sine is 1 and the offset is 14 * 11/12,
    // about 12.8.
    const float offset = fAmplitude * (1.0f - c) * std::sin(kTurn * fCycles * c);
    gameObject().setLocalPosition({vRest.x + offset, vRest.y, vRest.z});
}
