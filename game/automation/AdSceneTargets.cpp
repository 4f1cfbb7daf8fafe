/*
 * Publishes the advert controls as named targets and the advert state as a JSON section, from
 * awake until onDestroy takes both away. The section callback holds handles and resolves them on
 * each call, so AdvertsJson receives null for an object that has gone. The close control is
 * registered as a computed point, not an object, because the advert service supplies its position.
 */
#include "game/automation/AdSceneTargets.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "engine/Wiring.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/pages/Page_Ad.h"
#include "game/pages/Popup_AD_Reward.h"

namespace {
const char* Bool(bool b) {
    return b ? "true" : "false";
}
}  // namespace

void AdSceneTargets::awake() {
    eng::Wiring::check(*this, "AdSceneTargets",
                       {ENG_WIRE(goAdGold), ENG_WIRE(goAdMagic), ENG_WIRE(goRewardClose), ENG_WIRE(scVideo),
                        ENG_WIRE(scPageAd), ENG_WIRE(scReward)});
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    targets.add("ad_gold", goAdGold);
    targets.add("ad_magic", goAdMagic);
    targets.add("reward_close", goRewardClose);
    // The close control is where the card would put it, shown or not (a tap there with no advert
    // showing does what a player's would: nothing much).
    targets.addPoint("ad_close", []() -> std::optional<eng::Vec3> {
        // The point is worked out when asked for, which may be while no engine exists; the target
        // then has no position.
        if (!eng::Engine::hasCurrent()) return std::nullopt;
        const eng::Vec2 c = eng::Engine::current().ads().closeButtonCenter();
        return eng::Vec3{c.x, c.y, 0.0f};
    });
    eng::StateSections::add(kSection, [video = scVideo, page = scPageAd, reward = scReward] {
        return AdvertsJson(video.get(), page.get(), reward.get());
    });
}

void AdSceneTargets::onDestroy() {
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    // kTargets has to list every name awake registers, the "ad_close" point included, or a name
    // would outlive the scene.
    for (const char* name : kTargets) targets.remove(name);
    eng::StateSections::remove(kSection);
}

std::string AdSceneTargets::AdvertsJson(const AdmobVideoScript* video, const Page_Ad* page,
                                        const Popup_AD_Reward* reward) {
    // Only the driver is required: without it the section is empty, while a missing page or reward
    // popup reads as 0 and false.
    if (!video) return {};
    const eng::AdService& ads = eng::Engine::current().ads();
    const bool ready = video->videoAd && video->videoAd->isLoaded();
    const bool showing = video->videoAd && video->videoAd->state() == eng::RewardedAd::State::Showing;
    // The service's countdown is read only while this driver's advert shows, and is rounded to
    // whole milliseconds: 1499.6 becomes 1500.
    const long long remaining = showing ? std::llround(ads.remainingWatchMs()) : 0;
    const bool open = reward && reward->gameObject().activeInHierarchy();
    return std::string("{\"ready\":") + Bool(ready) + ",\"loading\":" + Bool(video->bLoading) +
           ",\"showing\":" + Bool(showing) + ",\"remaining_ms\":" + std::to_string(remaining) +
           ",\"nType\":" + std::to_string(page ? page->nType : 0) + ",\"reward\":{\"active\":" + Bool(open) +
           ",\"nType\":" + std::to_string(reward ? reward->nType : 0) + "}}";
}
