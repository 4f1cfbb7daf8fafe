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

struct ScriptTarget {
    bool named = false;
    std::string name;   // without the '@'
    eng::Vec2 world{};  // X,Y in world units
    std::string text;   // as written, for messages
};

struct ScriptCommand {
    enum class Op { Frames, Wait, Tap, Drag, Down, Move, Up, KeyBack, Pause, Resume, Set, Dump, Quit };
    Op op = Op::Frames;
    int line = 0;
    int64_t count = 0;  // frames N, wait MS
    ScriptTarget a;     // tap/down/move/up target; drag start
    ScriptTarget b;     // drag end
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

    // Largest count of `frames` and `wait` (ms): far beyond any useful run, small enough to add up.
    static constexpr int64_t kMaxCount = 1'000'000'000;
};
