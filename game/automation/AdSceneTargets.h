// The advert half's automation hooks for the headless runner: the targets "ad_gold", "ad_magic",
// "reward_close" and "ad_close" (the stand-in advert's close control, drawn by the engine), and the
// state dump's "adverts" section: whether an advert is ready or showing, the countdown left, the
// reward the advert page recorded, and the reward popup.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class AdmobVideoScript;
class Page_Ad;
class Popup_AD_Reward;

class AdSceneTargets : public eng::ComponentOf<AdSceneTargets> {
  public:
    eng::Ref<eng::Object> goAdGold;
    eng::Ref<eng::Object> goAdMagic;
    eng::Ref<eng::Object> goRewardClose;
    eng::Ref<AdmobVideoScript> scVideo;
    eng::Ref<Page_Ad> scPageAd;
    eng::Ref<Popup_AD_Reward> scReward;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    static std::string AdvertsJson(const AdmobVideoScript* video, const Page_Ad* page,
                                   const Popup_AD_Reward* reward);

    static constexpr const char* kTargets[] = {"ad_gold", "ad_magic", "reward_close", "ad_close"};
    static constexpr const char* kSection = "adverts";
};
