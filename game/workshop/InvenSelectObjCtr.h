// The drag proxy's contact report: what the carried potion touches now, as a contact code the board
// reads on release. Begin and stay reports set it from the other object's tag; an end report of a
// known tag clears it; the most recent report wins. The code is kept while the proxy is hidden; the
// board places the proxy under the pointer at each pick-up, so the physics reports the new contacts
// in that same frame.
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
