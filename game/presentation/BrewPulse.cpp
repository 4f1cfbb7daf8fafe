#include "game/presentation/BrewPulse.h"

#include "game/core/G_CommonData.h"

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
