/*
 * Answers a cancel press that the coins cannot pay for with a shake and a message, judging by the
 * state it finds.
 */
#include "game/presentation/CancelFeeRefusal.h"

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/pages/Popup_Msg.h"
#include "game/presentation/ShakeOnCue.h"
#include "game/quests/QuestMgr.h"

void CancelFeeRefusal::awake() {
    eng::Wiring::check(*this, "CancelFeeRefusal",
                       {ENG_WIRE(scQuest), ENG_WIRE(scMsgPopup), ENG_WIRE(scFeeShake)});
}

bool CancelFeeRefusal::Refused() const {
    const QuestMgr* quest = scQuest.get();
    const eng::Object* popup = quest ? quest->goCancelPopup.get() : nullptr;
    // The popup must still be open: after a paid cancel the coins left may also be below the fee,
    // which alone would look like a refusal.
    return popup && popup->activeInHierarchy() && G_CommonData::Instance()->nCoin < quest->nRewardCoin;
}

void CancelFeeRefusal::OnClick_Cancel() {
    if (!Refused()) return;
    if (ShakeOnCue* shake = scFeeShake.get()) shake->Start();
    if (Popup_Msg* popup = scMsgPopup.get()) popup->SetMessage(kLackOfCoins);
}
