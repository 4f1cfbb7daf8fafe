#include "app/settings/SettingsSetup.h"

#include <string>

#include "game/core/Loading.h"
#include "game/settings/G_Settings.h"

void SettingsSetup::Start(std::shared_ptr<SettingsStore> store, bool korean, bool languageGiven,
                          std::ostream& err) {
    std::string warning;
    const SettingsFile::Values values = store->load(warning);
    if (!warning.empty()) err << "potion-shop: " << warning << '\n';

    G_Settings* settings = G_Settings::Instance();
    settings->bSound = values.sound;
    const bool inKorean = languageGiven ? korean : values.korean.value_or(korean);
    settings->eLanguage = inKorean ? G_Defines::LANGUAGE::KOREAN : G_Defines::LANGUAGE::ENGLISH;
    settings->onChanged = [store, &err] {
        const G_Settings* s = G_Settings::Instance();
        std::string why;
        if (!store->keep(s->bSound, s->eLanguage == G_Defines::LANGUAGE::KOREAN, why))
            err << "potion-shop: settings not kept: " << why << '\n';
    };
}

void SettingsSetup::Apply() {
    // Start-up selects English by rule; the player's language is applied right after it, before the
    // game root wakes, so every behaviour sets itself up in it. A scene without Loading keeps the
    // value applied here.
    G_Settings::Instance()->Apply();
    Loading::onSavesLoaded = [] { G_Settings::Instance()->Apply(); };
}

void SettingsSetup::Stop() {
    Loading::onSavesLoaded = nullptr;
    G_Settings::Instance()->onChanged = nullptr;
}
