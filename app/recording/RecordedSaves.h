// The save files a recording carries: read from the save folder and its two sibling folders (the
// ones a load may fall back to) before the game loads them, and put back in place for a replay, so
// the replayed game loads exactly what the played one loaded, damaged files included.
#pragma once
#include <string>
#include <vector>

#include "app/recording/Recording.h"

class RecordedSaves {
  public:
    // Whether a replay may restore saves into `saveDir`: the folder and what lies beside it (its
    // .saving and .previous siblings, its .settings file) are missing or are the user's own, and
    // none is a link. False with `why` naming the one that is not.
    static bool CheckSafe(const std::string& saveDir, std::string& why);
    // The game's save files in `saveDir` and its siblings, as they are now (missing ones left out).
    static std::vector<RecordedSaveFile> Snapshot(const std::string& saveDir);
    // Makes `saveDir` and its siblings hold exactly `files` among the game's file names (files of
    // other names are left alone). Never follows a link: the folders are opened without following
    // one, files are removed and created in them. False with `error` when a folder or file cannot
    // be written.
    static bool Restore(const std::string& saveDir, const std::vector<RecordedSaveFile>& files,
                        std::string& error);
};
