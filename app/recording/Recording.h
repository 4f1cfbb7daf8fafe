// A played session as the platform delivered it: how it started (game version, seed, wall clock,
// language, stand-in advert settings, the save files as they lay before the game read them) and,
// frame by frame, the frame's time in whole milliseconds and the input that reached the game in it.
// It holds input and time only, never the game's state: replaying it through the same code gives
// the same state. RecordingWriter writes the text form, RecordingReader reads it back.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Platform.h"

// The game's version a recording names; a replay refuses another one.
#ifndef POTION_SHOP_VERSION
#define POTION_SHOP_VERSION "dev"
#endif

// One save file as it lay at the start. `folder` is "" for the save folder itself, or the suffix of
// one of its sibling folders (".saving", ".previous") that a load may fall back to.
struct RecordedSaveFile {
    std::string folder;
    std::string name;
    std::string bytes;
};

struct RecordingHeader {
    std::string version = POTION_SHOP_VERSION;
    uint32_t seed = 1;
    eng::DateTime wallClock;  // the wall clock at real time 0 of the session
    bool korean = false;
    bool sound = true;  // the player's sound setting at the start
    // The stand-in advertising SDK's settings, which the game's time runs through.
    int64_t adWatchMs = 5000;
    int64_t adLoadMs = 1500;
    bool adFill = true;
    int64_t adFailLoads = 0;
    std::vector<RecordedSaveFile> saves;
};

// A frame the text spells out; the frames between two of them repeat the earlier one's delta with
// no input and real time advancing by that delta.
struct RecordedFrame {
    int64_t frame = 0;                    // counted from 1
    int64_t deltaMs = 0;                  // the frame delta the engine got
    int64_t realtimeMs = 0;               // real time since start-up at this frame
    std::vector<eng::InputEvent> events;  // a pointer's at its world point (inWorld)
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;  // in frame order
    int64_t frameCount = 0;             // frames the session ran (when cut off: to its last checkpoint)
    std::vector<int64_t> checkpoints;   // the frames of its checkpoint lines before the last one
    bool cutOff = false;                // the file ended after a checkpoint, not with its end line
};
