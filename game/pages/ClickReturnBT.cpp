#include "game/pages/ClickReturnBT.h"

#include "engine/Engine.h"

void ClickReturnBT::CheckExit() {
    eng::Engine& e = eng::Engine::current();
    if (!e.backKeyDown()) return;
    const eng::DateTime now = e.platform().wallClockNow();
    const double sinceLast = now.millisecondsSince(dExitClickTime);
    dExitClickTime = now;
    // A clock set back between two presses gives a negative gap: that is not a double press.
    if (sinceLast >= 0.0 && sinceLast <= kDoublePressMs) e.loadScene(kExitScene);
}

void ClickReturnBT::onPointerUp() {
    eng::Engine::current().loadScene(kExitScene);
}
