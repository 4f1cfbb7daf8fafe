#include "app/settings/SettingsSetup.h"

#include <string>

#include "app/settings/SettingsFile.h"
#include "game/core/Loading.h"
#include "game/settings/G_Settings.h"

void SettingsSetup::Start(const Options& options, std::ostream& err) {
    const std::string path = SettingsFile::PathFor(options.saveDir);
    std::string warning;
    const SettingsFile::Values values = SettingsFile::Load(path, warning);
    if (!warning.empty()) err << "potion-shop: " << warning << '\n';

    G_Settings* settings = G_Settings::Instance();
    settings->bSound = values.sound;
    const bool korean = options.languageGiven ? options.language == Options::Language::Korean
                                              : values.korean.value_or(options.language == Options::Language::Korean);
    settings->eLanguage = korean ? G_Defines::LANGUAGE::KOREAN : G_Defines::LANGUAGE::ENGLISH;
    settings->onChanged = [path, &err] {
        const G_Settings* s = G_Settings::Instance();
        std::string why;
        if (!SettingsFile::Save(path, s->bSound, s->eLanguage == G_Defines::LANGUAGE::KOREAN, why))
            err << "potion-shop: settings not kept: " << why << '\n';
    };
    // Start-up selects English by rule; the player's language is applied right after it, before the
    // game root wakes, so every behaviour sets itself up in it. A scene without Loading keeps the
    // value applied here.
    settings->Apply();
    Loading::onSavesLoaded = [] { G_Settings::Instance()->Apply(); };
}

void SettingsSetup::Stop() {
    Loading::onSavesLoaded = nullptr;
    G_Settings::Instance()->onChanged = nullptr;
}
