// The quest's sounds, heard as the player sees the quest move on: a chime when a letter arrives,
// a fanfare when the reward labels rise over the burst request. It only listens to the quest
// manager's state; no rule of the game waits for a sound.
#pragma once
#include <cstdint>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class QuestMgr;

class QuestSounds : public eng::ComponentOf<QuestSounds> {
  public:
    static constexpr const char* kLetterClip = "Sound/letter";
    static constexpr const char* kRewardClip = "Sound/quest_complete";

    eng::Ref<QuestMgr> scQuestMgr;
    eng::Ref<eng::Object> goRewardCoin;
    eng::Ref<eng::AudioSource> Audio_Letter;
    eng::Ref<eng::AudioSource> Audio_Reward;

    void awake() override;
    void update() override;

  private:
    // A restored quest never starts in SEND_MAIL, so the first frame never chimes by mistake.
    int32_t nLastState = -1;
    bool bRewardShown = false;
};
