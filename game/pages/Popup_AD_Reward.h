// The reward popup: shows what an advert earned (gold or the automatic-play magic) and grants it
// when the player closes the popup. It is modal (the scene lays a backdrop under it that takes
// every press), and an opened reward is granted exactly once however the popup goes away: by its
// close button, or, without that, when its object is deactivated or destroyed (a scene change by
// the back key, the app closing). The grant then happens while the scene's objects are being
// deactivated, before any of them is destroyed, so the board's save on destruction holds it.
#pragma once
#include <cstdint>

#include "engine/Math.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/TextLabel.h"

class Popup_AD_Reward : public eng::ComponentOf<Popup_AD_Reward> {
  public:
    eng::Ref<eng::Image> ImgReward;
    eng::Ref<eng::Image> ImgRewardIcon;
    eng::Ref<eng::TextLabel> txRewardValue;  // carries an outline effect
    eng::Ref<eng::TextLabel> txTitle;
    int32_t nType = 0;                       // 0 gold, 1 magic
    bool bRewardPending = false;             // opened and not yet granted

    static constexpr int32_t kGold = 0;
    static constexpr int32_t kMagic = 1;
    static constexpr int64_t kGoldCoins = 50000;
    static constexpr int64_t kMagicMs = 180000;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    void OpenPopup(int32_t _nType);
    void OnClick_RewardClose();

    struct Look {
        const char* reward;
        const char* icon;
        const char* value;
        eng::Color text;
        eng::Color outline;
    };
    // The pictures, value text and colours of reward type 0 or 1; null for any other type.
    static const Look* LookOf(int32_t _nType);

  private:
    void GrantReward();
};
