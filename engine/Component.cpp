/*
 * Combines a component's own flag with its object's hierarchy state, and calls onEnable or
 * onDisable only when the live state changes.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Object.h"

namespace eng {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return owner_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!owner_ || destroyed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !liveEnabled_) {
        // Set before the hook, so a nested setEnabled(true) does not call onEnable twice.
        liveEnabled_ = true;
        if (!started_ && Engine::hasCurrent()) Engine::current().queueStart(this);
        onEnable();
    } else if (!enabled && liveEnabled_) {
        liveEnabled_ = false;
        onDisable();
    }
}

}  // namespace eng
