#include "game/settings/G_Settings.h"

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/LanguageFollower.h"
#include "game/settings/SettingsText.h"

G_Settings* G_Settings::me = nullptr;

G_Settings* G_Settings::Instance() {
    if (!me) me = new G_Settings();
    return me;
}

void G_Settings::ResetInstanceForTests() {
    delete me;
    me = nullptr;
}

void G_Settings::Apply() const {
    G_CommonData::Instance()->eLanguage = eLanguage;
    if (!eng::Engine::hasCurrent()) return;
    eng::Engine& engine = eng::Engine::current();
    engine.setSoundMuted(!bSound);
    SettingsText::ApplyAdvertTexts(eLanguage, engine.ads().texts());
}

void G_Settings::SetSound(bool _bOn) {
    bSound = _bOn;
    Apply();
    Changed();
}

void G_Settings::SetLanguage(G_Defines::LANGUAGE _eLanguage) {
    eLanguage = _eLanguage;
    Apply();
    if (eng::Engine::hasCurrent()) LanguageFollower::TellAll(eng::Engine::current());
    Changed();
}

bool G_Settings::StartOverIfAsked() {
    if (!bNewGamePending) return false;
    bNewGamePending = false;
    G_CommonData::Instance()->StartOver();
    // The first-start values are saved as the only pass, all or nothing (a copy kept elsewhere, the
    // browser's stored folder, takes them with its next store). A pass left behind would come back
    // at the next start: say so where the player's report shows.
    if (!G_SaveCtr::Instance()->SaveNewGame() && eng::Engine::hasCurrent())
        eng::Engine::current().log("New game: the old save files could not all be removed");
    return true;
}

void G_Settings::Changed() const {
    if (onChanged) onChanged();
}
