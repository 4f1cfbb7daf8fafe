// The quest canvas's automation hooks for the headless runner: the named targets of the letter and
// the cancel popup, and the state dump's "quest" section. Registered when the game root wakes,
// removed with the scene.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class QuestMgr;

class QuestTargets : public eng::ComponentOf<QuestTargets> {
  public:
    eng::Ref<QuestMgr> scQuestMgr;
    eng::Ref<eng::Object> goLetter;       // the arrived letter's tap target
    eng::Ref<eng::Object> goLetterText;   // the typed line on the open letter
    eng::Ref<eng::Object> goQuestCancel;  // the cancel control on the requested potion
    eng::Ref<eng::Object> goCancelOk;     // the cancel popup's confirm button
    eng::Ref<eng::Object> goCancelClose;  // the cancel popup's close button

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    static constexpr const char* kNames[] = {"letter", "letter_text", "quest_cancel", "cancel_ok",
                                             "cancel_close"};
    static constexpr const char* kSection = "quest";
};
