/*
 * Shows the exit notice by comparing the exit key's last press with the wall clock each frame,
 * remembering the press already answered.
 */
#include "game/presentation/BackNotice.h"

#include "engine/Engine.h"
#include "engine/Wiring.h"
#include "game/pages/ClickReturnBT.h"
#include "game/presentation/Spring.h"

void BackNotice::awake() {
    eng::Wiring::check(*this, "BackNotice", {ENG_WIRE(scExit), ENG_WIRE(goNotice)});
    if (eng::Object* notice = goNotice.get()) notice->setActive(false);
}

bool BackNotice::Showing() const {
    const eng::Object* notice = goNotice.get();
    return notice && notice->activeInHierarchy();
}

void BackNotice::update() {
    const ClickReturnBT* exit = scExit.get();
    eng::Object* notice = goNotice.get();
    if (!exit || !notice) return;
    const eng::DateTime press = exit->dExitClickTime;
    const double since = eng::Engine::current().platform().wallClockNow().millisecondsSince(press);
    // A negative span, as after the clock is set back, does not count as waiting.
    const bool waiting = since >= 0.0 && since <= ClickReturnBT::kDoublePressMs;
    // Only a press not seen before opens the notice, so the spring starts once per press.
    if (press.ticks != dSeenPress.ticks && waiting) {
        notice->setActive(true);
        Spring::IntoView(notice);
    } else if (!waiting && notice->activeSelf()) {
        notice->setActive(false);
    }
    dSeenPress = press;
}
