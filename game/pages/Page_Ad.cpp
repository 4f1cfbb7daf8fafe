#include "game/pages/Page_Ad.h"

#include "engine/Wiring.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Text.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Popup_AD_Reward.h"

namespace {
// Moves a label in x and y and keeps its depth; an empty reference is skipped.
void PlaceAt(eng::TextLabel* label, float x, float y) {
    if (!label) return;
    const eng::Vec3 p = label->gameObject().localPosition();
    label->gameObject().setLocalPosition({x, y, p.z});
}
}  // namespace

void Page_Ad::SetTexts() {
    const G_CommonData* data = G_CommonData::Instance();
    const G_Text* text = G_Text::Instance();
    // A language outside the tables (never set by the game) falls back to English.
    const size_t language = static_cast<size_t>(data->eLanguage);
    const size_t lang = language < G_Text::kLanguages ? language : 1;
    if (eng::TextLabel* t = txCoinMsg.get()) t->setText(text->strPopupADReward_CoinMsg[lang]);
    if (eng::TextLabel* t = txBufMsg.get()) t->setText(text->strPopupADReward_BufMsg[lang]);
    if (eng::TextLabel* t = txWarringMsg.get()) t->setText(text->strPopupADReward_WarringMsg[lang]);
    const float x = data->eLanguage != G_Defines::LANGUAGE::KOREAN ? kEnglishX : kKoreanX;
    PlaceAt(txBufMsg.get(), x, kBufMsgY);
    PlaceAt(txWarringMsg.get(), x, kWarringMsgY);
}

void Page_Ad::awake() {
    // The offers' texts are the page's own; the reward popup, the page switcher and the advert
    // driver are parts of their own, called when the scene has them.
    eng::Wiring::check(*this, "Page_Ad", {ENG_WIRE(txCoinMsg), ENG_WIRE(txBufMsg), ENG_WIRE(txWarringMsg)});
    SetTexts();
}

void Page_Ad::onEnable() {
    // A popup still open when the page opens grants its reward as it hides (see Popup_AD_Reward).
    if (eng::Object* reward = goReward.get()) reward->setActive(false);
}

void Page_Ad::update() {
    G_CommonData* data = G_CommonData::Instance();
    if (!data->bADReward) return;
    if (eng::Object* reward = goReward.get()) {
        reward->setActive(true);
        if (auto* popup = reward->getComponent<Popup_AD_Reward>()) popup->OpenPopup(nType);
    }
    if (PageCtr* pages = scPageCtr.get()) pages->ClosePages();
    // Clearing the flag makes one reward open the popup once; left set, it would open again on the
    // next enabled frame.
    data->bADReward = false;
}

void Page_Ad::OnClick_AD_Gold() {
    nType = Popup_AD_Reward::kGold;
    if (AdmobVideoScript* video = AdVideo.get()) video->Show();
}

void Page_Ad::OnClick_AD_Buf() {
    nType = Popup_AD_Reward::kMagic;
    if (AdmobVideoScript* video = AdVideo.get()) video->Show();
}
