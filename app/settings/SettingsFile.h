// The player's settings on the desktop: a small text file beside the save folder, never in it (the
// save folder holds the 19 save files and nothing else). For the save folder ".../SaveData" it is
// ".../SaveData.settings", lines of "key = value" ('#' starts a comment line):
//   sound = on | off
//   language = en | ko
// A missing file means the defaults. A damaged one (a bad line, an unknown key or value, not a
// file, too big) means the defaults too, with a warning; the game plays either way and the file is
// written afresh on the next change.
#pragma once
#include <optional>
#include <string>

class SettingsFile {
  public:
    struct Values {
        bool sound = true;
        std::optional<bool> korean;  // nothing: the file names no language
    };

    // The settings file of a save folder (empty: the game's own "./SaveData").
    static std::string PathFor(const std::string& saveDir);

    // False with `why` naming the line when the text is not a settings file.
    static bool Parse(const std::string& text, Values& out, std::string& why);
    static std::string Format(bool sound, bool korean);

    // The file's values. A missing file gives the defaults and no warning; a damaged one the
    // defaults and a warning naming the file and what is wrong.
    static Values Load(const std::string& path, std::string& warning);
    // Writes the file whole (a temporary file renamed over it); false with `why` when it failed.
    static bool Save(const std::string& path, bool sound, bool korean, std::string& why);

    static constexpr size_t kMaxBytes = 4096;
};
