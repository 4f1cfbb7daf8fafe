// The advert page, third page of the bottom menu: two rewarded adverts, one for gold and one for
// the automatic-play magic. Each button records its reward type and asks the advert driver to show
// an advert; nothing locks them while an advert is pending, so the last tap decides. While the page
// is enabled it polls G_CommonData::bADReward every frame: an earned reward opens the reward popup
// with the recorded type and closes all pages (this one too). A reward earned while the page is
// closed waits for the page's next enabled frame.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "game/core/LanguageFollower.h"

class AdmobVideoScript;
class PageCtr;

class Page_Ad : public eng::ComponentOf<Page_Ad>, public LanguageFollower {
  public:
    eng::Ref<eng::Object> goReward;  // the reward popup, outside the pages
    eng::Ref<PageCtr> scPageCtr;
    eng::Ref<AdmobVideoScript> AdVideo;
    eng::Ref<eng::TextLabel> txCoinMsg;
    eng::Ref<eng::TextLabel> txBufMsg;
    eng::Ref<eng::TextLabel> txWarringMsg;
    int32_t nType = 0;  // 0 gold, 1 magic: the last advert button tapped

    static constexpr float kBufMsgY = -525.0f;
    static constexpr float kWarringMsgY = -730.0f;
    static constexpr float kEnglishX = -320.0f;
    static constexpr float kKoreanX = -280.0f;

    void awake() override;
    void onEnable() override;
    void update() override;
    void OnLanguageChanged() override { SetTexts(); }

    void OnClick_AD_Gold();
    void OnClick_AD_Buf();

  private:
    // The three offer labels and their places in the current language.
    void SetTexts();
};
