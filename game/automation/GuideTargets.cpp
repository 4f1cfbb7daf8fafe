/*
 * Publishes the tutorial arrow and hand state as a dump section between awake and onDestroy.
 * GuideJson takes visibility from the help manager and the position and pass count from its guide.
 */
#include "game/automation/GuideTargets.h"

#include <cstdio>

#include "engine/Object.h"
#include "engine/StateSections.h"
#include "engine/Wiring.h"
#include "game/workshop/GuideCtr.h"
#include "game/workshop/HelpMgr.h"

namespace {
constexpr const char* kSection = "guide";

std::string Number(float v) {
    char text[32];
    // Two fixed decimals keep dumps easy to compare: 1.5 prints as "1.50". snprintf cuts an
    // overlong result to fit the buffer.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}
}  // namespace

void GuideTargets::awake() {
    eng::Wiring::check(*this, "GuideTargets", {ENG_WIRE(scHelpMgr)});
    eng::StateSections::add(kSection, [help = scHelpMgr] { return GuideJson(help.get()); });
}

void GuideTargets::onDestroy() {
    eng::StateSections::remove(kSection);
}

std::string GuideTargets::GuideJson(const HelpMgr* help) {
    if (!help) return {};
    const bool arrow = help->ArrowShown();
    const bool hand = help->GetGuildeActive();
    const GuideCtr* guide = help->scGuide.get();
    // Without a guide the position reads as the default vector and nLoop as 0, so the section
    // keeps its shape.
    const eng::Vec3 at = guide ? guide->gameObject().localPosition() : eng::Vec3{};
    return std::string("{\"arrow\":") + (arrow ? "true" : "false") +
           ",\"eIndex\":" + std::to_string(arrow ? static_cast<int32_t>(help->eIndex) : -1) +
           ",\"hand\":" + (hand ? "true" : "false") + ",\"x\":" + Number(at.x) + ",\"y\":" + Number(at.y) +
           ",\"nLoop\":" + std::to_string(guide ? guide->nLoop : 0) + "}";
}
