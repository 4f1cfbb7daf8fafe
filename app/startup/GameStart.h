// The game's one start-up, for the window, the headless runner and the browser page alike. Each of
// them makes its own backend and adds what is its own between the steps, in this order:
//   prepareFolders  before the backend: the assets folder given must be there, the save folder is
//                   made and must take files (a replay's saves are put in it first), then
//                   installFolders: the advert identifiers are installed and the game's saves go
//                   to that folder (the page, whose folder is its own, calls installFolders alone);
//   startSettings   the player's settings from their store, the language asked for over them;
//   record          a played session: its recording begins, the start as it is now in its header
//                   (the saves as they lie, the settings in effect, the stand-in adverts');
//   makeEngine      the engine (over the recorder when one records), seeded, the stand-in adverts
//                   set up, the settings applied (and again right after start-up selects English);
//   loadFirstScene  the scenes registered and the first one loaded.
// Stop() ends what the start-up installed once the run is over.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/recording/Recording.h"
#include "app/recording/SessionFile.h"
#include "app/settings/SettingsStore.h"
#include "app/startup/Options.h"
#include "engine/Engine.h"

class GameStart {
  public:
    using SceneSetup = std::function<void(eng::Engine&)>;

    static constexpr int kOk = 0;
    static constexpr int kBadFolder = 2;  // the exit status when a folder or a setting is refused

    // Messages go to `err`.
    GameStart(Options options, std::ostream& err);

    // kOk, or kBadFolder with the reason on `err`. `replay`: a recorded session's header, whose
    // saves are restored into the save folder.
    int prepareFolders(const RecordingHeader* replay = nullptr);
    // The advert identifiers and the save folder, with no check of the folders. kOk or kBadFolder.
    int installFolders();
    // `store` null: the settings file beside the save folder.
    void startSettings(std::shared_ptr<SettingsStore> store = nullptr);
    // Where a session without --record is kept: in memory (the page), or in a file of the sessions
    // folder beside the save folder (the window; in memory, said on `err`, when that folder cannot
    // be used).
    enum class Keep { Memory, SessionsFolder };
    // Null with `why` when the options' --record file cannot be made.
    std::unique_ptr<SessionFile> record(eng::Platform& backend, uint32_t seed, std::string& why,
                                        Keep keep = Keep::Memory) const;
    // Over `session`'s recorder when given, else over `backend`. `replay`: the stand-in adverts run
    // as the recorded session's did.
    std::unique_ptr<eng::Engine> makeEngine(eng::Platform& backend, uint32_t seed,
                                            SessionFile* session = nullptr,
                                            const RecordingHeader* replay = nullptr) const;
    static void loadFirstScene(eng::Engine& engine, const SceneSetup& scenes);
    static void Stop();

    // The recording's header for a session starting now at `wallClock` (whole milliseconds), with
    // the settings in effect and the saves as they lie.
    RecordingHeader header(uint32_t seed, eng::DateTime wallClock) const;

  private:
    bool usableSaveFolder();

    Options options_;
    std::ostream& err_;
};
