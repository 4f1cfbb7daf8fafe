#include "app/headless/HeadlessRunner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/headless/GameTargets.h"
#include "app/headless/StateDump.h"
#include "app/input/DragGesture.h"
#include "app/recording/RecordedSaves.h"
#include "app/recording/RecordingReader.h"
#include "app/startup/GameStart.h"
#include "engine/EchoText.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "game/core/BackgroundSaveWork.h"
#include "game/core/G_CommonData.h"
#include "game/core/Loading.h"
#include "game/settings/G_Settings.h"
#include "platform/headless/HeadlessPlatform.h"
#ifndef POTION_NO_SDL
#include "platform/sdl/Screenshot.h"
#endif

namespace {

// Scripts are small; a bigger file is not one (and reading /dev/zero must end).
constexpr size_t kMaxScriptBytes = 16u << 20;
// A recording takes 35 to 75 KB a minute of play: this is days of it.
constexpr size_t kMaxRecordingBytes = 512u << 20;

// `path` opened for reading; null with `why` when it is a folder or cannot be opened.
std::FILE* OpenInput(const std::string& path, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        why = "it is a folder";
        return nullptr;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) why = std::strerror(errno);
    return f;
}

// The rest of `f` appended to `out`, reading stopped once it passes `limit`; `f` is closed.
bool ReadRestAndClose(std::FILE* f, std::string& out, size_t limit, std::string& why) {
    char buf[65536];
    size_t n = 0;
    while (out.size() <= limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) why = "read error";
    if (out.size() > limit) why = "larger than " + std::to_string(limit >> 20) + " MiB";
    return why.empty();
}

bool ReadScript(const std::string& path, std::string& out, std::string& why, size_t limit = kMaxScriptBytes) {
    std::FILE* f = OpenInput(path, why);
    return f && ReadRestAndClose(f, out, limit, why);
}

// A recording's text, its first line checked before the rest is read: a file that is not one
// costs a few kilobytes, not its size. The text is read once, into a string of the file's size.
bool ReadRecording(const std::string& path, std::string& out, std::string& why) {
    std::FILE* f = OpenInput(path, why);
    if (!f) return false;
    char head[4096];
    const size_t got = std::fread(head, 1, sizeof head, f);
    out.assign(head, got);
    const bool whole = got < sizeof head;
    if (out.find('\n') != std::string::npos || whole) {
        if (!RecordingReader::FirstLineError(out).empty()) {
            std::fclose(f);
            return true;  // the reader says what is wrong with it
        }
    } else {
        std::fclose(f);
        out.resize(RecordingReader::kMaxFirstLine + 1);  // a first line this long is not a recording's
        return true;
    }
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !whole && !ec && size <= kMaxRecordingBytes)
        out.reserve(static_cast<size_t>(size));
    return ReadRestAndClose(f, out, kMaxRecordingBytes, why);
}

}  // namespace

HeadlessRunner::HeadlessRunner(Options options, SceneSetup scenes, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), scenes_(std::move(scenes)), out_(out), err_(err) {}

HeadlessRunner::~HeadlessRunner() {
    // The engine goes first: destroying the scene runs the behaviours' onDestroy (the board saves),
    // which may still look up targets and sections.
    engine_.reset();
    GameStart::Stop();
    eng::StateSections::clear();
    eng::TargetRegistry::setCurrent(nullptr);
}

int HeadlessRunner::run() {
    if (options_.monkeySeed) return runMonkey(*options_.monkeySeed);
    if (!options_.replayPath.empty()) return runReplay();
    if (options_.scriptPath.empty()) return runParsed({}, false);
    std::string text, why;
    if (!ReadScript(options_.scriptPath, text, why)) {
        err_ << "potion-shop: cannot read script '" << eng::EchoText(options_.scriptPath) << "': " << why
             << '\n';
        return kExitUsage;
    }
    return runScript(text);
}

int HeadlessRunner::runScript(const std::string& scriptText) {
    const Script::Result script = Script::parse(scriptText);
    if (!script.ok()) {
        err_ << script.error << '\n';
        return kExitUsage;
    }
    return runParsed(script.commands, true);
}

int HeadlessRunner::runParsed(const std::vector<ScriptCommand>& commands, bool hasScript) {
    frameLimit_ = options_.frames;
    if (!frameLimit_ && !hasScript) frameLimit_ = kDefaultFrames;
    if (const int status = start(); status != kExitOk) return status;
    if (const int status = execute(commands); status != kExitOk) return status;
    return finish();
}

