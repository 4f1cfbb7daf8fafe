// The cauldron shop page: one of the five cauldrons at a time, browsed in a ring, bought (the first
// level), upgraded up to level 10 and equipped. The page changes only the coins, the cauldron
// levels and the equipped cauldron of G_CommonData; the board notices a new cauldron or level in its
// own next frame. Its only own state is the cauldron on display, reset to the equipped one each
// time the page opens.
//
// Saved values outside their tables (a type beyond 0..4, a level beyond 0..10, a short level array)
// are shown and used clamped (PotValues) and stay as saved until the player buys or upgrades.
//
// The tutorial arrow over the buy button belongs to the tutorial manager (G_CommonData::scHelpMgr):
// the page points it at the buy button when an unowned cauldron is to be equipped, and hides it on
// its buttons and when it closes; closing it before the first brew points the arrow back at the
// brew button.
#pragma once
#include <array>
#include <cstdint>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"
#include "game/core/LanguageFollower.h"
#include "game/core/PotValues.h"

class Popup_Msg;

class Page_Shop : public eng::ComponentOf<Page_Shop>, public LanguageFollower {
  public:
    static constexpr int32_t kMsgLackOfCoins = 1;
    static constexpr const char* kEquipEnglish = "Images/shop/equip_eng";
    static constexpr const char* kEquipKorean = "Images/shop/equip_kor";
    static constexpr const char* kCombinedSkin = "pot";

    // Label places, by language (0 Korean, 1 English) and cauldron type. The level label is not
    // moved for cauldron 0, whose level label is empty.
    static constexpr float kNameY = 540.0f;
    static constexpr float kLevelY = -8.0f;
    static constexpr std::array<std::array<float, PotValues::kTypeCount>, 2> kNameX{
        {{0.0f, -80.0f, -80.0f, -105.0f, -80.0f}, {0.0f, -100.0f, -100.0f, -110.0f, -100.0f}}};
    static constexpr std::array<std::array<float, PotValues::kTypeCount>, 2> kLevelX{
        {{0.0f, 260.0f, 260.0f, 310.0f, 260.0f}, {0.0f, 320.0f, 350.0f, 380.0f, 350.0f}}};

    // Set in the scene.
    eng::Ref<eng::SkeletonAnimation> skaPot;
    eng::Ref<eng::Object> goEnableMark;
    eng::Ref<eng::Object> goEnableMark2;
    eng::Ref<eng::Object> goBT_Buy;
    eng::Ref<eng::Object> goBT_Upgrade;
    eng::Ref<eng::Object> goPriceIcon;
    eng::Ref<eng::Object> goAvility;
    eng::Ref<eng::ParticleSystem> psPotUpEffect;
    eng::Ref<eng::TextLabel> txPotName;
    eng::Ref<eng::TextLabel> txPotLevel;
    eng::Ref<eng::TextLabel> txContent;
    eng::Ref<Popup_Msg> scMsgPopup;
    eng::Ref<eng::AudioSource> Audio_BTClick;

    // Found at creation.
    eng::Ref<eng::TextLabel> txPriceValue;   // the first label of goPriceIcon's hierarchy
    eng::Ref<eng::TextLabel> txAvilityRate;  // the second label of goAvility's hierarchy
    // The cauldron on display, 0..4.
    int32_t nPotType = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    // The equip picture and the texts with their places; the cauldron shown stays.
    void OnLanguageChanged() override;

    // Bound to the page's buttons.
    void OnClick_Buy();
    void OnClick_UpGrade();
    void OnClick_Left();
    void OnClick_Right();
    void OnClick_EnablePot();

    // Refreshes.
    void Change_PotSprite(eng::SkeletonAnimation* _ska);
    void Check_BUY_BTState();
    void Check_EnableMark();
    void Check_Texts();

  private:
    void SetEquipPicture();
    int32_t ShownLevel() const;
    size_t LanguageIndex() const;
    void Browse(int32_t _nStep);
    void OnArrowBuy();
    void OffArrow();
    static void SetShown(const eng::Ref<eng::Object>& _go, bool _bShown);
};
