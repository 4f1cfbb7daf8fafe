/*
 * Follows a carried potion across two frames: nOfferedSlot remembers whose potion touched the
 * customer, and once the carry ends that slot tells whether the potion came back.
 */
#include "game/presentation/WrongDeliveryShake.h"

#include "engine/Wiring.h"
#include "game/presentation/ShakeOnCue.h"
#include "game/quests/QuestMgr.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/InvenSelectObjCtr.h"
#include "game/workshop/Potion_Merge.h"

void WrongDeliveryShake::awake() {
    eng::Wiring::check(*this, "WrongDeliveryShake",
                       {ENG_WIRE(scBoard), ENG_WIRE(scQuest), ENG_WIRE(scRequestShake)});
}

void WrongDeliveryShake::update() {
    const Potion_Merge* board = scBoard.get();
    const QuestMgr* quest = scQuest.get();
    if (!board || !quest) return;
    const bool carried = board->SelectActive() && board->nSelectIdx >= 0;
    if (!carried && nOfferedSlot >= 0) {
        const InvenObjCtr* slot = board->Slot(nOfferedSlot);
        // A slot that is no longer filled means the potion did not return, so nothing shakes.
        const bool back = slot && slot->nState == InvenObjCtr::STATE_FILLED;
        if (back && quest->eState == QuestMgr::WORK)
            if (ShakeOnCue* shake = scRequestShake.get()) shake->Start();
    }
    const InvenSelectObjCtr* contact = carried ? board->SelectCtr() : nullptr;
    // Written after the check above has used last frame's value. With nothing carried it becomes
    // -1, so one release starts at most one shake.
    nOfferedSlot = contact && contact->nTrigger == InvenSelectObjCtr::TRIGGER_QUEST ? board->nSelectIdx : -1;
}
