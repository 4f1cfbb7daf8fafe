/*
 * Keeps one process-wide table of target addresses and gives out slot and generation pairs that
 * stand for them. Acquiring takes a slot from the back of the free list before growing the table,
 * and releasing raises the slot's generation. The lookup in the header compares that generation,
 * so ids from an earlier holder find no target.
 */
#include "engine/Handle.h"

#include "engine/Assert.h"

namespace eng {

HandleRegistry::HandleRegistry() {
    entries_.resize(1);
}  // slot 0 means "no target"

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
    ++live_;
    return {slot, entries_[slot].generation};
}

void HandleRegistry::retarget(Id id, void* target) {
    if (id.slot == 0 || id.slot >= entries_.size() || entries_[id.slot].generation != id.generation) return;
    entries_[id.slot].target = target;
}

void HandleRegistry::release(Id id) {
    if (id.slot == 0 || id.slot >= entries_.size()) return;
    Entry& e = entries_[id.slot];
    ENG_ASSERT(e.generation == id.generation, "a handle is released once, by its owner");
    if (e.generation != id.generation) return;
    e.target = nullptr;
    // If slot 5 is released at generation 1, its next holder gets generation 2, so copies of the
    // old id no longer match.
    ++e.generation;
    free_.push_back(id.slot);
    --live_;
}

void HandleRegistry::restartSlots() {
    if (live_ != 0) return;
    // Taken from the back: slot 1 first, then 2, ..., then new slots past the end.
    free_.clear();
    for (std::size_t slot = entries_.size() - 1; slot >= 1; --slot)
        free_.push_back(static_cast<uint32_t>(slot));
}

}  // namespace eng
