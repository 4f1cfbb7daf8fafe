#include "engine/Button.h"

#include "engine/Object.h"

namespace eng {

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // Copy: a listener may add listeners or destroy the button's object.
    auto listeners = listeners_;
    Object& self = gameObject();
    for (auto& l : listeners) l(self);
}

}  // namespace eng
