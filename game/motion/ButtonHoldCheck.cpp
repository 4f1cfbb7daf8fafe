/*
 * Adds up frame time while bLocalDown is set, then latches bDown and stops counting.
 */
#include "game/motion/ButtonHoldCheck.h"

#include "engine/Engine.h"

void ButtonHoldCheck::start() {
    bDown = false;
    fDownTime = 0.0f;
}

void ButtonHoldCheck::update() {
    if (!bLocalDown) return;
    fDownTime += eng::Engine::current().time().deltaTime();
    if (fDownTime >= kHoldSeconds) {
        bDown = true;
        bLocalDown = false;
    }
}

void ButtonHoldCheck::Release() {
    // Without this reset, two presses of 0.3 s would add up to a hold.
    fDownTime = 0.0f;
    bDown = false;
    bLocalDown = false;
}

void ButtonHoldCheck::onDisable() {
    Release();
}
