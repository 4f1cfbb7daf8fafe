/*
 * Turns the parsed options into a running game, one step per call, with the caller supplying the
 * backend. Folder checks report a refusal on `err_` and return kBadFolder, while record() hands
 * its failure back as text. Much of the result lives outside the object, in the save folder and
 * the shared settings. header() reads both back, so folders and settings must be in place before a
 * recording begins, and the engine is then built over that recording.
 */
#include "app/startup/GameStart.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/recording/RecordedSaves.h"
#include "app/settings/SettingsFileStore.h"
#include "app/settings/SettingsSetup.h"
#include "app/startup/AdvertSetup.h"
#include "engine/AdService.h"
#include "engine/EchoText.h"
#include "game/core/G_SaveCtr.h"
#include "game/settings/G_Settings.h"

// `err` is held by reference, so the stream must outlive this object.
GameStart::GameStart(Options options, std::ostream& err) : options_(std::move(options)), err_(err) {}

bool GameStart::usableSaveFolder() {
    if (options_.saveDir.empty()) return true;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(options_.saveDir);
    fs::create_directories(dir, ec);
    // This check decides, so a folder that already exists passes. A plain file at the path sets no
    // error code, hence the fallback text "not a folder".
    if (!fs::is_directory(dir, ec)) {
        err_ << "potion-shop: cannot use save folder '" << eng::EchoText(options_.saveDir)
             << "': " << (ec ? ec.message() : std::string("not a folder")) << '\n';
        return false;
    }
    // A folder the game cannot write to would lose every save silently: find out now.
    std::string why;
    if (!G_SaveCtr::CheckSaveFolder(options_.saveDir, why)) {
        err_ << "potion-shop: cannot use save folder '" << eng::EchoText(options_.saveDir) << "': " << why
             << '\n';
        return false;
    }
    return true;
}

int GameStart::prepareFolders(const RecordingHeader* replay) {
    if (options_.assetsGiven && !std::filesystem::is_directory(options_.assetsDir)) {
        err_ << "potion-shop: assets folder '" << eng::EchoText(options_.assetsDir) << "' not found\n";
        return kBadFolder;
    }
    // Comes before usableSaveFolder() so that a folder refused for a replay is neither created nor
    // tested for writing. Restore() follows once the folder is known to exist.
    if (std::string why; replay && !RecordedSaves::CheckSafe(options_.saveDir, why)) {
        err_ << "potion-shop: cannot use save folder '" << eng::EchoText(options_.saveDir)
             << "' for a replay: " << why << '\n';
        return kBadFolder;
    }
    if (!usableSaveFolder()) return kBadFolder;
    if (std::string why; replay && !RecordedSaves::Restore(options_.saveDir, replay->saves, why)) {
        err_ << "potion-shop: " << why << '\n';
        return kBadFolder;
    }
    return installFolders();
}

int GameStart::installFolders() {
    // Goes first so that a refused settings file leaves the save folder setting unchanged.
    if (std::string why; !AdvertSetup::ApplyIdentifiers(options_, why)) {
        err_ << "potion-shop: " << why << '\n';
        return kBadFolder;
    }
    G_SaveCtr::SetSaveFolder(options_.saveDir);
    return kOk;
}

void GameStart::startSettings(std::shared_ptr<SettingsStore> store) {
    if (!store) store = std::make_shared<SettingsFileStore>(options_.saveDir);
    SettingsSetup::Start(std::move(store), options_.language == Options::Language::Korean,
                         options_.languageGiven, err_);
}

RecordingHeader GameStart::header(uint32_t seed, eng::DateTime wallClock) const {
    RecordingHeader h;
    h.seed = seed;
    // Whole milliseconds, as the recording writes it.
    h.wallClock = {wallClock.ticks / eng::DateTime::kTicksPerMillisecond *
                   eng::DateTime::kTicksPerMillisecond};
    // The settings in effect (startSettings), set before the header is made.
    const G_Settings* settings = G_Settings::Instance();
    // Taken from the live settings, not the options, so a language that came from the store is
    // recorded too.
    h.korean = settings->eLanguage == G_Defines::LANGUAGE::KOREAN;
    h.sound = settings->bSound;
    // Widened before multiplying: 5 seconds give 5000, and a very large count cannot overflow int.
    h.adWatchMs = int64_t{options_.adWatchSeconds} * 1000;
    h.adLoadMs = options_.adLoadMs;
    h.adFill = !options_.adOffline;
    h.adFailLoads = options_.adFailLoads;
    h.saves = RecordedSaves::Snapshot(options_.saveDir);
    return h;
}

std::unique_ptr<SessionFile> GameStart::record(eng::Platform& backend, uint32_t seed, std::string& why,
                                               Keep keep) const {
    const RecordingHeader start = header(seed, backend.wallClockNow());
    if (keep == Keep::SessionsFolder && options_.recordPath.empty()) {
        auto folder = std::make_unique<SessionFolder>(SessionFolder::FolderFor(options_.saveDir));
        std::string trouble;
        if (folder->open(trouble)) {
            if (auto file = SessionFile::OpenInFolder(std::move(folder), start, backend, trouble))
                return file;
        }
        // Reached when either the folder or the file in it fails. That is no error for the caller:
        // `why` stays untouched and the session goes on with the empty record path.
        err_ << "potion-shop: " << trouble << "; this session is kept in memory only\n";
    }
    return SessionFile::Open(options_.recordPath, start, backend, why);
}

std::unique_ptr<eng::Engine> GameStart::makeEngine(eng::Platform& backend, uint32_t seed,
                                                   SessionFile* session,
                                                   const RecordingHeader* replay) const {
    auto engine =
        std::make_unique<eng::Engine>(session ? static_cast<eng::Platform&>(session->recorder()) : backend);
    // The engine now refers to the recorder inside `session`, so keep the session alive as long as
    // the engine.
    if (session) engine->observeInput(&session->recorder());
    engine->random().setSeed(seed);
    AdvertSetup::ApplyStandIn(options_, engine->ads());
    // Must follow ApplyStandIn(), which would otherwise put this run's own advert options over the
    // recorded ones.
    if (replay) {
        eng::AdService::Settings& ads = engine->ads().settings();
        ads.watchTimeMs = static_cast<double>(replay->adWatchMs);
        ads.loadTimeMs = static_cast<double>(replay->adLoadMs);
        ads.fill = replay->adFill;
        ads.failFirstLoads = replay->adFailLoads;
    }
    SettingsSetup::Apply();
    return engine;
}

void GameStart::loadFirstScene(eng::Engine& engine, const SceneSetup& scenes) {
    // An empty SceneSetup is skipped, since calling an empty std::function throws.
    if (scenes) scenes(engine);
    engine.loadScene(0);
}

void GameStart::Stop() {
    SettingsSetup::Stop();
}
