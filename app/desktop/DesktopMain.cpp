// The desktop build: a window over the real game. The player closes the window to quit; the engine
// then destroys the scene, so the game saves as it does when its screen goes away.
//
// Every session is recorded from its start, in memory (and to the --record file when given): the
// settings popup's "Save a recording" writes the session so far to a file beside the save folder
// (RecordingPlace) and the popup says where.
#include "app/desktop/DesktopMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/startup/AdvertSetup.h"
#include "app/recording/SessionFile.h"
#include "app/settings/SettingsSetup.h"
#include "app/headless/StateDump.h"
#include "engine/Engine.h"
#include "engine/SessionSaveHook.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/Loading.h"
#include "game/scenes/GameScenes.h"
#include "game/settings/G_Settings.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// The save folder must exist and take files, or every save would be lost without a word.
bool usableSaveDir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "potion-shop: cannot use save folder '%s': %s\n", dir.c_str(),
                     ec ? ec.message().c_str() : "not a folder");
        return false;
    }
    const fs::path probe = fs::path(dir) / ".potion-shop-write-test";
    {
        std::ofstream f(probe, std::ios::binary);
        f << 'x';
        if (!f) {
            std::fprintf(stderr, "potion-shop: cannot write in save folder '%s'\n", dir.c_str());
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

}  // namespace

int RunDesktop(const Options& options) {
    if (options.assetsGiven && !std::filesystem::is_directory(options.assetsDir)) {
        std::fprintf(stderr, "potion-shop: assets folder '%s' not found\n", options.assetsDir.c_str());
        return 2;
    }
    if (!options.saveDir.empty() && !usableSaveDir(options.saveDir)) return 2;
    G_SaveCtr::SetSaveFolder(options.saveDir);
    if (std::string why; !AdvertSetup::ApplyIdentifiers(options, why)) {
        std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
        return 2;
    }

    sdlbackend::SdlPlatformConfig config;
    config.assetsDir = options.assetsDir;
    config.saveDir = options.saveDir.empty() ? "." : options.saveDir;
    config.screenshotPath = options.screenshotPath;
    const char* report = std::getenv("POTION_REPORT_FIRST_FRAME");
    config.reportFirstFrame = report && std::string(report) == "1";
    config.renderer = options.renderer == Options::Renderer::Accelerated ? sdlbackend::RendererChoice::Accelerated
                      : options.renderer == Options::Renderer::Software  ? sdlbackend::RendererChoice::Software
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
    // takes them; applied to the engine once it exists, and again right after start-up selects English.
    SettingsSetup::Start(options, std::cerr);
    std::string why;
    std::unique_ptr<SessionFile> recording = SessionFile::Open(options, seed, platform, why);
    if (!recording) {
        std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
        return 2;
    }
    eng::Engine engine(recording->recorder());
    engine.observeInput(&recording->recorder());
    engine.random().setSeed(seed);
    AdvertSetup::ApplyStandIn(options, engine.ads());
    G_Settings::Instance()->Apply();
    eng::SessionSaveHook::set(
        [&] { return recording->saveForPlayer(options.saveDir, platform.wallClockNow(), stderr); });

    platform.setHiddenPictures([&engine](eng::DrawList& out) { engine.buildHiddenDrawList(out); });
    RegisterGameScenes(engine);
    engine.loadScene(0);
    while (engine.runFrame()) recording->flushNow();
    eng::SessionSaveHook::set(nullptr);
    SettingsSetup::Stop();
    int status = 0;
    if (!recording->close(why)) {
        std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
        status = 1;
    }
    if (!options.recordPath.empty()) {
        // The state the window left, for a replay's to be compared with.
        const RecordingWriter& w = recording->recorder().writer();
        const auto state = [&] { return StateDump::build(engine, w.frames(), w.gameMs(),
                                                            recording->recorder().soundPlayCounts()); };
        if (!options.dumpStatePath.empty() && !StateDump::write(state(), options.dumpStatePath, std::cout, why)) {
            std::fprintf(stderr, "potion-shop: %s\n", why.c_str());
            status = 1;
        }
    }
    return status;
}
