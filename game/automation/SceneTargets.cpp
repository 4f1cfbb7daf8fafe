#include "game/automation/SceneTargets.h"

#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "engine/Wiring.h"
#include "game/pages/Popup_Msg.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/Potion_Merge.h"

namespace {
std::string SlotName(int i) {
    return "slot" + std::to_string(i);
}
}  // namespace

void SceneTargets::awake() {
    // The board's own; the message popup, the customer, the menu and the exit key are parts of their own,
    // and a name whose part the scene does not have stays unregistered.
    eng::Wiring::check(*this, "SceneTargets", {ENG_WIRE(scBoard), ENG_WIRE(goBrew), ENG_WIRE(goBin)});
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    targets.add("brew", goBrew);
    targets.add("bin", goBin);
    targets.add("customer", goCustomer);
    for (size_t i = 0; i < goMenu.size(); ++i) targets.add(kMenuTargets[i], goMenu[i]);
    targets.add("return", goReturn);
    if (const Potion_Merge* board = scBoard.get()) {
        for (int i = 0; i < Potion_Merge::kSlotCount; ++i) {
            const InvenObjCtr* slot = board->Slot(i);
            targets.add(SlotName(i), slot ? &slot->gameObject() : nullptr);
        }
    }
    eng::StateSections::add("slots", [board = scBoard] { return SlotsJson(board.get()); });
    eng::StateSections::add("message", [popup = scMsgPopup] { return MessageJson(popup.get()); });
}

void SceneTargets::onDestroy() {
    // The handles read as gone with the scene anyway; removing the names keeps the next scene's
    // registry to what that scene really has.
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    for (const char* name : {"brew", "bin", "customer", "return"}) targets.remove(name);
    for (const char* name : kMenuTargets) targets.remove(name);
    for (int i = 0; i < Potion_Merge::kSlotCount; ++i) targets.remove(SlotName(i));
    eng::StateSections::remove("slots");
    eng::StateSections::remove("message");
}

std::string SceneTargets::SlotsJson(const Potion_Merge* board) {
    if (!board) return {};
    std::string out = "[";
    for (int i = 0; i < Potion_Merge::kSlotCount; ++i) {
        const InvenObjCtr* slot = board->Slot(i);
        if (i) out += ",";
        out += "{\"nState\":" + std::to_string(slot ? slot->nState : 0) +
               ",\"nType\":" + std::to_string(slot ? slot->nType : 0) +
               ",\"nLevel\":" + std::to_string(slot ? slot->nLevel : 0) + "}";
    }
    return out + "]";
}

std::string SceneTargets::MessageJson(const Popup_Msg* popup) {
    if (!popup) return {};
    return eng::StateSections::quote(popup->ShownText());
}
