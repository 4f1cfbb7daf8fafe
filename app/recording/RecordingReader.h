// Reads the text of a recording (RecordingWriter describes the format) and checks all of it before
// anything runs: the first line, the end line and its checksum (a cut or edited file is refused),
// every line's syntax and range, the save files' names (only the game's own, in its own folders)
// and the game version it names. A recording is replayed whole or not at all.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "app/recording/Recording.h"

class RecordingReader {
  public:
    struct Result {
        Recording recording;
        std::string error;  // what is wrong, with the line; empty when the recording is good
        bool ok() const { return error.empty(); }
    };

    // `runningVersion`: the version of this game; a recording of another is refused, as is one of
    // more than `maxFrames` frames (--max-frames). One pass over the text: the first line is checked
    // before anything else, the end line and its checksum before the lines between; besides the text
    // itself, what it keeps is the frames it spells out.
    static Result parse(std::string_view text, const std::string& runningVersion = POTION_SHOP_VERSION,
                        int64_t maxFrames = kMaxFrames);

    // What is wrong with the first line of `head` (the start of a file, its first line whole or the
    // file ends within it); empty when it is this format's. A reader of a file checks this before
    // reading on.
    static std::string FirstLineError(std::string_view head);

    // Real time (about 31 years) and a frame's delta (about 11 days) beyond these are not a session's.
    static constexpr int64_t kMaxMs = 1'000'000'000'000;
    static constexpr int64_t kMaxDeltaMs = 1'000'000'000;
    static constexpr int64_t kMaxFrames = 1'000'000'000;
    // No first line of a recording is longer.
    static constexpr size_t kMaxFirstLine = 64;
};
