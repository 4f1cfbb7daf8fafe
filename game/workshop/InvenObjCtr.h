// One slot of the shelf. It shows the potion it holds (picture and level number), keeps its saved
// record G_CommonData.cPotionData[nIndex] current, earns coins on its saved timer
// G_CommonData.nCoinUpDelayTime[nIndex] with a rising coin label, pops a freshly arrived level-1
// potion in, and forwards presses and releases to the board, which does the dragging.
//
// States (nState), read directly by the board:
//   0 empty   picture hidden, record bEnable false
//   1 filled  picture shown, record holds colour and level; can be picked up
//   2 held    picture hidden, record unchanged: the potion is carried or takes part in a merge
// Only the board changes a slot's state; the slot never changes its own.
//
// Template hierarchy the slot expects ("Pref/Potion_Obj"): the root with this component, an image
// (touch area), a box collider and pointer press/release bound to DoMouseDown/DoMouseUp; the picture
// is the second image of the hierarchy; under it the first text label is the level number, the
// second the coin label.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

class Potion_Merge;

class InvenObjCtr : public eng::ComponentOf<InvenObjCtr> {
  public:
    static constexpr int32_t STATE_EMPTY = 0;
    static constexpr int32_t STATE_FILLED = 1;
    static constexpr int32_t STATE_HELD = 2;
    // The highest potion level; only potions below it merge.
    static constexpr int32_t MAX_OBJ_LEVEL = 9;

    // Grid: column c = index mod 4, row r = index div 4; x = 165 c - 245, y = 328 - 208 r.
    static constexpr float kGridStepX = 165.0f;
    static constexpr float kGridLeftX = -245.0f;
    static constexpr float kGridStepY = 208.0f;
    static constexpr float kGridTopY = 328.0f;
    static constexpr eng::Vec2 kTouchSize{150.0f, 150.0f};
    static constexpr eng::Vec2 kPictureSize{169.0f, 196.0f};
    static constexpr float kTouchAlpha = 0.01f;  // almost invisible, still hit by the pointer
    static constexpr float kLevelFontSize = 70.0f;

    // Coin earning: wait, pay, then the label rises for a while before the wait starts again.
    static constexpr int64_t kCoinWaitMs = 5000;
    static constexpr int64_t kCoinRiseMs = 800;
    static constexpr int64_t kCoinShowMs = 1000;
    static constexpr eng::Vec3 kCoinLabelStart{20.0f, 0.0f, 0.0f};
    static constexpr eng::Vec3 kCoinLabelEnd{20.0f, 80.0f, 0.0f};
    static constexpr int64_t kCoinBase = 10;  // payout = 10 x 2^level

    // Brewing pop: 0 -> 1.2 in 200 ms, then 1.2 -> 1.0 in 50 ms.
    static constexpr int64_t kPopGrowMs = 200;
    static constexpr int64_t kPopSettleMs = 50;
    static constexpr float kPopPeak = 1.2f;

    int32_t nIndex = 0;
    eng::Ref<Potion_Merge> scRoot;
    int32_t nType = 0;
    int32_t nLevel = 0;
    eng::Ref<eng::Image> ImgPotion;
    eng::Ref<eng::TextLabel> txPotionLevel;
    eng::Ref<eng::TextLabel> txCoinUp;
    int64_t nCoinUpActionTime = 0;
    int32_t nMakeActionStep = -1;  // -1 none, 0 growing, 1 settling
    int64_t nMakeActionTime = 0;
    int32_t nState = STATE_EMPTY;
    bool bClick = false;  // a press here picked the potion up; its release is still to come
    // bClick false and nMakeActionStep -1 are the values at creation. They are member initialisers,
    // not an awake(): the board fills a slot right after copying it under the (not yet active)
    // shelf, before the engine's awake would reach the copy, which must not undo that.

    void update() override;  // Process_CoinUp(), then ProcessMakeAction()

    // Places the slot on the grid under the shelf container and empties it (the record is untouched).
    void Init(int32_t _nIndex, Potion_Merge* _scRoot);
    // Puts a potion into the slot (state 1), shows and saves it; a level-1 potion pops in.
    void SetItem_Info(int32_t _nType, int32_t _nLevel);
    void SetState(int32_t _nState);

    int32_t GetState() const { return nState; }
    int32_t GetType() const { return nType; }
    int32_t GetLevel() const { return nLevel; }
    const eng::Sprite* GetSprite() const;
    // Same colour and level, and below MAX_OBJ_LEVEL; the states are not looked at.
    bool GetMergeEnable(const InvenObjCtr* _Target) const;

    void DoMouseDown();
    void DoMouseUp();

    void Process_CoinUp();
    void ProcessMakeAction();

    // The coin label is visible: shown itself and so is the picture it sits on.
    bool CoinLabelVisible() const;

  private:
    void FindParts();
};
