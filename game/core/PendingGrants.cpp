/*
 * Keeps one callback per owner address in a single map, which settling empties before it runs
 * them.
 */
#include "game/core/PendingGrants.h"

#include <utility>

std::map<const void*, PendingGrants::Grant>& PendingGrants::Held() {
    static std::map<const void*, Grant> held;
    return held;
}

void PendingGrants::Hold(const void* owner, Grant grant) {
    Held()[owner] = std::move(grant);
}

void PendingGrants::Drop(const void* owner) {
    Held().erase(owner);
}

void PendingGrants::SettleAll() {
    // Taken out first: a grant drops itself as it runs.
    std::map<const void*, Grant> due;
    // After the swap, a Drop from a running grant finds nothing to erase and cannot disturb the
    // loop below.
    due.swap(Held());
    for (auto& [owner, grant] : due)
        if (grant) grant();
}
