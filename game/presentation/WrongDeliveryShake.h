// A potion the customer does not take: as it goes back to its slot, the request bubble shakes
// briefly, so the player sees it was the wrong one. Noticed from the board as it stands: last frame
// a carried potion touched the customer, this frame nothing is carried and its slot holds it again
// (the board's release comes before the frame steps and uses last frame's contact). Only while a
// request is on show (WORK): the slot itself follows the rules' frame exactly.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

class Potion_Merge;
class QuestMgr;
class ShakeOnCue;

class WrongDeliveryShake : public eng::ComponentOf<WrongDeliveryShake> {
  public:
    eng::Ref<Potion_Merge> scBoard;
    eng::Ref<QuestMgr> scQuest;
    eng::Ref<ShakeOnCue> scRequestShake;  // on the requested-potion display

    void awake() override;
    void update() override;

  private:
    int32_t nOfferedSlot = -1;  // the slot whose potion was over the customer last frame
};
