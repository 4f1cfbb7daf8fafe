#include "game/presentation/SpringOnShow.h"

#include "game/presentation/Spring.h"

void SpringOnShow::onDisable() {
    bPending = false;
    Spring::End(goTarget.get());
}

void SpringOnShow::update() {
    if (!bPending) return;
    bPending = false;
    Spring::IntoView(goTarget.get());
}
