// The workshop board: the shelf of 16 slots, brewing, the drag proxy that carries a picked-up potion,
// merging, discarding, the witch, cauldron and waste-bin animations and the coin and price labels.
//
// Its frame step reads in the order of the rules: cauldron change, the carried potion following the
// pointer, automatic play, the coin label, the merge animations, the delivery hint, the waste bin's
// look, the merge hint. Everything the board must keep is written through to G_CommonData at
// once; the board saves the whole shared state on every pause notification and when it goes, with
// what the game still owes the player (PendingGrants) settled first.
//
// While G_CommonData.nAutoPlayTime is positive the board plays by itself (automatic play): it brews
// once a second, opens arrived letters, carries the requested potion to the customer, merges equal
// pairs and clears a full shelf, each move carried visibly on the drag proxy for 500 ms. A move
// starts with the same pick-up as the player's, so at most one runs, and never while the player
// carries a potion; once started it always finishes, a delivery even after the time has run out.
//
// The customer takes a dropped potion through the quest manager (scQuestMgr). The tutorial manager
// (scHelpMgr, published to G_CommonData at set-up) shows the brew arrow until the first brew and the
// hand hints; without one the board skips its calls and leaves the hints' flags unset, since no hint
// was shown. A merge reaching a colour's new highest level of 3 or more shows
// the new-potion announcement (scGetItem), when the scene has one.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"
#include "game/core/G_Defines.h"

class InvenObjCtr;
class InvenSelectObjCtr;
class Popup_Msg;
class HelpMgr;
class GetItemMgr;
class QuestMgr;

class Potion_Merge : public eng::ComponentOf<Potion_Merge> {
  public:
    // One running merge animation: two copies of the target's look fly apart and back, then the
    // target becomes the next level and the source empties.
    class MergeAction_Info {
      public:
        int32_t nTargetIdx = -1;
        int32_t nSelIdx = -1;
        int64_t nTimeCtr = 0;
        eng::Ref<eng::Object> go01;
        eng::Ref<eng::Object> go02;
        int32_t nStep = 0;
    };
    // The automatic merge move: the potion of nSelIdx carried onto nTargetIdx, nTimeCtr ms since
    // it began; nSelIdx -1 while no merge move is under way.
    class AutoMergeInfo {
      public:
        int32_t nTargetIdx = -1;
        int32_t nSelIdx = -1;
        int64_t nTimeCtr = 0;
    };
    // Which automatic move is under way (at most one at a time).
    enum class AutoMove { None, Merge, Discard, Deliver };

    static constexpr int32_t kSlotCount = G_Defines::MAX::MAX_INVEN;
    static constexpr int32_t kColourCount = G_Defines::MAX::POTION_TYPE;

    // Brewing.
    static constexpr int64_t kPriceStep = 10;
    static constexpr int64_t kPriceMax = 1000;
    static constexpr int64_t kPriceReset = 100;
    static constexpr int32_t kBaseRate = 250;
    static constexpr int32_t kBaseTotalRate = 1000;
    static constexpr float kWitchIdleDelay = 1.0f;  // seconds, the skeletal runtime's unit
    // Waste-bin hint after a full shelf: from the last brewed slot to just below the bin.
    static constexpr eng::Vec3 kBinGuideEnd{-378.0f, -900.0f, 0.0f};
    static constexpr int64_t kBinGuideMs = 1500;
    // The other hand hints: the requested potion to the customer (kCustomerPos), and a mergeable
    // pair's first potion to its partner.
    static constexpr int64_t kHandGuideMs = 800;
    // Where potions are handed to the customer, in shelf space: automatic deliveries end there, the
    // delivery hint's hand glides there.
    static constexpr eng::Vec3 kCustomerPos{350.0f, 590.0f, 0.0f};

