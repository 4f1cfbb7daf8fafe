/*
 * Collects one run's state into a single JSON object and prints it to a file or a stream. The
 * `build` overloads are layered: the platform one passes its counters to the one with sounds,
 * which has the shortest one fill the object and then appends "sounds". The object is an ordered
 * one, so keys appear in the order they are first assigned here, with the saved fields at the
 * front. `write` is separate and takes the finished object.
 */
#include "app/headless/StateDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/headless/CommonDataFields.h"
#include "engine/EchoText.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "game/core/G_CommonData.h"
#include "platform/headless/HeadlessPlatform.h"

nlohmann::ordered_json StateDump::build(const eng::Engine& engine,
                                        const headless::HeadlessPlatform& platform) {
    return build(engine, platform.frames(), platform.milliseconds(), platform.soundPlayCounts());
}

nlohmann::ordered_json StateDump::build(const eng::Engine& engine, int64_t frames, int64_t timeMs,
                                        const std::map<std::string, int>& soundPlays) {
    nlohmann::ordered_json state = build(engine, frames, timeMs);
    // What reached the sound backend, by clip: sound switched off must leave it untouched.
    nlohmann::ordered_json sounds = nlohmann::ordered_json::object();
    // The map is sorted, so clips come out in name order whatever order they were played in; with
    // no sounds the key still appears, as {}.
    for (const auto& [clip, count] : soundPlays) sounds[clip] = count;
    state["sounds"] = std::move(sounds);
    return state;
}

nlohmann::ordered_json StateDump::build(const eng::Engine& engine, int64_t frames, int64_t timeMs) {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    CommonDataFields::dump(*G_CommonData::Instance(), state);
    state["frame"] = frames;
    state["time_ms"] = timeMs;
    state["scene"] = engine.activeScene();
    for (const auto& [name, provider] : eng::StateSections::all()) {
        const std::string text = provider();
        if (text.empty()) continue;
        // The last argument turns exceptions off: bad text comes back as a discarded value, which
        // is tested next.
        nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, nullptr, false);
        // A provider's fault must show in the dump, not pass as a plausible value.
        if (value.is_discarded())
            value = {{"error", "the section provider returned invalid JSON"}, {"text", text}};
        // Sections share the object with the fixed keys: one named "scene" would replace the value
        // set above, and one named "log" would be replaced below.
        state[name] = std::move(value);
    }
    state["log"] = engine.logLines();
    return state;
}

bool StateDump::write(const nlohmann::ordered_json& state, const std::string& path,
                      std::ostream& stdoutStream, std::string& error) {
    // Invalid UTF-8 in a logged line is replaced instead of throwing halfway through the output.
    constexpr auto kHandler = nlohmann::ordered_json::error_handler_t::replace;
    if (path == "-") {
        // Indent -1 selects the compact form, and line breaks inside strings are escaped, so one
        // dump stays on one line.
        stdoutStream << state.dump(-1, ' ', false, kHandler) << '\n';
        stdoutStream.flush();
        if (!stdoutStream) {
            error = "cannot write the state to standard output";
            return false;
        }
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write '" + eng::EchoText(path) + "': " + std::strerror(errno);
        return false;
    }
    out << state.dump(2, ' ', false, kHandler) << '\n';
    // Closing pushes out what is still buffered, so a full disk may only show in the stream's
    // state after this; the test has to follow it.
    out.close();
    if (!out) {
        error = "cannot write '" + eng::EchoText(path) + "'";
        return false;
    }
    return true;
}
