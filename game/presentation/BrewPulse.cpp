#include "game/presentation/BrewPulse.h"

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"

void BrewPulse::awake() {
    // The arrow comes with the tutorial; without one the pulse follows the brew hint's flag.
    eng::Wiring::check(*this, "BrewPulse", {ENG_WIRE(scPulse)});
}

bool BrewPulse::ArrowShows() const {
    if (const eng::Object* arrow = goArrow.get())
        return arrow->activeInHierarchy() && arrow->localPosition() == vArrowAtBrew;
    return !G_CommonData::Instance()->bMakeGuideEnd;
}

void BrewPulse::update() {
    ImgScaleConverter* pulse = scPulse.get();
    if (!pulse) return;
    const bool on = ArrowShows();
    if (on == pulse->enabled()) return;
    pulse->setEnabled(on);
    if (!on) pulse->gameObject().setLocalScale({1.0f, 1.0f, 1.0f});
}
