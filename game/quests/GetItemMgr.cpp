/*
 * Plays the announcement as a state machine run on frame time. SetItem fills in the picture and
 * number and sets bProduction, without which update does nothing; update then scales the picture
 * and advances nStep until Close resets the state. The object must be activated before SetItem is
 * called, because onEnable hides the very parts that SetItem shows.
 */
#include "game/quests/GetItemMgr.h"

#include <string>

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

namespace {

void Show(eng::Object* o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void GetItemMgr::ShowParts(bool _bItem, bool _bBack, bool _bEffect) {
    if (eng::Image* img = ImgItem.get()) Show(&img->gameObject(), _bItem);
    if (eng::Image* img = ImgBack.get()) Show(&img->gameObject(), _bBack);
    Show(goBackEffect.get(), _bEffect);
}

void GetItemMgr::awake() {
    eng::Wiring::check(*this, "GetItemMgr",
                       {ENG_WIRE(ImgItem), ENG_WIRE(txItem), ENG_WIRE(goBackEffect), ENG_WIRE(ImgBack),
                        ENG_WIRE(Audio_NewPotion)});
}

void GetItemMgr::onEnable() {
    ShowParts(false, false, false);
    bSkip = false;
}

void GetItemMgr::SetItem(int32_t _nType, int32_t _nIndex, int32_t /*_nCount*/, float /*_fScale*/) {
    nType = _nType;
    nIndex = _nIndex;
    if (eng::Image* back = ImgBack.get()) Show(&back->gameObject(), true);
    if (eng::Image* item = ImgItem.get()) {
        const eng::Sprite* sprite = G_CommonData::Instance()->GetPotionSprite(_nType, _nIndex);
        item->setSprite(sprite);
        // A 60 by 80 sprite gives a 120 by 160 rectangle; with no sprite the rectangle keeps its
        // former size.
        if (sprite)
            item->gameObject().setSize(
                {sprite->nativeSize.x * kItemSizeFactor, sprite->nativeSize.y * kItemSizeFactor});
    }
    if (eng::TextLabel* label = txItem.get()) label->setText(std::to_string(_nIndex));
    nTimeCtr = 0;
    if (eng::Image* item = ImgItem.get()) {
        Show(&item->gameObject(), true);
        // Applied at once, or the picture would stand at its previous scale until the next update.
        ApplyScale(0.0f);
    }
    if (eng::AudioSource* audio = Audio_NewPotion.get()) audio->play();
    nStep = 0;
    bProduction = true;
}

void GetItemMgr::OnClick_Skip() {
    // A tap during steps 0 to 3 is dropped, not saved for later. In step 4 it only raises the
    // flag, and the next update closes the panel.
    if (nStep > 3) bSkip = true;
}

void GetItemMgr::update() {
    if (!bProduction) return;
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    const G_Function* fn = G_Function::Instance();
    switch (nStep) {
        case 0:
            ApplyScale(fn->ScaleObj(nTimeCtr, 0.0f, kPopPeak, kPopMs, 0));
            if (nTimeCtr >= kPopMs) NextStep(1);
            break;
        case 1:
            // Each step begins at the scale the one before was heading for, so the picture does
            // not jump between steps.
            ApplyScale(fn->ScaleObj(nTimeCtr, kPopPeak, kSettleLow, kSettleMs, 0));
            if (nTimeCtr >= kSettleMs) NextStep(2);
            break;
        case 2:
            ApplyScale(fn->ScaleObj(nTimeCtr, kSettleLow, 1.0f, kSettleEndMs, 0));
            if (nTimeCtr >= kSettleEndMs) {
                Show(goBackEffect.get(), true);
                NextStep(3);
            }
            break;
        case 3:
            if (nTimeCtr >= kRestMs) {
                // Cleared on entering the last rest, so that only a tap made during it can end it
                // early.
                bSkip = false;
                NextStep(4);
            }
            break;
        default:
            if (nTimeCtr >= kShowMs || bSkip) Close();
            break;
    }
}

void GetItemMgr::NextStep(int32_t _nStep) {
    // A pop that ends at 316 ms starts the next step at 0, not at 16, so long frames stretch the
    // whole sequence slightly.
    nTimeCtr = 0;
    nStep = _nStep;
}

void GetItemMgr::ApplyScale(float _fScale) {
    // Pops in and settles at 1.
    if (eng::Image* item = ImgItem.get())
        item->gameObject().setMovingScale({_fScale, _fScale, 1.0f}, {1.0f, 1.0f});
}

void GetItemMgr::Close() {
    ShowParts(false, false, false);
    bProduction = false;
    nStep = 0;
    bSkip = false;
    nTimeCtr = 0;
    // Comes after the reset, so whoever sees the object inactive also finds the panel idle at step
    // 0.
    gameObject().setActive(false);
}
