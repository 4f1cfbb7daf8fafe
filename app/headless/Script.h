// The headless runner's input script: one command a line, '#' starts a comment, blank lines are
// ignored. The whole text is parsed before the run starts, so a syntax error stops the program
// before any frame runs. Named targets are only looked up when their line runs, because the scene
// may build them later.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/headless/CommonDataFields.h"
#include "engine/Math.h"
#include "engine/Platform.h"

struct ScriptTarget {
    bool named = false;
    std::string name;   // without the '@'
    eng::Vec2 world{};  // X,Y in world units
    std::string text;   // as written, for messages
};

struct ScriptCommand {
    // Input: one event of the input's vocabulary (InputWords): down, move, up, key back, pause,
    // resume, quit.
    enum class Op { Frames, Wait, Tap, Drag, Input, Set, Dump };
    Op op = Op::Frames;
    int line = 0;
    int64_t count = 0;                 // frames N, wait MS
    eng::InputEvent input;             // input: the event (a pointer's point comes from `a`)
    ScriptTarget a;                    // tap and pointer target; drag start
    ScriptTarget b;                    // drag end
    CommonDataFields::FieldRef field;  // set
    int64_t value = 0;                 // set
    std::string path;                  // dump
};

class Script {
  public:
    struct Result {
        std::vector<ScriptCommand> commands;
        std::string error;  // "script:LINE: what is wrong"; empty when the text is good
        bool ok() const { return error.empty(); }
    };

    static Result parse(const std::string& text);
    // A command as its script line (its targets as written), for messages.
    static std::string Spell(const ScriptCommand& command);

    // Largest count of `frames` and `wait` (ms): far beyond any useful run, small enough to add up.
    static constexpr int64_t kMaxCount = 1'000'000'000;
};
