#include "engine/Handle.h"

namespace eng {

HandleRegistry::HandleRegistry() { entries_.resize(1); }  // slot 0 means "no target"

HandleRegistry& HandleRegistry::instance() {
    static HandleRegistry registry;
    return registry;
}

HandleRegistry::Id HandleRegistry::acquire(void* target) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    entries_[slot].target = target;
    return {slot, entries_[slot].generation};
}

void HandleRegistry::retarget(Id id, void* target) {
    if (id.slot == 0 || id.slot >= entries_.size() || entries_[id.slot].generation != id.generation) return;
    entries_[id.slot].target = target;
}

void HandleRegistry::release(Id id) {
    if (id.slot == 0 || id.slot >= entries_.size()) return;
    Entry& e = entries_[id.slot];
    if (e.generation != id.generation) return;
    e.target = nullptr;
    ++e.generation;
    free_.push_back(id.slot);
}

}  // namespace eng
