// Reads the text of a recording (RecordingWriter describes the format) and checks all of it before
// anything runs: the first line, the end line and its checksum (a cut or edited file is refused),
// every line's syntax and range, the save files' names (only the game's own, in its own folders)
// and the game version it names. A recording is replayed whole or not at all.
#pragma once
#include <string>

#include "app/Recording.h"

class RecordingReader {
  public:
    struct Result {
        Recording recording;
        std::string error;  // what is wrong, with the line; empty when the recording is good
        bool ok() const { return error.empty(); }
    };

    // `runningVersion`: the version of this game; a recording of another is refused.
    static Result parse(const std::string& text, const std::string& runningVersion = POTION_SHOP_VERSION);

    // Real time (about 31 years) and a frame's delta (about 11 days) beyond these are not a session's.
    static constexpr int64_t kMaxMs = 1'000'000'000'000;
    static constexpr int64_t kMaxDeltaMs = 1'000'000'000;
    static constexpr int64_t kMaxFrames = 1'000'000'000;
};
