/*
 * onEnable raises bPending and the next update spends it, so each showing starts at most one
 * entrance.
 */
#include "game/presentation/SpringOnShow.h"

#include "engine/Wiring.h"
#include "game/presentation/Spring.h"

void SpringOnShow::awake() {
    eng::Wiring::check(*this, "SpringOnShow", {ENG_WIRE(goTarget)});
}

void SpringOnShow::onDisable() {
    bPending = false;
    Spring::End(goTarget.get());
}

void SpringOnShow::update() {
    if (!bPending) return;
    bPending = false;
    Spring::IntoView(goTarget.get());
}
