/*
 * Fills the reward popup from a small table of looks and pays the reward through a single routine.
 * OpenPopup stores the type, raises bRewardPending and leaves a callback with PendingGrants. The
 * close button, onDisable, onDestroy and that callback all end in GrantReward, which pays only
 * while the flag is up. The payment goes into the coins or the automatic-play time kept in
 * G_CommonData.
 */
#include "game/pages/Popup_AD_Reward.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Outline.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Text.h"
#include "game/core/PendingGrants.h"
#include "game/core/Saturating.h"

namespace {
// Indexed by reward type, so the order must follow kGold and kMagic. The value texts are typed by
// hand: a change of kGoldCoins or kMagicMs (180000 ms, shown as "3 : 00") needs the same change
// here.
const Popup_AD_Reward::Look kLooks[] = {
    {"Images/ad/ad_0001",
     "Images/coin/coin",
     "50000",
     {0.96f, 0.94f, 0.37f, 1.0f},
     {1.0f, 0.7529f, 0.0f, 1.0f}},
    {"Images/ad/ad_0002",
     "Images/buff/buff",
     "3 : 00",
     {0.68f, 0.98f, 1.0f, 1.0f},
     {0.6792f, 0.535f, 0.6365f, 1.0f}},
};

void SetPicture(eng::Image* img, const char* path) {
    if (!img) return;
    img->setSprite(eng::Engine::current().resources().sprite(path));
    // The native size comes from the sprite, so it is applied only once there is one.
    if (img->sprite()) img->setNativeSize();
}
}  // namespace

const Popup_AD_Reward::Look* Popup_AD_Reward::LookOf(int32_t _nType) {
    if (_nType == kGold || _nType == kMagic) return &kLooks[_nType];
    return nullptr;
}

Popup_AD_Reward::~Popup_AD_Reward() {
    PendingGrants::Drop(this);
}

void Popup_AD_Reward::awake() {
    eng::Wiring::check(
        *this, "Popup_AD_Reward",
        {ENG_WIRE(ImgReward), ENG_WIRE(ImgRewardIcon), ENG_WIRE(txRewardValue), ENG_WIRE(txTitle)});
    SetTitle();
}

void Popup_AD_Reward::SetTitle() {
    // A language outside the tables (never set by the game) falls back to English.
    const size_t language = static_cast<size_t>(G_CommonData::Instance()->eLanguage);
    const size_t lang = language < G_Text::kLanguages ? language : 1;
    if (eng::TextLabel* t = txTitle.get()) t->setText(G_Text::Instance()->strPopupADReward_TItle[lang]);
}

void Popup_AD_Reward::OpenPopup(int32_t _nType) {
    // A reward still shown is granted before the next one replaces it: each is granted once.
    GrantReward();
    // Set only after GrantReward above, which still reads the previous reward's type.
    nType = _nType;
    bRewardPending = true;
    PendingGrants::Hold(this, [this] { GrantReward(); });
    const Look* look = LookOf(_nType);
    if (!look) return;
    SetPicture(ImgReward.get(), look->reward);
    SetPicture(ImgRewardIcon.get(), look->icon);
    if (eng::TextLabel* t = txRewardValue.get()) {
        t->setText(look->value);
        t->setColor(look->text);
        if (auto* outline = t->gameObject().getComponent<eng::Outline>())
            outline->setEffectColor(look->outline);
    }
}

void Popup_AD_Reward::OnClick_RewardClose() {
    GrantReward();
    // When hiding leads to onDisable, its GrantReward finds the flag already down and adds
    // nothing.
    gameObject().setActive(false);
}

void Popup_AD_Reward::onDisable() {
    GrantReward();
}

void Popup_AD_Reward::onDestroy() {
    GrantReward();
    PendingGrants::Drop(this);
}

void Popup_AD_Reward::GrantReward() {
    if (!bRewardPending) return;
    // Lowered before paying, so whichever caller comes next returns at the check above.
    bRewardPending = false;
    PendingGrants::Drop(this);
    G_CommonData* data = G_CommonData::Instance();
    if (nType == kGold) {
        data->nCoin = Saturating::Add(data->nCoin, kGoldCoins);
    } else {
        // A stored negative remainder (an older or damaged save) counts as 0: the three minutes
        // are never eaten by a debt.
        data->nAutoPlayTime = Saturating::Add(std::max<int64_t>(0, data->nAutoPlayTime), kMagicMs);
    }
}
