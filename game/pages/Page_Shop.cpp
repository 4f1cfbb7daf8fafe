/*
 * Shows one cauldron at a time, with nPotType as the state that the refresh methods read. Opening
 * the page or browsing sets nPotType and then refreshes the skin, equip mark, buttons and texts.
 * Buying and upgrading check the level, the price and the coins before they change anything in
 * G_CommonData, and then refresh what depends on the level. Cauldron 0 is treated apart
 * throughout: it is usable without being bought and has no level or price.
 */
#include "game/pages/Page_Shop.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Text.h"
#include "game/core/Saturating.h"
#include "game/pages/Popup_Msg.h"
#include "game/workshop/HelpMgr.h"

// ---------------------------------------------------------------------------------------------
// Set-up and lifecycle

void Page_Shop::awake() {
    // The page's own objects; the message popup is a part of its own, told when the scene has one.
    eng::Wiring::check(
        *this, "Page_Shop",
        {ENG_WIRE(skaPot), ENG_WIRE(goEnableMark), ENG_WIRE(goEnableMark2), ENG_WIRE(goBT_Buy),
         ENG_WIRE(goBT_Upgrade), ENG_WIRE(goPriceIcon), ENG_WIRE(goAvility), ENG_WIRE(psPotUpEffect),
         ENG_WIRE(txPotName), ENG_WIRE(txPotLevel), ENG_WIRE(txContent), ENG_WIRE(Audio_BTClick)});
    if (eng::Object* price = goPriceIcon.get())
        txPriceValue = price->getComponentInChildren<eng::TextLabel>(true);
    if (eng::Object* avility = goAvility.get()) {
        std::vector<eng::TextLabel*> labels;
        avility->getComponentsInChildren(labels, true);
        // The number is the second label found, so a row with fewer than two leaves txAvilityRate
        // unset, and Check_Texts() then skips it.
        if (labels.size() >= 2) txAvilityRate = labels[1];
    }
    // The price's label and the ability's number (the row's second label), found below them.
    if (goPriceIcon && goAvility)
        eng::Wiring::check(*this, "Page_Shop", {ENG_WIRE(txPriceValue), ENG_WIRE(txAvilityRate)});
    // The burst is for upgrades only, never for the page opening.
    if (eng::ParticleSystem* ps = psPotUpEffect.get()) ps->setPlayOnAwake(false);
    SetEquipPicture();
}

void Page_Shop::OnLanguageChanged() {
    SetEquipPicture();
    Check_Texts();
}

void Page_Shop::SetEquipPicture() {
    if (eng::Object* mark = goEnableMark2.get()) {
        if (auto* img = mark->getComponent<eng::Image>())
            img->setSprite(eng::Engine::current().resources().sprite(LanguageIndex() == 0 ? kEquipKorean
                                                                                          : kEquipEnglish));
    }
}

void Page_Shop::onEnable() {
    // Must come first: the four refreshes below all work from nPotType, and would otherwise show
    // the cauldron browsed to before the page was closed.
    nPotType = PotValues::NowType(*G_CommonData::Instance());
    Check_BUY_BTState();
    Check_EnableMark();
    Change_PotSprite(skaPot.get());
    Check_Texts();
}

