// The random player of `--monkey SEED`: a restless player's moves, drawn from its own generator
// (seeded with SEED, apart from the game's), so the same seed and options replay the same run.
//
// A move is a few script commands (taps and drags on named targets or random points, raw pointer
// events, the back key, pause and resume, waits) or a quit-and-restart on the same save folder. Named
// targets are only chosen while they are available, so every command runs.
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/headless/Script.h"

class MonkeyPlayer {
  public:
    struct Move {
        std::vector<ScriptCommand> commands;  // empty for a restart
        bool restart = false;
        std::string text;  // as script lines ("tap @brew"; "restart"), for messages
    };
    using Available = std::function<bool(const std::string& name)>;

    explicit MonkeyPlayer(uint32_t seed);

    Move next(const Available& available);

    // The names the moves choose from, in the order the game registers them.
    static const std::vector<std::string>& TargetNames();

  private:
    ScriptTarget pickTarget(const Available& available, bool preferSlots);
    ScriptTarget randomPoint();
    int pick(int n);

    std::mt19937 random_;
};
