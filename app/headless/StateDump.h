// The state JSON of a headless run: one object with the saved fields of G_CommonData (and
// eLanguage, nElipsedTime, bADReward), `frame` and `time_ms` (frames and whole milliseconds of game
// time run), `scene` (the active build index), the sections the scene code registered with
// eng::StateSections (slots, message, quest, ...; a provider that returns nothing is left out), and
// `log` (the lines the game logged, in order).
#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}
namespace headless {
class HeadlessPlatform;
}

class StateDump {
  public:
    static nlohmann::ordered_json build(const eng::Engine& engine,
                                        const headless::HeadlessPlatform& platform);
    // For a backend with a real clock (the browser page): frames run and whole milliseconds of game time.
    static nlohmann::ordered_json build(const eng::Engine& engine, int64_t frames, int64_t timeMs);
    // The same with "sounds": the sound requests that reached the backend, by clip.
    static nlohmann::ordered_json build(const eng::Engine& engine, int64_t frames, int64_t timeMs,
                                        const std::map<std::string, int>& soundPlays);

    // Writes `state` to `path` (pretty, two-space indent) or, for "-", to `stdoutStream` as one line
    // so several dumps of one run stay one per line. False with a message when the file cannot be written.
    static bool write(const nlohmann::ordered_json& state, const std::string& path,
                      std::ostream& stdoutStream, std::string& error);
};
