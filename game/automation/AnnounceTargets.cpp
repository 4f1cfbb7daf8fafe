/*
 * Registers the skip control and the panel's state section on awake and removes both on destroy.
 * The section callback keeps a handle and resolves it at each dump.
 */
#include "game/automation/AnnounceTargets.h"

#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "engine/Wiring.h"
#include "game/quests/GetItemMgr.h"

namespace {
constexpr const char* kSection = "announce";
}  // namespace

void AnnounceTargets::awake() {
    eng::Wiring::check(*this, "AnnounceTargets", {ENG_WIRE(scGetItem), ENG_WIRE(goSkip)});
    eng::TargetRegistry::current().add(kSkipTarget, goSkip);
    eng::StateSections::add(kSection, [panel = scGetItem] { return AnnounceJson(panel.get()); });
}

void AnnounceTargets::onDestroy() {
    eng::TargetRegistry::current().remove(kSkipTarget);
    eng::StateSections::remove(kSection);
}

std::string AnnounceTargets::AnnounceJson(const GetItemMgr* panel) {
    // A panel that has gone gives an empty string; an inactive one is still reported, with its
    // nType and nIndex as they stand.
    if (!panel) return {};
    const bool active = panel->gameObject().activeInHierarchy();
    return std::string("{\"active\":") + (active ? "true" : "false") +
           ",\"nType\":" + std::to_string(panel->nType) + ",\"nIndex\":" + std::to_string(panel->nIndex) +
           "}";
}
