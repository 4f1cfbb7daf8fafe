/*
 * Runs one slot of the potion board: its grid place, its picture and level, the coins it earns and
 * the pop of a new level 1 potion. The board calls Init first, which finds the parts the other
 * methods use, then sets the state or the item. The slot mirrors its content into the record at
 * its own index in G_CommonData, keeps its waiting timer there too, and passes presses to the
 * board by the same index. Each frame update advances the payout and then the pop.
 */
#include "game/workshop/InvenObjCtr.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Assert.h"
#include "engine/Collider2D.h"
#include "engine/Object.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/Saturating.h"
#include "game/motion/G_Function.h"
#include "game/workshop/Potion_Merge.h"

namespace {

// A float or double power truncated to a 32-bit integer. Levels come from the save files, which
// may be damaged: out-of-range powers saturate instead of overflowing the conversion.
int32_t TruncToInt32(double v) {
    // Converting an out-of-range double to an integer is undefined, so both bounds are tested
    // before the cast. NaN fails every ordered comparison, which is why this test is written
    // negated. 2^31 is 2147483648 and gives INT32_MAX.
    if (!(v > -2147483648.0)) return INT32_MIN;  // also NaN
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

}  // namespace

void InvenObjCtr::update() {
    const int32_t state = nState;
    Process_CoinUp();
    ProcessMakeAction();
    ENG_ASSERT(nState == state, "only the board changes a slot's state; the slot never changes its own");
}

void InvenObjCtr::FindParts() {
    std::vector<eng::Image*> images;
    gameObject().getComponentsInChildren(images, true);
    // Parts are told apart by order alone: the second image is the potion's, the first label below
    // it the level, the second the coins. Reordering the template's children changes which is
    // which. Missing parts stay null, and the other methods check for that.
    ImgPotion = images.size() >= 2 ? images[1] : nullptr;
    txPotionLevel = nullptr;
    txCoinUp = nullptr;
    if (eng::Image* picture = ImgPotion.get()) {
        std::vector<eng::TextLabel*> labels;
        picture->gameObject().getComponentsInChildren(labels, true);
        if (!labels.empty()) txPotionLevel = labels[0];
        if (labels.size() >= 2) txCoinUp = labels[1];
    }
}

void InvenObjCtr::Init(int32_t _nIndex, Potion_Merge* _scRoot) {
    nIndex = _nIndex;
    scRoot = _scRoot;

    // Four slots to a row, filled left to right and downwards: index 6 gives column 2, row 1, so
    // two steps right of kGridLeftX and one step below kGridTopY.
    const int32_t c = _nIndex % 4;
    const int32_t r = _nIndex / 4;
    gameObject().setLocalPosition({kGridStepX * static_cast<float>(c) + kGridLeftX,
                                   kGridTopY - kGridStepY * static_cast<float>(r), 0.0f});

    if (auto* touch = gameObject().getComponent<eng::Image>())
        touch->setColor({1.0f, 1.0f, 1.0f, kTouchAlpha});
    if (auto* box = gameObject().getComponent<eng::BoxCollider2D>()) box->setSize(kTouchSize);

    FindParts();
    // The template's parts (PotionObjTemplate): without them the slot shows and earns nothing.
    eng::Wiring::check(*this, "InvenObjCtr",
                       {ENG_WIRE(ImgPotion), ENG_WIRE(txPotionLevel), ENG_WIRE(txCoinUp)});
    if (eng::Image* picture = ImgPotion.get()) picture->gameObject().setSize(kPictureSize);
    if (eng::TextLabel* level = txPotionLevel.get()) {
        level->setFontSize(kLevelFontSize);
        level->setOverflow(true, true);
        level->setText("");
    }
    if (eng::TextLabel* coin = txCoinUp.get()) coin->gameObject().setActive(false);

    nCoinUpActionTime = 0;
    if (eng::Image* picture = ImgPotion.get()) picture->gameObject().setActive(false);
    nMakeActionStep = -1;
    nMakeActionTime = 0;
    // SetState(STATE_EMPTY) would clear bEnable in the record before it could be restored.
    nState = STATE_EMPTY;  // directly: the saved record is restored by the board right after
}

void InvenObjCtr::SetState(int32_t _nState) {
    ENG_ASSERT(_nState == STATE_EMPTY || _nState == STATE_FILLED || _nState == STATE_HELD,
               "a slot is empty, filled or held");
    nState = _nState;
    // A held slot hides its picture but keeps its record enabled, so the potion still counts as
    // being here during a drag. Only emptying the slot clears the record, and just its bEnable;
    // nType and nLevel keep their old values.
    if (eng::Image* picture = ImgPotion.get()) picture->gameObject().setActive(_nState == STATE_FILLED);
    if (_nState == STATE_EMPTY) {
        auto& records = G_CommonData::Instance()->cPotionData;
        if (nIndex >= 0 && static_cast<size_t>(nIndex) < records.size()) records[nIndex].bEnable = false;
    }
}

void InvenObjCtr::SetItem_Info(int32_t _nType, int32_t _nLevel) {
    SetState(STATE_FILLED);
    nLevel = _nLevel;
    nType = _nType;
    G_CommonData* cd = G_CommonData::Instance();
    if (eng::Image* picture = ImgPotion.get()) picture->setSprite(cd->GetPotionSprite(nType, nLevel));
    if (eng::TextLabel* level = txPotionLevel.get()) level->setText(std::to_string(nLevel));
    // A rising payout is cut short; its coins were paid when it started.
    if (eng::TextLabel* coin = txCoinUp.get()) coin->gameObject().setActive(false);
    // Only a level 1 potion pops in. Its picture starts at scale zero and ProcessMakeAction grows
    // it from the next update on; other levels appear without starting a pop.
    if (nLevel == 1) {
        if (eng::Image* picture = ImgPotion.get()) picture->gameObject().setLocalScale({0.0f, 0.0f, 0.0f});
        nMakeActionTime = 0;
        nMakeActionStep = 0;
    }
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < cd->cPotionData.size()) {
        G_CommonData::SavePotionData& record = cd->cPotionData[nIndex];
        record.bEnable = true;
        record.nType = nType;
        record.nLevel = nLevel;
    }
}

