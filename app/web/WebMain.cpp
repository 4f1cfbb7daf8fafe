// The browser build's entry points. The page (platform/web/page.js) restores the save folder into
// the module's file system, calls ps_start once, then ps_frame every animation frame, queueing
// input in between. Nothing here loops: the browser owns the loop, so each call returns promptly.
//
// The automation hook of the page (window.potionShop) reads ps_state and ps_target: the same state
// JSON as a headless dump, and a named target's place in canvas pixels.
//
// Every session is recorded from its start (SessionRecorder between the engine and the page), so
// it can be handed over at any moment: ps_recording gives the frames so far as a whole recording,
// and the settings popup's "Save a recording" has the page download it (platform/web/recorder.js),
// and, while this session is young, the one before it that the page kept in the browser
// (platform/web/session-store.js: a tab that crashed or was killed leaves it there).
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/headless/StateDump.h"
#include "app/recording/RecordingPlace.h"
#include "app/recording/SessionFile.h"
#include "app/startup/GameStart.h"
#include "app/web/PageSettingsStore.h"
#include "engine/Engine.h"
#include "engine/SessionSaveHook.h"
#include "engine/TargetRegistry.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/GameScenes.h"
#include "platform/web/WebPlatform.h"

// The page's settings store (settings-store.js), through library_potion_shop.js: PageSettingsStore's bits.
extern "C" int ps_page_settings_load();
// The page's recorder (recorder.js): downloads `text` as the file `name`; 0 when it cannot.
extern "C" int ps_page_download_recording(const char* text, const char* name);
// Downloads the session before this one, kept by the page, and writes its file name into `name`
// (`size` bytes); 0 when there is none.
extern "C" int ps_page_download_previous(char* name, int size);
extern "C" const char* ps_recording();

namespace {

constexpr const char* kAssetsDir = "/assets";
constexpr const char* kSaveDir = "/SaveData";

struct Session {
    webbackend::WebPlatform platform{kAssetsDir, kSaveDir};
    std::unique_ptr<SessionFile> recording;  // kept in memory only: the page downloads it
    std::string recordingText;               // what ps_recording last returned
    std::unique_ptr<eng::Engine> engine;
    std::string stateText;
    float target[2] = {0.0f, 0.0f};
};
Session* session = nullptr;

void queue(eng::InputEvent::Type type, float x, float y, bool paused) {
    if (session) session->platform.queue({type, {x, y}, paused});
}

}  // namespace

