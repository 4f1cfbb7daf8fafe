// The settings popup's texts and the stand-in advert's, in both languages, indexed by the language
// value first like the game's own tables (G_Text). Filled once, never changed.
#pragma once
#include <array>
#include <string>

#include "engine/AdService.h"
#include "game/core/G_Defines.h"

class SettingsText final {
  public:
    using ByLanguage = std::array<std::string, static_cast<size_t>(G_Defines::LANGUAGE::MAX)>;

    static const SettingsText* Instance();

    ByLanguage strTitle;
    ByLanguage strSound;
    ByLanguage strSoundOn;
    ByLanguage strSoundOff;
    ByLanguage strLanguage;
    ByLanguage strLanguageName;  // the language itself, in its own script
    ByLanguage strNewGame;
    ByLanguage strAskFirst;      // the new game's first question
    ByLanguage strAskSecond;     // and the second
    ByLanguage strConfirmFirst;  // the confirm button under each
    ByLanguage strConfirmSecond;
    ByLanguage strOpen;  // the settings button's caption
    // Saving the session played so far as a recording, and what the popup says after it.
    ByLanguage strRecording;
    ByLanguage strRecordingWritten;     // followed by the file's place
    ByLanguage strRecordingDownloaded;  // followed by the download's name
    ByLanguage strRecordingFailed;      // followed by the file's place, when one was tried
    ByLanguage strRecordingUnavailable;
    ByLanguage strRecordingContents;  // beside the button: what a recording holds

    // The stand-in advert's card and banner.
    ByLanguage strAdCountdownBefore;
    ByLanguage strAdCountdownAfter;
    ByLanguage strAdEarly;
    ByLanguage strAdEarned;
    ByLanguage strAdClose;
    ByLanguage strAdBanner;

    // The entry of `_eLanguage` (English for a value outside the table).
    static const std::string& Pick(const ByLanguage& table, G_Defines::LANGUAGE _eLanguage);
    static void ApplyAdvertTexts(G_Defines::LANGUAGE _eLanguage, eng::AdService::Texts& texts);

  private:
    SettingsText();
};
