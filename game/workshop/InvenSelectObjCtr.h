// The drag proxy's contact report: what the carried potion touches now, as a contact code the board
// reads on release. Begin and stay reports set it from the other object's tag; an end report of a
// known tag clears it; the most recent report wins. At each pick-up the board sets the code to the
// picked slot and places the proxy under the pointer, so a release before the physics has run (press
// and release in one frame) finds the potion's own slot, and later frames report the new contacts.
#pragma once
#include <cstdint>

#include "engine/Collider2D.h"
#include "engine/Component.h"

class InvenSelectObjCtr : public eng::ComponentOf<InvenSelectObjCtr> {
  public:
    static constexpr int32_t TRIGGER_NONE = -1;
    // 0..15: the slot with that number
    static constexpr int32_t TRIGGER_BIN = 100;
    static constexpr int32_t TRIGGER_QUEST = 200;

    static constexpr const char* kTagSlot = "Inven_Space";
    static constexpr const char* kTagBin = "GarbageBox";
    static constexpr const char* kTagQuest = "Quest_Potion";

    int32_t nTrigger = TRIGGER_NONE;

    void onTriggerBegin(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;
    void onTriggerEnd(eng::Collider2D& other) override;
    bool wantsUpdate() const override { return false; }

  private:
    void Report(const eng::Collider2D& other);
};
