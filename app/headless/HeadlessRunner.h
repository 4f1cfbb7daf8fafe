// The headless run: the real game on the headless backend, driven by a script.
//
// Order of a run: the script is parsed whole (a syntax error exits 2 before anything starts); the
// save folder is prepared; the engine is made on a HeadlessPlatform, the random generator seeded, the
// runner's target registry installed and scene 0 loaded; then the script's commands run frames and
// queue input; at the end the screenshot and the state dump are written. The engine lives until the
// runner goes, so tests can inspect it after run().
//
// Frames: --frames N makes the run last N frames. A script that ends earlier leaves the remaining
// frames to run without input; one that needs more is cut at frame N. Without --frames a script runs
// to its end; without a script the run lasts 600 frames. `quit` ends the run at once.
//
// The game's singletons (G_CommonData, G_SaveCtr) are process-wide, as in the app: one run per
// process. Tests that run several in one process reset them in between, as does the random
// player's quit-and-restart.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/Script.h"
#include "app/recording/Recording.h"
#include "app/startup/Options.h"
#include "engine/TargetRegistry.h"

namespace eng {
class Engine;
}
namespace headless {
class HeadlessPlatform;
}

class HeadlessRunner {
  public:
    using SceneSetup = std::function<void(eng::Engine&)>;

    static constexpr int kExitOk = 0;
    static constexpr int kExitOutputFailed = 1;  // a dump or screenshot could not be written
    static constexpr int kExitUsage = 2;         // bad option value or script error
    static constexpr int kExitInvariant = 3;     // --monkey: a rule of the game broke
    static constexpr int64_t kDefaultFrames = 600;

    // `scenes` registers the scenes (RegisterGameScenes for the game); `out` takes dumps to "-",
    // `err` the messages.
    HeadlessRunner(Options options, SceneSetup scenes, std::ostream& out, std::ostream& err);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs with the script file of the options (if any); returns the exit status.
    int run();
    // Runs with a script given as text (the options' script path is ignored).
    int runScript(const std::string& scriptText);

    // Available after a run started (null before).
    headless::HeadlessPlatform* platform() { return platform_.get(); }
    eng::Engine* engine() { return engine_.get(); }
    eng::TargetRegistry& targets() { return targets_; }
    nlohmann::ordered_json state() const;

  private:
    int runParsed(const std::vector<ScriptCommand>& commands, bool hasScript);
    // --monkey: the random player instead of a script (HeadlessMonkey.cpp).
    int runMonkey(uint32_t seed);
    // --replay: a recorded session, frame by frame with its own milliseconds.
    int runReplay();
    // Quits as a player would and starts the game again on the same save folder, as a new process.
    int restartGame();
    int start();
    int execute(const std::vector<ScriptCommand>& commands);
    int executeOne(const ScriptCommand& cmd);
    int finish();
    // Runs one frame unless the run is over (frame limit reached or quit); false when it is over.
    bool frame();
    // A target's screen point now; false (message written) when a named target is not available.
    bool resolve(const ScriptTarget& target, int line, eng::Vec2& screen);
    int fail(int line, const std::string& what, int status);

    Options options_;
    SceneSetup scenes_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<eng::Engine> engine_;
    eng::TargetRegistry targets_;
    std::optional<int64_t> frameLimit_;  // frames left for the current start of the game
    int64_t framesBefore_ = 0;           // frames run by earlier starts (restarts of --monkey)
    bool over_ = false;
    const Recording* replay_ = nullptr;  // during runReplay: its saves and settings apply at start
};