    // Merge animation: apart 0 -> 70 in 250 ms (sine ease-out), pause 50 ms, back in 150 ms (cubic).
    static constexpr float kMergeSpread = 70.0f;
    static constexpr int64_t kMergeApartMs = 250;
    static constexpr int64_t kMergePauseMs = 50;
    static constexpr int64_t kMergeBackMs = 150;
    static constexpr int32_t kAnnounceFromLevel = 3;

    // Waste bin: each level-L discard adds 2^(L-1); level = count / 5; above 8 the price resets.
    static constexpr int32_t kBinCountPerLevel = 5;
    static constexpr int32_t kBinMaxLevel = 8;

    // Drag proxy "SelectObj".
    static constexpr const char* kSelectLayer = "Select_Potion";
    static constexpr int kSelectOrder = 100;
    static constexpr float kSelectRadius = 40.0f;
    static constexpr eng::Vec3 kSelectTextPos{-32.5f, -85.0f, 0.0f};
    static constexpr float kSelectTextSize = 150.0f;
    static constexpr eng::Vec2 kSelectTextOutline{4.5f, -4.5f};

    // Automatic play: a brew press every second (from 100 coins), a merge-or-clear check every
    // 600 ms, an arrived letter opened after 1500 ms, each move carried for 500 ms (linear).
    static constexpr int64_t kAutoMakeMs = 1000;
    static constexpr int64_t kAutoMakeMinCoin = 100;
    static constexpr int64_t kAutoMergeCheckMs = 600;
    static constexpr int64_t kAutoSendMailMs = 1500;
    static constexpr int64_t kAutoMoveMs = 500;
    // Move targets in shelf space (the customer's is kCustomerPos). The proxy lives in the board's
    // space and the shelf container stands 196 above the board's origin, so every position given to
    // the proxy gets 196 more in y.
    static constexpr eng::Vec3 kAutoBinPos{-378.0f, -730.0f, 0.0f};
    static constexpr float kShelfAboveBoard = 196.0f;

    static constexpr const char* kSlotTemplate = "Pref/Potion_Obj";
    static constexpr const char* kFont = "Images/font/LuckiestGuy";

    // Set in the scene.
    eng::Ref<HelpMgr> scHelpMgr;
    eng::Ref<GetItemMgr> scGetItem;
    eng::Ref<eng::Object> goInven;
    eng::Ref<Popup_Msg> scMsgPopup;
    eng::Ref<eng::SkeletonAnimation> skaWitch;
    eng::Ref<eng::SkeletonAnimation> skaPot;
    eng::Ref<eng::SkeletonAnimation> skaBin;
    eng::Ref<eng::TextLabel> txCoin;
    eng::Ref<eng::TextLabel> txMakePrice;
    eng::Ref<QuestMgr> scQuestMgr;
    eng::Ref<eng::TextLabel> txBufTime;
    eng::Ref<eng::AudioSource> Audio_Pot;
    eng::Ref<eng::AudioSource> Audio_Bin_Reset;
    eng::Ref<eng::AudioSource> Audio_Bin;

    // State.
    std::array<eng::Ref<InvenObjCtr>, kSlotCount> cInven{};
    eng::Ref<eng::TextLabel> txMakePriceSub;
    int32_t nSelectIdx = -1;
    eng::Ref<eng::Object> goSelect;
    eng::Ref<eng::TextLabel> txSelectLevel;
    int64_t nBeforeCoin = 0;
    std::array<int32_t, kColourCount> nLastLevel{};
    std::array<int32_t, kColourCount> nPotionRate{};
    int32_t nTotalRate = kBaseTotalRate;
    int32_t nPotLevel = -1;
    int32_t nPotType = -1;
    bool bBin = true;
    int64_t nAPMergeCtrTime = 0;
    int64_t nAPMakeCtrTime = 0;
    eng::Ref<eng::TextLabel> txBufTimeRealValue;
    std::vector<MergeAction_Info> listMerge;
    AutoMergeInfo cAutoMergeObj;
    int32_t nAutoQuestObj = -1;
    int64_t nAutoQuestCtrTime = 0;
    int32_t nAutoDeleteObj = -1;
    int64_t nAutoDeleteCtrTime = 0;
    int64_t nAutoSendMailTime = 0;
    int32_t nLastMakeIdx = 0;
    // The whole seconds the time labels were last written for: the text is built again only when
    // the shown second changes, so a steady frame allocates nothing.
    int64_t nBufTimeShownSec = -1;

