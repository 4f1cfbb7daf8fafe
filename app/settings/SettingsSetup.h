// Puts the player's settings into effect for a run: read from their store (a damaged store: the
// defaults, with a warning on `err`), the language asked for over the stored one when it was given,
// applied once the engine exists and again after start-up has selected English, and kept in the
// store whenever the player changes them.
#pragma once
#include <memory>
#include <ostream>

#include "app/settings/SettingsStore.h"

class SettingsSetup {
  public:
    // Before the engine is made. `korean`: the language asked for; it wins over the stored one when
    // `languageGiven`, and otherwise holds only where the store names no language.
    static void Start(std::shared_ptr<SettingsStore> store, bool korean, bool languageGiven,
                      std::ostream& err);
    // Once the engine is current, before the first scene is loaded.
    static void Apply();
    // Drops the hooks Start and Apply installed (the run is over).
    static void Stop();
};
