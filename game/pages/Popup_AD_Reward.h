// The reward popup: shows what an advert earned (gold or the automatic-play magic) and grants it when
// the player closes the popup, so nothing of it (the coins, the magic's clock) runs behind the popup.
// It is modal (the scene lays a backdrop under it that takes every press). An opened reward is
// granted exactly once, whatever comes first:
//  - the close button;
//  - the popup going away otherwise (hidden, or destroyed with its scene);
//  - a save that may be the app's last (a pause, the board going with its scene by the back key or a
//    quit): the reward is held in PendingGrants, which the board settles before it saves. The popup
//    stays open, and closing it later adds nothing: pause-then-kill keeps the reward once.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/TextLabel.h"
#include "game/core/LanguageFollower.h"

class Popup_AD_Reward : public eng::ComponentOf<Popup_AD_Reward>, public LanguageFollower {
  public:
    eng::Ref<eng::Image> ImgReward;
    eng::Ref<eng::Image> ImgRewardIcon;
    eng::Ref<eng::TextLabel> txRewardValue;  // carries an outline effect
    eng::Ref<eng::TextLabel> txTitle;
    int32_t nType = 0;            // 0 gold, 1 magic
    bool bRewardPending = false;  // opened and not yet granted

    static constexpr int32_t kGold = 0;
    static constexpr int32_t kMagic = 1;
    static constexpr int64_t kGoldCoins = 50000;
    static constexpr int64_t kMagicMs = 180000;

    Popup_AD_Reward() = default;
    Popup_AD_Reward(const Popup_AD_Reward&) = default;
    ~Popup_AD_Reward() override;  // a reward still held goes with the popup, never called after it

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }
    void OnLanguageChanged() override { SetTitle(); }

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
    void SetTitle();
    void GrantReward();
};
