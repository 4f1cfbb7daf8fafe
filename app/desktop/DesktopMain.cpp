// The desktop build: a window over the real game. The player closes the window to quit; the engine
// then destroys the scene, so the game saves as it does when its screen goes away.
//
// Every session is recorded from its start (unless --no-record) into the sessions folder beside the
// save folder (SessionFolder; the --record file instead when given): the settings popup's "Save a
// recording" copies the session so far to a file beside the save folder (RecordingPlace), the one
// before it too while this one is young, and the popup says where.
#include "app/desktop/DesktopMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/headless/StateDump.h"
#include "app/recording/SessionFile.h"
#include "app/startup/GameStart.h"
#include "engine/Engine.h"
#include "engine/SessionSaveHook.h"
#include "game/scenes/GameScenes.h"
#include "platform/sdl/SdlPlatform.h"

int RunDesktop(const Options& options) {
    GameStart game(options, std::cerr);
    if (const int status = game.prepareFolders(); status != GameStart::kOk) return status;

    sdlbackend::SdlPlatformConfig config;
    config.assetsDir = options.assetsDir;
    config.saveDir = options.saveDir.empty() ? "." : options.saveDir;
    config.screenshotPath = options.screenshotPath;
    const char* report = std::getenv("POTION_REPORT_FIRST_FRAME");
    config.reportFirstFrame = report && std::string(report) == "1";
    config.renderer = options.renderer == Options::Renderer::Accelerated
                          ? sdlbackend::RendererChoice::Accelerated
                      : options.renderer == Options::Renderer::Software ? sdlbackend::RendererChoice::Software
                                                                        : sdlbackend::RendererChoice::Auto;
    config.frameTimesPath = options.frameTimesPath;
    config.fullRedraw = options.fullRedraw;
    sdlbackend::SdlPlatform platform(config);
    if (!platform.ok()) {
        std::fprintf(stderr, "potion-shop: %s (try --headless)\n", platform.error().c_str());
        return 1;
    }

    // A player gets a new game of chance each time; --seed makes a session repeatable.
    const auto clockSeed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const uint32_t seed = options.seedGiven ? options.seed : clockSeed;
    // The player's settings (sound, language; --language over them) before a recording's header
    // takes them.
    game.startSettings();
    std::string why;
    std::unique_ptr<SessionFile> recording;
    if (!options.noRecord) {
        recording = game.record(platform, seed, why, GameStart::Keep::SessionsFolder);
        if (!recording) {
            std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
            return 2;
        }
    }
    const std::unique_ptr<eng::Engine> made = game.makeEngine(platform, seed, recording.get());
    eng::Engine& engine = *made;
    if (recording)
        eng::SessionSaveHook::set(
            [&] { return recording->saveForPlayer(options.saveDir, platform.wallClockNow(), stderr); });

    platform.setHiddenPictures([&engine](eng::DrawList& out) { engine.buildHiddenDrawList(out); });
    GameStart::loadFirstScene(engine, RegisterGameScenes);
    while (engine.runFrame())
        if (recording) recording->flushNow();
    eng::SessionSaveHook::set(nullptr);
    GameStart::Stop();
    int status = 0;
    if (recording && !recording->close(why)) {
        std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
        // Only a file the player asked for fails the run; the sessions folder's is said and kept.
        if (!options.recordPath.empty()) status = 1;
    }
    if (!options.recordPath.empty()) {
        // The state the window left, for a replay's to be compared with.
        const RecordingWriter& w = recording->recorder().writer();
        const auto state = [&] {
            return StateDump::build(engine, w.frames(), w.gameMs(), recording->recorder().soundPlayCounts());
        };
        if (!options.dumpStatePath.empty() &&
            !StateDump::write(state(), options.dumpStatePath, std::cout, why)) {
            std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
            status = 1;
        }
    }
    return status;
}