    // Engine hooks.
    void awake() override;                  // set-up: shelf, drag proxy, labels
    void onEnable() override;               // the brew arrow until the first brew
    void update() override;                 // the frame loop
    void onDestroy() override;              // saves
    void onAppPause(bool paused) override;  // saves, in both directions

    // Brewing (bound to the brew button).
    void BT_MakePotion();
    bool Set_PotSprite();
    void Process_Change_Pot();
    void Check_PotionRate();
    void Process_CoinCheck();

    // Drag, drop, merge and discard.
    bool DoSelectItem(int32_t _nIndex);
    void DoDropItem(int32_t _nIndex);
    void DoMoveItem(int32_t _nNow, int32_t _nTarget);
    void DoMergeItem(int32_t _nNow, int32_t _nTarget);
    void DoDeleteObj(int32_t _nIdx);
    void Process_Merge();
    void Process_Garbage();

    // Automatic play.
    void Process_AutoPlay();
    void Process_AutoPlay_Quest();
    void Check_AutoPlay_MergeEnable();
    void Check_AutoPlay_FullInven();
    AutoMove AutoMoveKind() const;
    // The slot whose potion the automatic move carries, -1 when none; for a merge also its target.
    int32_t AutoMoveSlot() const;
    int32_t AutoMoveTarget() const;
    int64_t AutoMoveTime() const;
    // Whether the remaining-time label's object shows.
    bool BufTimeShown() const;

    // Tutorial hints (the tutorial manager is G_CommonData::scHelpMgr).
    void Process_QuestGuide();
    void Process_Guide();

    // The slot with that number, or null when out of range or not built.
    InvenObjCtr* Slot(int32_t _nIndex) const;
    // The drag proxy's contact report, or null before set-up.
    InvenSelectObjCtr* SelectCtr() const;
    bool SelectActive() const;

  private:
    static HelpMgr* Help();
    void StartBinGuide();
    void BuildShelf();
    void BuildSelectObj();
    void ShowMakePrice();
    bool AutoMoveRunning() const;
    void Process_AutoMergeMove();
    void Process_AutoDeleteMove();
    // Places the carried potion MoveObj's way from slot _nFrom to _vEnd (both in shelf space).
    void PlaceAutoProxy(int32_t _nFrom, eng::Vec3 _vEnd, int64_t _nTime);
    eng::Vec3 SlotLocal(int32_t _nIndex) const;
    void ShowBufTime();
    void HideBufTime();
    bool InMerge(int32_t _nIndex) const;
    // The first slot in slot order holding a potion of exactly that colour and level; -1 when none.
    int32_t FindFilledSlot(int32_t _nType, int32_t _nLevel) const;
    // The first mergeable pair of filled slots: the lowest source and, for it, the lowest partner.
    bool FindMergePair(int32_t& _rtSource, int32_t& _rtTarget) const;
    void HideSelect();
    // The new-potion announcement: its object activated first, then started.
    void ShowNewPotion(int32_t _nType, int32_t _nLevel);
    void PlaySound(const eng::Ref<eng::AudioSource>& _src) const;
    void PlayAnimation(const eng::Ref<eng::SkeletonAnimation>& _ska, const char* _name, bool _loop) const;
    void QueueAnimation(const eng::Ref<eng::SkeletonAnimation>& _ska, const char* _name, bool _loop,
                        float _delay) const;
    static bool ApplySkin(eng::SkeletonAnimation* _ska, const char* _skinName);
};