const eng::Sprite* InvenObjCtr::GetSprite() const {
    const eng::Image* picture = ImgPotion.get();
    return picture ? picture->sprite() : nullptr;
}

bool InvenObjCtr::GetMergeEnable(const InvenObjCtr* _Target) const {
    if (!_Target) return false;
    // Compares values only. It looks neither at the state of the two slots nor at whether the
    // target is this slot, and an emptied slot still holds its last type and level.
    return nLevel < MAX_OBJ_LEVEL && nType == _Target->nType && nLevel == _Target->nLevel;
}

void InvenObjCtr::DoMouseDown() {
    Potion_Merge* board = scRoot.get();
    // bClick remembers that the board accepted the selection, so a release reaches DoDropItem only
    // after an accepted press.
    if (board && board->DoSelectItem(nIndex)) bClick = true;
}

void InvenObjCtr::DoMouseUp() {
    if (bClick) {
        if (Potion_Merge* board = scRoot.get()) board->DoDropItem(nIndex);
    }
    bClick = false;
}

bool InvenObjCtr::CoinLabelVisible() const {
    const eng::TextLabel* coin = txCoinUp.get();
    return coin && coin->gameObject().activeInHierarchy();
}

void InvenObjCtr::Process_CoinUp() {
    if (nState == STATE_EMPTY) return;  // an empty slot neither earns nor advances its timer
    G_CommonData* cd = G_CommonData::Instance();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= cd->nCoinUpDelayTime.size()) return;
    // A reference into the shared data, so the changes below are kept there and not in the slot.
    int64_t& waited = cd->nCoinUpDelayTime[nIndex];
    eng::TextLabel* coin = txCoinUp.get();

    // The label sits below the picture, so it doesn't count as visible while the slot is held: the
    // rise pauses and the waiting timer runs on instead. Once the picture is back the rise goes on
    // from where it stopped.
    if (CoinLabelVisible()) {
        // Rising phase: the waiting timer stands still.
        nCoinUpActionTime += cd->nElipsedTime;
        coin->gameObject().setLocalPosition(G_Function::Instance()->MoveObj(
            nCoinUpActionTime, kCoinLabelStart, kCoinLabelEnd, kCoinRiseMs, 0));
        if (nCoinUpActionTime >= kCoinShowMs) {
            coin->gameObject().setActive(false);
            waited = 0;
            nCoinUpActionTime = 0;
        }
        return;
    }

    waited = Saturating::Add(waited, cd->nElipsedTime);  // a saved timer may stand near the limit
    if (waited < kCoinWaitMs) return;
    // Without a label the payout still happens; the rising phase is then skipped and the next wait
    // starts at once.
    if (coin) {
        coin->gameObject().setActive(true);
        coin->gameObject().setLocalPosition(kCoinLabelStart);
    }
    nCoinUpActionTime = 0;
    waited = 0;
    // 10 x 2^level, the power in single precision and truncated first.
    const int64_t payout =
        kCoinBase * TruncToInt32(static_cast<double>(std::pow(2.0f, static_cast<float>(nLevel))));
    if (coin) coin->setText(std::to_string(payout));
    // Level 3 pays 10 x 8 = 80. From level 31 on the power is held at INT32_MAX, and the sum
    // saturates as well, so a damaged level can't wrap the coin total. A negative level truncates
    // to 0 and pays nothing.
    cd->nCoin = Saturating::Add(cd->nCoin, payout);
}

// Step -1 is idle, 0 grows the picture from nothing to kPopPeak, 1 settles it back to full size.
// Each phase counts from zero, so time left over from the first is not carried into the second.
void InvenObjCtr::ProcessMakeAction() {
    if (nMakeActionStep == -1) return;
    nMakeActionTime += G_CommonData::Instance()->nElipsedTime;
    eng::Image* pictureImg = ImgPotion.get();
    eng::Object* picture = pictureImg ? &pictureImg->gameObject() : nullptr;
    const G_Function* fn = G_Function::Instance();

    if (nMakeActionStep == 0) {
        const float s = fn->ScaleObj(nMakeActionTime, 0.0f, kPopPeak, kPopGrowMs, 0);
        if (picture) picture->setMovingScale({s, s, 1.0f}, {1.0f, 1.0f});
        if (nMakeActionTime >= kPopGrowMs) {
            nMakeActionTime = 0;
            nMakeActionStep = 1;
        }
    } else {
        const float s = fn->ScaleObj(nMakeActionTime, kPopPeak, 1.0f, kPopSettleMs, 0);
        if (picture) picture->setMovingScale({s, s, 1.0f}, {1.0f, 1.0f});
        if (nMakeActionTime >= kPopSettleMs) {
            // Sets the exact final scale, whatever the last moving scale was.
            if (picture) picture->setLocalScale({1.0f, 1.0f, 1.0f});
            nMakeActionTime = 0;
            nMakeActionStep = -1;
        }
    }
}