int HeadlessRunner::start() {
    GameStart game(options_, err_);
    const RecordingHeader* replay = replay_ ? &replay_->header : nullptr;
    if (const int status = game.prepareFolders(replay); status != GameStart::kOk) return kExitUsage;
    // The player's settings (sound, language; --language over them).
    game.startSettings();

    platform_ = std::make_unique<headless::HeadlessPlatform>(
        options_.assetsDir, options_.saveDir.empty() ? "." : options_.saveDir);
    platform_->setKeepLastFrame(!options_.screenshotPath.empty());
    engine_ = game.makeEngine(*platform_, options_.seed, nullptr, replay);
    if (replay) platform_->startRecordedClock(replay->wallClock);
    targets_.clear();
    eng::TargetRegistry::setCurrent(&targets_);
    eng::StateSections::clear();

    GameStart::loadFirstScene(*engine_, scenes_);
    return kExitOk;
}

bool HeadlessRunner::frame() {
    if (over_) return false;
    if ((frameLimit_ && platform_->frames() >= *frameLimit_) || !engine_->runFrame()) {
        over_ = true;
        return false;
    }
    return true;
}

int HeadlessRunner::runReplay() {
    const std::string& path = options_.replayPath;
    std::string text, why;
    if (!ReadRecording(path, text, why)) {
        err_ << "potion-shop: cannot read recording '" << eng::EchoText(path) << "': " << why << '\n';
        return kExitUsage;
    }
    const RecordingReader::Result parsed =
        RecordingReader::parse(text, POTION_SHOP_VERSION, options_.maxFrames);
    if (!parsed.ok()) {
        err_ << "potion-shop: recording '" << eng::EchoText(path) << "' refused: " << parsed.error << '\n';
        return kExitUsage;
    }
    const Recording& rec = parsed.recording;
    options_.seed = rec.header.seed;
    // The session's settings, over any settings file beside the replay's save folder.
    options_.language = rec.header.korean ? Options::Language::Korean : Options::Language::English;
    options_.languageGiven = true;
    frameLimit_.reset();
    replay_ = &rec;
    const int status = start();
    replay_ = nullptr;
    if (status != kExitOk) return status;
    G_Settings::Instance()->bSound = rec.header.sound;
    G_Settings::Instance()->Apply();

    headless::HeadlessPlatform& p = *platform_;
    size_t next = 0;
    int64_t deltaMs = 0, realtimeMs = 0;
    for (int64_t f = 1; f <= rec.frameCount; ++f) {
        const bool spelled = next < rec.frames.size() && rec.frames[next].frame == f;
        const RecordedFrame* line = spelled ? &rec.frames[next++] : nullptr;
        if (line) {
            deltaMs = line->deltaMs;
            realtimeMs = line->realtimeMs;
        } else {
            realtimeMs += deltaMs;
        }
        p.setNextFrameMs(realtimeMs, deltaMs);
        // Pointers at their recorded world points: the engine places them on its own screen.
        if (line)
            for (const eng::InputEvent& e : line->events) p.queue(e);
        if (!frame() && f < rec.frameCount) {
            // The same input on the same code ends the same way; an earlier end means it did not.
            err_ << "potion-shop: recording '" << eng::EchoText(path) << "': the game ended at frame " << f
                 << ", the recording goes on to frame " << rec.frameCount << '\n';
            finish();
            return kExitOutputFailed;
        }
    }
    const int finished = finish();
    if (rec.cutOff)
        err_ << "potion-shop: recording '" << eng::EchoText(path) << "': the session was cut off at frame "
             << rec.frameCount << "; replayed to there\n";
    if (!over_) {
        // The session was still running when it was saved (the page's "Save a recording"): its
        // saves are what the disk held then. Ending the process closes the scene, and the board
        // would save once more; the replay leaves the files as the session left them.
        const std::vector<RecordedSaveFile> files = RecordedSaves::Snapshot(options_.saveDir);
        engine_.reset();
        BackgroundSaveWork::Instance().Wait();
        std::string error;
        if (!RecordedSaves::Restore(options_.saveDir, files, error)) {
            err_ << "potion-shop: " << error << '\n';
            return kExitOutputFailed;
        }
    }
    return finished;
}

int HeadlessRunner::fail(int line, const std::string& what, int status) {
    err_ << "script:" << line << ": " << what << '\n';
    return status;
}

