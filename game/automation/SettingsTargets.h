// The settings popup's automation hooks: its named targets and the state dump's "settings" section,
// registered when it wakes and removed with it.
#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Popup_Settings;

class SettingsTargets : public eng::ComponentOf<SettingsTargets> {
  public:
    eng::Ref<Popup_Settings> scPopup;
    eng::Ref<eng::Object> goButton;
    eng::Ref<eng::Object> goSound;
    eng::Ref<eng::Object> goLanguage;
    eng::Ref<eng::Object> goNewGame;
    eng::Ref<eng::Object> goConfirm;
    eng::Ref<eng::Object> goClose;
    eng::Ref<eng::Object> goRecording;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    static constexpr const char* kNames[] = {"settings",          "settings_sound",   "settings_language",
                                             "settings_new_game", "settings_confirm", "settings_close",
                                             "settings_recording"};
};
