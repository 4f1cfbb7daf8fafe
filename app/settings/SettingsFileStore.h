// The player's settings kept in the settings file beside a save folder (SettingsFile).
#pragma once
#include <string>

#include "app/settings/SettingsFile.h"
#include "app/settings/SettingsStore.h"

class SettingsFileStore : public SettingsStore {
  public:
    // `saveDir` empty: the game's own "./SaveData".
    explicit SettingsFileStore(const std::string& saveDir) : path_(SettingsFile::PathFor(saveDir)) {}

    SettingsFile::Values load(std::string& warning) override { return SettingsFile::Load(path_, warning); }
    bool keep(bool sound, bool korean, std::string& why) override {
        return SettingsFile::Save(path_, sound, korean, why);
    }

  private:
    std::string path_;
};
