/*
 * Pairs the header's names with the wired objects by position, and gives the state dump a callback
 * that asks the popup for its JSON each time it runs.
 */
#include "game/automation/SettingsTargets.h"

#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "engine/Wiring.h"
#include "game/settings/Popup_Settings.h"

void SettingsTargets::awake() {
    eng::Wiring::check(*this, "SettingsTargets",
                       {ENG_WIRE(scPopup), ENG_WIRE(goButton), ENG_WIRE(goSound), ENG_WIRE(goLanguage),
                        ENG_WIRE(goNewGame), ENG_WIRE(goConfirm), ENG_WIRE(goClose), ENG_WIRE(goRecording)});
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    // Same order and length as kNames, which bounds the loop: index 1 ties "settings_sound" to
    // goSound.
    const eng::Ref<eng::Object>* objects[] = {&goButton,  &goSound, &goLanguage, &goNewGame,
                                              &goConfirm, &goClose, &goRecording};
    for (size_t i = 0; i < std::size(kNames); ++i) targets.add(kNames[i], *objects[i]);
    // Captures a copy of the handle, not this; a null popup yields empty text.
    eng::StateSections::add("settings", [popup = scPopup] {
        const Popup_Settings* p = popup.get();
        return p ? p->StateJson() : std::string();
    });
}

void SettingsTargets::onDestroy() {
    eng::TargetRegistry& targets = eng::TargetRegistry::current();
    for (const char* name : kNames) targets.remove(name);
    eng::StateSections::remove("settings");
}
