/*
 * Picks the arrow canvas's sorting order and the picture's drop each frame from where the arrow
 * stands.
 */
#include "game/presentation/ArrowOverPages.h"

#include "engine/Object.h"
#include "engine/Wiring.h"

void ArrowOverPages::awake() {
    eng::Wiring::check(*this, "ArrowOverPages", {ENG_WIRE(cvsArrow), ENG_WIRE(goRest)});
}

void ArrowOverPages::update() {
    eng::Canvas* canvas = cvsArrow.get();
    if (!canvas) return;
    // An exact match: vOverPagesAt must equal the position the arrow is given, or it stays under
    // the pages.
    const bool onPage = gameObject().localPosition() == vOverPagesAt;
    const int order = onPage ? kOverPages : kUnderPages;
    if (canvas->sortingOrder() != order) canvas->setSortingOrder(order);
    if (eng::Object* rest = goRest.get()) {
        const eng::Vec3 at{0.0f, onPage ? -fDropOverPages : 0.0f, 0.0f};
        if (rest->localPosition() != at) rest->setLocalPosition(at);
    }
}
