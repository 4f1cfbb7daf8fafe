/*
 * Passes the trigger's own object to its listeners in the order they were added.
 */
#include "engine/EventTrigger.h"

#include "engine/Object.h"

namespace eng {

void EventTrigger::onPointerDown() {
    // Iterates a copy, since a listener may add another and reallocate down_.
    auto listeners = down_;
    for (auto& l : listeners) l(gameObject());
}

void EventTrigger::onPointerUp() {
    auto listeners = up_;
    for (auto& l : listeners) l(gameObject());
}

}  // namespace eng
