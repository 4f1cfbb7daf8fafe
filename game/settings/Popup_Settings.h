// The settings popup: sound on or off, English or Korean, and a new game asked twice. It shows over
// the scene and takes every press while open (its dim backdrop is part of goPopup).
//
// Language: the choice reaches every text in place (LanguageFollower), this popup's too; the scene
// and everything under way in it go on as they were, and the popup stays open.
// New game: the first tap asks, the first confirmation asks again, the second starts the game
// scene over (G_Settings::StartOverIfAsked). Closing the popup at any step changes nothing.
// Save a recording: asks the app, through eng::SessionSaveHook, to keep the session played so far,
// and says under the button where it went (or that it could not be kept) until the popup closes.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/SessionSaveHook.h"
#include "engine/TextLabel.h"
#include "game/core/G_Defines.h"
#include "game/core/LanguageFollower.h"

class Popup_Settings : public eng::ComponentOf<Popup_Settings>, public LanguageFollower {
  public:
    // Set in the scene.
    eng::Ref<eng::Object> goPopup;    // what shows while open (backdrop and panel)
    eng::Ref<eng::Object> goChoices;  // the three setting rows, hidden while a question is asked
    eng::Ref<eng::Object> goAsk;      // the question and its confirm button
    eng::Ref<eng::TextLabel> txTitle;
    eng::Ref<eng::TextLabel> txSoundName;
    eng::Ref<eng::TextLabel> txSound;
    eng::Ref<eng::TextLabel> txLanguageName;
    eng::Ref<eng::TextLabel> txLanguage;
    eng::Ref<eng::TextLabel> txNewGame;
    eng::Ref<eng::TextLabel> txAsk;
    eng::Ref<eng::TextLabel> txConfirm;
    eng::Ref<eng::TextLabel> txRecording;        // the save-a-recording button's caption
    eng::Ref<eng::TextLabel> txRecordingNotice;  // where the recording went, once saved
    eng::Ref<eng::TextLabel> txRecordHolds;      // beside the button: what a recording holds
    eng::Ref<eng::Image> ImgSound;               // the sound button's picture: green while on, grey while off
    int nGameScene = 0;                          // the build index of the game scene a new game starts

    static constexpr const char* kSoundOnSprite = "Images/ui/button_green";
    static constexpr const char* kSoundOffSprite = "Images/ui/button_gray";

    // 0 no question, 1 the first asked, 2 the second asked.
    int32_t nConfirmStep = 0;

    void awake() override;
    bool wantsUpdate() const override { return false; }
    void OnLanguageChanged() override { Refresh(); }

    void OnClick_Open();
    void OnClick_Close();
    void OnClick_Sound();
    void OnClick_Language();
    void OnClick_NewGame();
    void OnClick_Confirm();
    void OnClick_Recording();

    bool IsOpen() const;
    // The state dump's section: {"open","sound","language","confirm"}.
    std::string StateJson() const;

  private:
    void Refresh();
    std::string RecordingNotice(G_Defines::LANGUAGE _eLanguage) const;
    static void SetText(const eng::Ref<eng::TextLabel>& label, const std::string& text);

    // The answer to the last save of a recording while the popup is open; none when closed.
    bool bRecordingSaved = false;
    eng::SessionSaveResult cRecordingSave;
};
