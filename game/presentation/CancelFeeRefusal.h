// CANCEL pressed without the fee: the rules let nothing happen, so the press gets the answer
// brewing gets, the fee shakes and "Lack of coins" (message 1) shows. It listens to the confirm
// button beside the rules' own handler, in either order: with the popup still open and the coins
// below the fee after the press, the rules refused it. Nothing else changes: no coins, no hearts,
// the popup stays.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

class Popup_Msg;
class QuestMgr;
class ShakeOnCue;

class CancelFeeRefusal : public eng::ComponentOf<CancelFeeRefusal> {
  public:
    eng::Ref<QuestMgr> scQuest;
    eng::Ref<Popup_Msg> scMsgPopup;
    eng::Ref<ShakeOnCue> scFeeShake;  // on the fee's label

    static constexpr int kLackOfCoins = 1;

    void awake() override;
    bool wantsUpdate() const override { return false; }

    // Bound to the cancel popup's confirm button.
    void OnClick_Cancel();
    bool Refused() const;
};
