// The reward popup: shows what an advert earned (gold or the automatic-play magic). It is modal (the
// scene lays a backdrop under it that takes every press). The reward is granted once, when the popup
// opens, so the shared state holds it before any save can happen while the popup shows: a pause
// followed by a kill, a closed browser tab or a power loss keep it, and the close button only closes
// (closing after a resume, or however the popup goes away, adds nothing).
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

    static constexpr int32_t kGold = 0;
    static constexpr int32_t kMagic = 1;
    static constexpr int64_t kGoldCoins = 50000;
    static constexpr int64_t kMagicMs = 180000;

    void awake() override;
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
