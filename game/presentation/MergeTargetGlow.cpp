/*
 * Lights at most one slot's outline per frame. SetUp adds the outlines once and keeps them in
 * glow_ by slot index; after that, update asks MergeTarget for a slot and writes every outline's
 * flag by comparing with it, so the old glow goes out in the same pass that lights the new one.
 */
#include "game/presentation/MergeTargetGlow.h"

#include <memory>

#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Wiring.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/InvenSelectObjCtr.h"

void MergeTargetGlow::awake() {
    eng::Wiring::check(*this, "MergeTargetGlow", {ENG_WIRE(scBoard)});
}

void MergeTargetGlow::SetUp() {
    const Potion_Merge* board = scBoard.get();
    if (!board) return;
    int found = 0;
    for (int32_t i = 0; i < Potion_Merge::kSlotCount; ++i) {
        const InvenObjCtr* slot = board->Slot(i);
        eng::Image* picture = slot ? slot->ImgPotion.get() : nullptr;
        if (!picture) continue;
        picture->setMaterial(std::make_shared<eng::Material>());
        auto* glow = picture->gameObject().addComponent<ImgOutLine>();
        glow->color = clrGlow;
        glow->outlineSize = nGlowSize;
        glow_[static_cast<size_t>(i)] = glow;
        ++found;
    }
    // Stays false while no slot has a picture, so update tries again next frame. Once true it is
    // not reset, which keeps a second outline from being added to a picture.
    bSetUp = found > 0;
}

int32_t MergeTargetGlow::MergeTarget() const {
    const Potion_Merge* board = scBoard.get();
    if (!board || board->nSelectIdx < 0 || !board->SelectActive()) return -1;
    const InvenSelectObjCtr* contact = board->SelectCtr();
    const InvenObjCtr* held = board->Slot(board->nSelectIdx);
    const int32_t at = contact ? contact->nTrigger : InvenSelectObjCtr::TRIGGER_NONE;
    // Contact with the slot the potion came from counts as no target; otherwise the potion would
    // be compared with itself.
    const InvenObjCtr* other = at == board->nSelectIdx ? nullptr : board->Slot(at);
    if (!held || !other || other->nState != InvenObjCtr::STATE_FILLED) return -1;
    return held->GetMergeEnable(other) ? at : -1;
}

void MergeTargetGlow::update() {
    if (!bSetUp) SetUp();  // the board builds its shelf when it wakes: the first frame finds it
    // A result of -1 equals no index, so it turns every outline off.
    const int32_t target = MergeTarget();
    for (int32_t i = 0; i < Potion_Merge::kSlotCount; ++i)
        if (ImgOutLine* glow = glow_[static_cast<size_t>(i)].get()) glow->bOutLineRender = i == target;
}