extern "C" {

// Starts the game on a canvas of width × height pixels. `korean`: the language chosen at start-up.
EMSCRIPTEN_KEEPALIVE int ps_start(int width, int height, unsigned seed, int korean, double nowMs) {
    if (session) return 0;
    session = new Session();
    session->platform.setScreenSize(width, height);
    session->platform.setFrameTime(nowMs);
    // The stand-in adverts as the command line's defaults have them; no identifiers of its own.
    Options options;
    options.saveDir = kSaveDir;
    options.assetsDir = kAssetsDir;
    options.seed = seed;
    // The player's settings, stored by the page under their own key; the address's ?lang= wins for
    // this visit, and so does Korean chosen at start-up.
    auto store = std::make_shared<PageSettingsStore>(ps_page_settings_load());
    options.languageGiven = store->languageGiven() || korean != 0;
    options.language = (store->languageGiven() ? store->korean() : korean != 0) ? Options::Language::Korean
                                                                                : Options::Language::English;
    // The page restored the save folder itself: it is not checked, only installed.
    GameStart game(options, std::cerr);
    const auto refuse = [](const std::string& why) {
        std::cerr << "potion-shop: " << why << '\n';
        delete session;
        session = nullptr;
        return 0;
    };
    if (game.installFolders() != GameStart::kOk) return refuse("the game cannot start");
    game.startSettings(store);
    // The saves the page restored, as the game is about to read them, and the settings in effect.
    std::string why;
    session->recording = game.record(session->platform, seed, why);
    if (!session->recording) return refuse(why);
    session->engine = game.makeEngine(session->platform, seed, session->recording.get());
    eng::Engine& engine = *session->engine;
    eng::SessionSaveHook::set([] {
        eng::SessionSaveResult result;
        result.where = RecordingPlace::FileName(session->platform.wallClockNow());
        const bool handed = ps_page_download_recording(ps_recording(), result.where.c_str()) != 0;
        result.outcome =
            handed ? eng::SessionSaveResult::Outcome::Downloaded : eng::SessionSaveResult::Outcome::Failed;
        char before[128] = {};
        if (handed && session->recording->recorder().writer().realtimeMs() < SessionFile::kYoungMs &&
            ps_page_download_previous(before, sizeof before) != 0)
            result.where += "\r\n" + std::string(before);
        return result;
    });
    GameStart::loadFirstScene(engine, RegisterGameScenes);
    return 1;
}

// Runs one frame at page time `nowMs` on a canvas of width × height pixels; 0 once the game has quit.
EMSCRIPTEN_KEEPALIVE int ps_frame(double nowMs, int width, int height) {
    if (!session) return 0;
    session->platform.setScreenSize(width, height);
    session->platform.setFrameTime(nowMs);
    const bool running = session->engine->runFrame();
    session->recording->flushNow();
    return running ? 1 : 0;
}

// The session so far as a recording (replay it with potion-shop --headless --replay FILE).
EMSCRIPTEN_KEEPALIVE const char* ps_recording() {
    if (!session) return "";
    session->recordingText = session->recording->wholeText();
    return session->recordingText.c_str();
}

// The frames with input so far: the page keeps the session in the browser when it grows.
EMSCRIPTEN_KEEPALIVE int ps_recording_inputs() {
    return session ? static_cast<int>(session->recording->recorder().writer().inputFrames()) : 0;
}

// kind: 0 down, 1 move, 2 up; canvas pixels, origin top left.
EMSCRIPTEN_KEEPALIVE void ps_pointer(int kind, float x, float y) {
    using T = eng::InputEvent::Type;
    queue(kind == 0 ? T::PointerDown : kind == 1 ? T::PointerMove : T::PointerUp, x, y, false);
}

EMSCRIPTEN_KEEPALIVE void ps_back() {
    queue(eng::InputEvent::Type::BackKey, 0, 0, false);
}

EMSCRIPTEN_KEEPALIVE void ps_pause(int paused) {
    queue(eng::InputEvent::Type::AppPause, 0, 0, paused != 0);
}

// The save passes made so far: the page stores the save folder after each one.
EMSCRIPTEN_KEEPALIVE int ps_save_passes() {
    return session ? static_cast<int>(G_SaveCtr::Instance()->Passes()) : 0;
}

// What the canvas shows is not all the frames drew (a picture or a font came in late): the next
// frame is drawn whole.
EMSCRIPTEN_KEEPALIVE void ps_redraw_whole() {
    if (session) session->platform.redrawWhole();
}

// ?fullRedraw=1: every frame drawn whole, not only what changed.
EMSCRIPTEN_KEEPALIVE void ps_full_redraw(int on) {
    if (session) session->platform.setFullRedraw(on != 0);
}

// For the page's comparison test only: the damage of the command drawn by the object of this name
// is left out of every frame, so the test can show that its comparison sees it.
EMSCRIPTEN_KEEPALIVE void ps_leave_out_damage(const char* objectName) {
    if (session) session->platform.leaveOutDamageOf(objectName ? objectName : "");
}

// For the same test: each frame is also handed to the page whole, to hold the two against each other.
EMSCRIPTEN_KEEPALIVE void ps_draw_whole_too(int on) {
    if (session) session->platform.setDrawWholeToo(on != 0);
}

// The frame rate the game asked for (-1: none).
EMSCRIPTEN_KEEPALIVE int ps_target_frame_rate() {
    return session ? session->platform.targetFrameRate() : -1;
}

EMSCRIPTEN_KEEPALIVE const char* ps_state() {
    if (!session) return "{}";
    // The frames and game time the engine got, as a replay of the recording counts them.
    SessionRecorder& recorder = session->recording->recorder();
    const RecordingWriter& w = recorder.writer();
    const nlohmann::ordered_json state =
        StateDump::build(*session->engine, w.frames(), w.gameMs(), recorder.soundPlayCounts());
    session->stateText = state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return session->stateText.c_str();
}

// A named target's centre in canvas pixels (read with ps_target_xy); 0 when it is not there.
EMSCRIPTEN_KEEPALIVE int ps_target(const char* name) {
    if (!session || !name) return 0;
    const std::optional<eng::Vec3> world = eng::TargetRegistry::current().worldCentre(name);
    if (!world) return 0;
    const eng::Vec2 at = session->engine->worldToScreen(*world);
    session->target[0] = at.x;
    session->target[1] = at.y;
    return 1;
}

EMSCRIPTEN_KEEPALIVE const float* ps_target_xy() {
    return session ? session->target : nullptr;
}
}

int main() {
    return 0;
}  // the page starts the game (ps_start) once its saves are in place
