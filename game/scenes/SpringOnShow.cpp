/*
 * Delays the entrance until the first update after enabling; disabling cancels or ends it.
 */
#include "game/scenes/SpringOnShow.h"

#include "game/scenes/SceneMotion.h"

void SpringOnShow::onDisable() {
    bPending = false;
    SceneMotion::EndSpring(goTarget.get());
}

void SpringOnShow::update() {
    if (!bPending) return;
    bPending = false;
    SceneMotion::SpringIntoView(goTarget.get());
}
