// Puts the player's settings into effect for a run of the desktop or headless game: read from the
// settings file beside the save folder (a damaged file: the defaults, with a warning on `err`),
// --language over the file's language for this run, applied once the engine exists and again
// after start-up has selected English, and written back whenever the player changes them.
#pragma once
#include <ostream>

#include "app/startup/Options.h"

class SettingsSetup {
  public:
    // Call once the engine is current, before the first scene is loaded.
    static void Start(const Options& options, std::ostream& err);
    // Drops the hooks Start installed (the run is over).
    static void Stop();
};
