// Parsing of the potion-shop command line. Every value is checked here, so a wrong one ends the
// program with a clear message (exit 2) before anything starts.
#pragma once
#include <string>
#include <vector>

#include "app/startup/Options.h"

class CommandLine {
  public:
    struct Result {
        Options options;
        std::string error;  // empty when the command line is good
        bool ok() const { return error.empty(); }
    };

    // `args` without the program name. `defaultAssets` is used when --assets is not given.
    static Result parse(const std::vector<std::string>& args, const std::string& defaultAssets);

    // The assets folder when --assets is not given: $POTION_ASSETS, else an installed game's own
    // (InstallLayout), else the source tree's assets/.
    static std::string defaultAssetsDir();

    // The option list; `windowSaves` and `headlessSaves` name the folders the saves go to without
    // --save-dir, as this binary resolves them (empty: described in general).
    static std::string usage(const std::string& windowSaves = "", const std::string& headlessSaves = "");

    // Largest --frames value: about 190 days of play at 60 frames per second.
    static constexpr int64_t kMaxFrames = 1'000'000'000;
    // Largest --ad-watch-seconds value: an hour.
    static constexpr int64_t kMaxAdWatchSeconds = 3600;
    // Largest --ad-load-ms value: ten minutes.
    static constexpr int64_t kMaxAdLoadMs = 600'000;
    // Largest --ad-fail-loads value; anything near it is as good as offline.
    static constexpr int64_t kMaxAdFailLoads = 1'000'000'000;
};
