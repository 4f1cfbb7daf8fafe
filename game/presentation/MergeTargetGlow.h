// While a carried potion touches a potion it would merge with (same colour and level, below the
// highest level), that potion glows with an outline, so the player sees where to let go. Only a
// picture: the board decides the merge on release, from its own contact report.
//
// Each slot's picture gets a material of its own: the slots are copies of one template, and copies
// share a material made before them, so one outline could light the whole shelf.
#pragma once
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/motion/ImgOutLine.h"
#include "game/workshop/Potion_Merge.h"

class MergeTargetGlow : public eng::ComponentOf<MergeTargetGlow> {
  public:
    eng::Ref<Potion_Merge> scBoard;
    eng::Color clrGlow{1.0f, 0.86f, 0.3f, 1.0f};  // warm gold, apart from every potion colour
    int nGlowSize = 6;

    void awake() override;
    void update() override;

    // The slot that would take the carried potion in a merge now, or -1.
    int32_t MergeTarget() const;
    // The outline on a slot's picture (null before the first frame or for a slot not built).
    ImgOutLine* Glow(int32_t _nIndex) const { return glow_[static_cast<size_t>(_nIndex)].get(); }

  private:
    void SetUp();
    bool bSetUp = false;
    std::array<eng::Ref<ImgOutLine>, Potion_Merge::kSlotCount> glow_{};
};
