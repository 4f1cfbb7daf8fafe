/*
 * Polls two conditions each frame and plays a sound on the frame one becomes true; it must turn
 * false before it can sound again.
 */
#include "game/presentation/QuestSounds.h"

#include "engine/Wiring.h"
#include "game/quests/QuestMgr.h"

void QuestSounds::awake() {
    eng::Wiring::check(
        *this, "QuestSounds",
        {ENG_WIRE(scQuestMgr), ENG_WIRE(goRewardCoin), ENG_WIRE(Audio_Letter), ENG_WIRE(Audio_Reward)});
}

void QuestSounds::update() {
    const QuestMgr* quest = scQuestMgr.get();
    if (!quest) return;
    const int32_t state = quest->GetState();
    if (state == QuestMgr::SEND_MAIL && nLastState != QuestMgr::SEND_MAIL)
        if (eng::AudioSource* a = Audio_Letter.get()) a->play();
    nLastState = state;
    const eng::Object* reward = goRewardCoin.get();
    // Checked through the parents too, so a reward under a hidden parent does not count as shown.
    const bool shown = reward && reward->activeInHierarchy();
    if (shown && !bRewardShown)
        if (eng::AudioSource* a = Audio_Reward.get()) a->play();
    bRewardShown = shown;
}
