// The state dump's "autoplay" section for the headless runner: the remaining magic time, whether
// its label shows and what it reads, and the automatic move under way (its kind, the slot it
// carries, a merge's target and the time since the move began).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class Potion_Merge;

class AutoPlaySection : public eng::ComponentOf<AutoPlaySection> {
  public:
    eng::Ref<Potion_Merge> scBoard;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    // {"nAutoPlayTime","active","label","text","move","nSlot","nTarget","nTimeCtr"}: "text" is ""
    // while the label is hidden; "move" is "none", "merge", "discard" or "deliver".
    static std::string AutoPlayJson(const Potion_Merge* board);

    static constexpr const char* kSection = "autoplay";
};