bool HeadlessRunner::resolve(const ScriptTarget& target, int line, eng::Vec2& screen) {
    eng::Vec3 world{target.world.x, target.world.y, 0.0f};
    if (target.named) {
        const std::optional<eng::Vec3> centre = targets_.worldCentre(target.name);
        if (!centre) {
            const bool gameName = GameTargets::IsGameName(target.name);
            fail(line,
                 gameName ? "target " + eng::EchoText(target.text) +
                                " is not available: the part that builds it is not there"
                          : "unknown target " + eng::EchoText(target.text),
                 kExitUsage);
            return false;
        }
        world = *centre;
    }
    screen = engine_->worldToScreen(world);
    return true;
}

int HeadlessRunner::execute(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& cmd : commands) {
        if (over_) break;
        if (const int status = executeOne(cmd); status != kExitOk) return status;
    }
    if (frameLimit_)
        while (frame()) {
        }
    return kExitOk;
}

int HeadlessRunner::executeOne(const ScriptCommand& cmd) {
    using Op = ScriptCommand::Op;
    headless::HeadlessPlatform& p = *platform_;
    switch (cmd.op) {
        case Op::Frames:
            for (int64_t i = 0; i < cmd.count && frame(); ++i) {
            }
            break;
        case Op::Wait: {
            // Whole frames until frames / 60 s >= MS ms, in integers so 100 ms is exactly 6 frames.
            const int64_t start = p.frames();
            while ((p.frames() - start) * 1000 < cmd.count * headless::HeadlessPlatform::kFramesPerSecond &&
                   frame()) {
            }
            break;
        }
        case Op::Tap: {
            eng::Vec2 at;
            if (!resolve(cmd.a, cmd.line, at)) return kExitUsage;
            p.pointerDown(at);
            if (!frame()) break;
            p.pointerUp(at);
            frame();
            break;
        }
        case Op::Drag: {
            eng::Vec2 from, to;
            if (!resolve(cmd.a, cmd.line, from) || !resolve(cmd.b, cmd.line, to)) return kExitUsage;
            DragGesture::Play(
                from, to,
                [&p](eng::InputEvent::Type type, eng::Vec2 at) {
                    p.queue({type, at});
                },
                [this] { return frame(); });
            break;
        }
        case Op::Input: {
            eng::InputEvent e = cmd.input;
            using T = eng::InputEvent::Type;
            if (e.pointer() && !resolve(cmd.a, cmd.line, e.screen)) return kExitUsage;
            if (e.type == T::AppPause) {
                // Delivered at once, between frames, as the system does: a following `dump` already
                // sees what the pause caused (the board's save).
                engine_->deliverPause(e.paused);
            } else if (e.type == T::Quit) {
                engine_->quit();
                over_ = true;
            } else {
                p.queue(e);  // on the next frame
            }
            break;
        }
        case Op::Set: {
            std::string error;
            if (!CommonDataFields::apply(cmd.field, cmd.value, *G_CommonData::Instance(), error))
                return fail(cmd.line, error, kExitUsage);
            break;
        }
        case Op::Dump: {
            std::string error;
            if (!StateDump::write(state(), cmd.path, out_, error))
                return fail(cmd.line, error, kExitOutputFailed);
            break;
        }
    }
    return kExitOk;
}

int HeadlessRunner::finish() {
    int status = kExitOk;
    if (!options_.screenshotPath.empty()) {
        const eng::DrawList* list = &engine_->drawList();
        if (platform_->hasLastFrame()) {
            list = &platform_->lastFrame();
        } else if (engine_->sceneLive()) {
            engine_->buildDrawList();  // no frame ran: picture the scene as loaded
        }
        std::string error;
#ifdef POTION_NO_SDL
        // The screenshot is drawn by SDL's software renderer, which this build (the browser's) lacks.
        (void)list;
        error = "this build has no SDL renderer to draw it";
        const bool written = false;
#else
        const bool written = sdlshot::WriteScreenshotPng(
            *list, engine_->resources(), options_.assetsDir,
            static_cast<int>(headless::HeadlessPlatform::kScreenWidth),
            static_cast<int>(headless::HeadlessPlatform::kScreenHeight), options_.screenshotPath, &error);
#endif
        if (!written) {
            err_ << "potion-shop: screenshot '" << eng::EchoText(options_.screenshotPath)
                 << "' not written: " << error << '\n';
            status = kExitOutputFailed;
        }
    }
    if (!options_.dumpStatePath.empty()) {
        std::string error;
        if (!StateDump::write(state(), options_.dumpStatePath, out_, error)) {
            err_ << "potion-shop: " << error << '\n';
            status = kExitOutputFailed;
        }
    }
    return status;
}

nlohmann::ordered_json HeadlessRunner::state() const {
    if (!engine_ || !platform_) return nlohmann::ordered_json::object();
    return StateDump::build(*engine_, *platform_);
}
