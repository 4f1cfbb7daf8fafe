// Where the player's "Save a recording" puts a session: a file named by the local time it was saved
// (potion-shop-2026-12-24-191317.rec, as the browser page names its download) in a folder beside
// the save folder, never in it (the save folder holds the 19 save files and nothing else): for
// ".../SaveData" it is ".../SaveData.recordings". A second save in the same second gets "-2" and
// so on, so none is written over.
#pragma once
#include <string>

#include "engine/DateTime.h"

class RecordingPlace {
  public:
    // The recordings folder of a save folder (empty: the game's own "./SaveData").
    static std::string FolderFor(const std::string& saveDir);
    // The folder beside a save folder with `suffix` added to its name.
    static std::string Beside(const std::string& saveDir, const char* suffix);
    // potion-shop-YYYY-MM-DD-HHMMSS.rec for the local time `at`.
    static std::string FileName(eng::DateTime at);
    // FOLDER/NAME, or FOLDER/STEM-2.rec, -3 ... where that is taken.
    static std::string FreePath(const std::string& folder, const std::string& name);
    // The path as the player reads it: absolute, with the home folder `home` (when given) as "~".
    static std::string ForDisplay(const std::string& path, const char* home);
};
