// The desktop build: a window over the real game. The player closes the window to quit; the engine
// then destroys the scene, so the game saves as it does when its screen goes away.
#include "app/DesktopMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AdvertSetup.h"
#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/Loading.h"
#include "game/scenes/GameScenes.h"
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
    sdlbackend::SdlPlatform platform(config);
    if (!platform.ok()) {
        std::fprintf(stderr, "potion-shop: %s (try --headless)\n", platform.error().c_str());
        return 1;
    }

    eng::Engine engine(platform);
    // A player gets a new game of chance each time; --seed makes a session repeatable.
    const auto clockSeed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().setSeed(options.seedGiven ? options.seed : clockSeed);
    AdvertSetup::ApplyStandIn(options, engine.ads());

    // Start-up selects English by rule; --language is applied right after it.
    const G_Defines::LANGUAGE language =
        options.language == Options::Language::Korean ? G_Defines::LANGUAGE::KOREAN : G_Defines::LANGUAGE::ENGLISH;
    G_CommonData::Instance()->eLanguage = language;
    Loading::onSavesLoaded = [language] { G_CommonData::Instance()->eLanguage = language; };

    RegisterGameScenes(engine);
    engine.loadScene(0);
    while (engine.runFrame()) {
    }
    Loading::onSavesLoaded = nullptr;
    return 0;
}
