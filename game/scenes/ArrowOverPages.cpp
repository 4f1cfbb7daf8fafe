/*
 * Each update picks the arrow canvas's sorting order from the object's local position, writing it
 * only when it differs.
 */
#include "game/scenes/ArrowOverPages.h"

#include "engine/Object.h"

void ArrowOverPages::update() {
    eng::Canvas* canvas = cvsArrow.get();
    if (!canvas) return;
    const int order = gameObject().localPosition() == vOverPagesAt ? kOverPages : kUnderPages;
    if (canvas->sortingOrder() != order) canvas->setSortingOrder(order);
}
