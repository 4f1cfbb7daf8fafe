// Where the player's settings are kept between runs: the settings file beside the save folder
// (SettingsFileStore, for the window and headless runs) or the browser page's own store.
#pragma once
#include <string>

#include "app/settings/SettingsFile.h"

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The kept values: the defaults when nothing is kept, and when what is kept is damaged (then
    // with a `warning`).
    virtual SettingsFile::Values load(std::string& warning) = 0;
    // Keeps the player's settings; false with `why` when they could not be kept.
    virtual bool keep(bool sound, bool korean, std::string& why) = 0;
};
