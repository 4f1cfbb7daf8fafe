#include "engine/Button.h"

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

void Button::onEnable() {
    armedAtMs_ = 0.0;
    if (armsUnderPointer_) armIfUnderPointer();
}

void Button::armIfUnderPointer() {
    if (!Engine::hasCurrent()) return;
    Engine& engine = Engine::current();
    if (engine.pointerOver(gameObject()))
        armedAtMs_ = engine.time().realtimeSinceStartupAsDouble() * 1000.0 + kArmingMs;
}

void Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    // Copy: a listener may add listeners or destroy the button's object.
    auto listeners = listeners_;
    Object& self = gameObject();
    for (auto& l : listeners) l(self);
}

}  // namespace eng