void Page_Shop::onDisable() {
    // Hides whatever arrow the shop left showing before the brew arrow may be put back; the other
    // way round would hide the brew arrow again.
    OffArrow();
    // The brew hint is not over yet: its arrow comes back with the board in view, as it would
    // have stayed had the shop not hidden it.
    if (G_CommonData::Instance()->bMakeGuideEnd) return;
    if (HelpMgr* help = G_CommonData::Instance()->scHelpMgr.get())
        help->OnArrow(HelpMgr::ARROW_POS::MAKE_POTION);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void Page_Shop::OnClick_Left() {
    Browse(-1);
}

void Page_Shop::OnClick_Right() {
    Browse(+1);
}

void Page_Shop::Browse(int32_t _nStep) {
    if (eng::AudioSource* click = Audio_BTClick.get()) click->play();
    // Adding kTypeCount keeps the sum from going negative, since % in C++ keeps the sign of its
    // left side. With five types, left from 0 gives (0 - 1 + 5) % 5 = 4, and right from 4 gives (4
    // + 1 + 5) % 5 = 0.
    nPotType = (nPotType + _nStep + PotValues::kTypeCount) % PotValues::kTypeCount;
    Change_PotSprite(skaPot.get());
    Check_EnableMark();
    Check_BUY_BTState();
    Check_Texts();
    OffArrow();
}

void Page_Shop::OnClick_EnablePot() {
    // ShownLevel() is 0 for cauldron 0 as well, so the type has to be tested too, or the free
    // cauldron could not be equipped.
    if (nPotType != 0 && ShownLevel() <= 0) {
        OnArrowBuy();  // not owned: point at the buy button instead
        return;
    }
    G_CommonData::Instance()->nNowPotType = nPotType;
    SetShown(goEnableMark, true);
}

void Page_Shop::OnClick_Buy() {
    // Only a coloured cauldron not owned yet is for sale (the button shows for nothing else).
    if (nPotType == 0 || ShownLevel() != 0) return;
    G_CommonData* cd = G_CommonData::Instance();
    // The price is looked up by the level already reached, so the first level is the step up from
    // 0. An empty result ends the purchase with nothing changed.
    const std::optional<int64_t> price = PotValues::NextPrice(*cd, 0);
    if (!price) return;
    // Coins equal to the price are enough, and leave a balance of 0.
    if (cd->nCoin < *price) {
        if (Popup_Msg* popup = scMsgPopup.get()) popup->SetMessage(kMsgLackOfCoins);
        return;
    }
    cd->nCoin = Saturating::Sub(cd->nCoin, *price);
    // The level is stored before OnClick_EnablePot() runs, because that method reads it again and
    // would point at the buy button if it still found 0.
    PotValues::SetLevel(*cd, nPotType, 1);
    cd->nNowPotType = nPotType;  // a bought cauldron is equipped at once
    OnClick_EnablePot();
    Check_BUY_BTState();
    Check_Texts();
    OffArrow();
}

void Page_Shop::OnClick_UpGrade() {
    // Read once, before paying, so that the price and the new level belong to the same step. From
    // level 9 the player pays the price for 9 and reaches 10; the refreshes then show "Lv.MAX" and
    // hide the upgrade button.
    const int32_t level = ShownLevel();
    if (level > PotValues::kMaxLevel - 1) return;
    if (nPotType == 0 || level < 1) return;  // only an owned coloured cauldron has levels to gain
    G_CommonData* cd = G_CommonData::Instance();
    const std::optional<int64_t> price = PotValues::NextPrice(*cd, level);
    if (!price) return;
    if (cd->nCoin < *price) {
        if (Popup_Msg* popup = scMsgPopup.get()) popup->SetMessage(kMsgLackOfCoins);
        return;
    }
    cd->nCoin = Saturating::Sub(cd->nCoin, *price);
    PotValues::SetLevel(*cd, nPotType, level + 1);  // the equipped cauldron stays as it is
    Check_Texts();
    Check_BUY_BTState();
    OffArrow();
    if (eng::ParticleSystem* ps = psPotUpEffect.get()) ps->play();
}

// ---------------------------------------------------------------------------------------------
// Refreshes

void Page_Shop::Check_BUY_BTState() {
    const int32_t level = ShownLevel();
    const bool coloured = nPotType != 0;
    // Level 0 shows the buy button, levels 1 to 9 the upgrade button, and level 10 neither. The
    // two conditions exclude each other, so the buttons are not shown together.
    SetShown(goBT_Buy, coloured && level == 0);
    SetShown(goBT_Upgrade, coloured && level >= 1 && level <= PotValues::kMaxLevel - 1);
}

void Page_Shop::Check_EnableMark() {
    // The mark needs both: the cauldron is usable and it is the equipped one. Owning it is not
    // enough.
    const bool usable = nPotType == 0 || ShownLevel() > 0;
    SetShown(goEnableMark, usable && nPotType == PotValues::NowType(*G_CommonData::Instance()));
}

void Page_Shop::Change_PotSprite(eng::SkeletonAnimation* _ska) {
    if (!_ska || !_ska->valid()) return;
    eng::Skeleton& skeleton = _ska->skeleton();
    eng::Skin combined(kCombinedSkin);
    // If the skeleton has no skin of that name, the combined skin stays empty.
    if (const eng::Skin* named = skeleton.data().findSkin(PotValues::SkinName(nPotType)))
        combined.addSkin(*named);
    skeleton.setSkin(&combined);
    // Changing the skin does not by itself reset the attachments in the slots; the setup pose
    // makes them take their pictures from the new skin.
    skeleton.setSlotsToSetupPose();
}

void Page_Shop::Check_Texts() {
    const G_CommonData* cd = G_CommonData::Instance();
    const G_Text* text = G_Text::Instance();
    const size_t lang = LanguageIndex();
    // Clamped because it indexes the text and position tables below.
    const auto type = static_cast<size_t>(PotValues::ClampType(nPotType));
    const int32_t level = ShownLevel();

    if (eng::TextLabel* name = txPotName.get()) name->setText(text->strPotName[lang][type]);
    bool priceShown = false;
    bool avilityShown = false;
    if (nPotType == 0) {
        if (eng::TextLabel* lv = txPotLevel.get()) lv->setText("");
    } else {
        if (eng::TextLabel* lv = txPotLevel.get())
            lv->setText(level > PotValues::kMaxLevel - 1 ? std::string("Lv.MAX")
                                                         : "Lv." + std::to_string(level));
        // An unowned cauldron shows "Lv.0" with its price but no ability, levels 1 to 9 show both,
        // and level 10 shows the ability alone.
        priceShown = level <= PotValues::kMaxLevel - 1;
        avilityShown = level != 0;
    }
    SetShown(goPriceIcon, priceShown);
    SetShown(goAvility, avilityShown);
    if (priceShown) {
        if (eng::TextLabel* price = txPriceValue.get())
            price->setText(std::to_string(PotValues::NextPrice(*cd, level).value_or(0)));
    }
    if (avilityShown) {
        if (eng::TextLabel* rate = txAvilityRate.get())
            rate->setText(std::to_string(PotValues::Rate(*cd, level)));
    }
    if (eng::TextLabel* content = txContent.get()) content->setText(text->strPotByContent[lang][type]);

    if (eng::TextLabel* name = txPotName.get())
        name->gameObject().setLocalPosition({kNameX[lang][type], kNameY, 0.0f});
    if (nPotType != 0) {
        if (eng::TextLabel* lv = txPotLevel.get())
            lv->gameObject().setLocalPosition({kLevelX[lang][type], kLevelY, 0.0f});
    }
}

// ---------------------------------------------------------------------------------------------
// Helpers

int32_t Page_Shop::ShownLevel() const {
    // Cauldron 0 answers 0 without a lookup, so 0 means "not owned" only together with a type
    // other than 0; callers test the type as well.
    return nPotType == 0 ? 0 : PotValues::Level(*G_CommonData::Instance(), nPotType);
}

size_t Page_Shop::LanguageIndex() const {
    // Every language other than Korean uses the English row, which keeps the index within the
    // two-row position tables.
    return G_CommonData::Instance()->eLanguage == G_Defines::LANGUAGE::KOREAN ? 0 : 1;
}

void Page_Shop::OnArrowBuy() {
    if (HelpMgr* help = G_CommonData::Instance()->scHelpMgr.get())
        help->OnArrow(HelpMgr::ARROW_POS::SHOP_BUY_BT);
}

void Page_Shop::OffArrow() {
    if (HelpMgr* help = G_CommonData::Instance()->scHelpMgr.get()) help->OffArrow();
}

void Page_Shop::SetShown(const eng::Ref<eng::Object>& _go, bool _bShown) {
    if (eng::Object* o = _go.get()) o->setActive(_bShown);
}
