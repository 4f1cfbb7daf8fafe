// The drag proxy's contact report: what the carried potion touches now, as a contact code the board
// reads on release. Begin and stay reports set it from the other object's tag; an end report of a
// known tag clears it; the most recent report wins.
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

    // A new carry starts without a contact (see the .cpp for why).
    void onEnable() override;
    void onTriggerBegin(eng::Collider2D& other) override;
    void onTriggerStay(eng::Collider2D& other) override;
    void onTriggerEnd(eng::Collider2D& other) override;
    bool wantsUpdate() const override { return false; }

private:
    void Report(const eng::Collider2D& other);
};
