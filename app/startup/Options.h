// The potion-shop binary's options, as the command line gives them (see CommandLine).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Options {
    enum class Language { English, Korean };
    enum class Renderer { Auto, Accelerated, Software };

    bool help = false;
    bool headless = false;
    std::string scriptPath;         // empty: no script
    uint32_t seed = 1;              // the shared random generator's seed
    bool seedGiven = false;         // --seed on the command line (the window otherwise seeds from the clock)
    std::string saveDir;            // empty: the game's own save folder
    std::optional<int64_t> frames;  // stop after this many frames
    std::string dumpStatePath;      // empty: no dump; "-": standard output
    std::string screenshotPath;     // empty: no screenshot
    Language language = Language::English;
    bool languageGiven = false;  // --language on the command line: it wins over the settings file
    std::string assetsDir;       // the art, sounds and data the game loads
    bool assetsGiven = false;    // --assets on the command line (then it must exist)
    int adWatchSeconds = 5;      // how long the stand-in advert's countdown runs
    int64_t adLoadMs = 1500;     // how long the stand-in takes to load an advert
    bool adOffline = false;      // every stand-in load fails (banner too), as with no network
    int64_t adFailLoads = 0;     // the first N rewarded-advert loads fail
    std::string adSettingsPath;  // empty: no settings file; else "key = value" identifier lines
    // Identifiers given on the command line; they win over the settings file. Empty: not given.
    std::string adRewardedUnit;
    std::string adBannerUnit;
    std::string adTestDevice;
    std::optional<uint32_t> monkeySeed;  // --monkey: the random player's seed (instead of a script)
    std::string recordPath;              // window: write the played session here (empty: the sessions folder)
    bool noRecord = false;               // window: no recording at all
    std::string replayPath;              // headless: replay this recorded session (instead of a script)
    // The most frames a replay runs: 24 hours of play at 60 a second. A longer recording is refused.
    static constexpr int64_t kDefaultMaxReplayFrames = 5'184'000;
    int64_t maxFrames = kDefaultMaxReplayFrames;
    bool maxFramesGiven = false;
    Renderer renderer = Renderer::Auto;  // the window's renderer
    std::string frameTimesPath;          // empty: none; else the window's time per presented frame
    bool fullRedraw = false;             // the window draws and presents every frame whole
};
