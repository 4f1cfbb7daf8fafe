// The witch speaks when a letter arrives: as the letter's object shows, the speech bubble pops open
// at the witch with a line in the current language, and shuts again after kSpeakMs of game time or
// as soon as the letter is gone (opened). Only a picture: no rule of the game waits for it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/core/G_Defines.h"
#include "game/quests/SpeakBubbleMgr.h"

class LetterSpeech : public eng::ComponentOf<LetterSpeech> {
  public:
    eng::Ref<SpeakBubbleMgr> scBubble;
    eng::Ref<eng::Object> goLetter;
    eng::Vec3 vPos{};  // where the bubble opens, world
    float fScale = 0.5f;
    int32_t nFontSize = 56;
    // By language value: KOREAN 0, ENGLISH 1.
    std::array<std::string, static_cast<size_t>(G_Defines::LANGUAGE::MAX)> strLine{"어머, 편지가 왔네!",
                                                                                   "Oh, a letter!"};

    void awake() override;
    void update() override;

    static constexpr int64_t kSpeakMs = 2500;

  private:
    bool bLetterShown = false;
    bool bSpeaking = false;
    int64_t nTimeCtr = 0;
};
