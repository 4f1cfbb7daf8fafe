// The player's settings as the browser page keeps them (platform/web/settings-store.js, through
// library_potion_shop.js): read once at start-up as bits, stored whenever the player changes them.
#pragma once
#include <string>

#include "app/settings/SettingsStore.h"

extern "C" void ps_page_settings_store(int sound, int korean);

class PageSettingsStore : public SettingsStore {
  public:
    // The bits of the page's load(): 1 sound on, 2 Korean, 4 the language was given by the page's
    // address (it wins for that visit).
    static constexpr int kSoundOn = 1;
    static constexpr int kKorean = 2;
    static constexpr int kLanguageGiven = 4;

    explicit PageSettingsStore(int bits) : bits_(bits) {}

    bool korean() const { return (bits_ & kKorean) != 0; }
    bool languageGiven() const { return (bits_ & kLanguageGiven) != 0; }

    // The page answers with its defaults when nothing readable is stored (and warns on its console).
    SettingsFile::Values load(std::string&) override {
        SettingsFile::Values values;
        values.sound = (bits_ & kSoundOn) != 0;
        values.korean = korean();
        return values;
    }
    bool keep(bool sound, bool korean, std::string&) override {
        ps_page_settings_store(sound ? 1 : 0, korean ? 1 : 0);
        return true;
    }

  private:
    int bits_;
};
