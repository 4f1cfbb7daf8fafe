// Ten minutes of busy play, recorded as a window records it (frames of 15 to 18 ms, a pointer move
// every frame of a drag) and replayed: the recording's size, which must stay under 1 MB, and the
// replay's time against its baseline, the same input run as a headless script at 1/60 s a frame.
// Exits 1 when the recording is 1 MB or more.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/headless/HeadlessRunner.h"
#include "app/input/DragGesture.h"
#include "app/recording/SessionFile.h"
#include "app/startup/GameStart.h"
#include "engine/Engine.h"
#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/Loading.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;
constexpr int64_t kSessionMs = 10 * 60 * 1000;
// The process id in the name gives each running process a folder of its own, so two benches at
// once do not delete each other's recording.
const fs::path kDir = fs::temp_directory_path() / ("potion-replay-bench-" + std::to_string(::getpid()));

// Stands in for a window's uneven clock: the base class still does its own frame work, but the
// timing it returns is dropped and replaced by a repeatable one.
class WindowClock : public headless::HeadlessPlatform {
  public:
    using HeadlessPlatform::HeadlessPlatform;
    eng::FrameTiming beginFrame() override {
        HeadlessPlatform::beginFrame();
        ++n_;
        // The first frame has no predecessor, so its delta is 0. After that the remainder cycles:
        // frame 2 gives 14 % 4 = 2, so 17 ms, then 16, 15 and 18 ms, an average of 16.5 ms with no
        // randomness between runs.
        const double delta = n_ == 1 ? 0.0 : 0.0150 + 0.001 * static_cast<double>((n_ * 7) % 4);
        now_ += delta;
        return {now_, static_cast<float>(delta)};
    }

  private:
    int64_t n_ = 0;
    double now_ = 0.25;
};

// The save folder and both singletons are process-wide, so each run calls this before it starts
// and after it ends to keep state from leaking into the next.
void ResetGame() {
    G_SaveCtr::SetSaveFolder("");
    G_CommonData::ResetInstanceForTests();
    G_SaveCtr::ResetInstanceForTests();
}

// Plays the session into kDir/session.rec and writes the same input as a script; frames played.
int64_t RecordSession(std::string& script) {
    ResetGame();
    Options options;
    options.saveDir = (kDir / "played").string();
    options.recordPath = (kDir / "session.rec").string();
    // Has to follow ResetGame(), which sets the folder itself.
    G_SaveCtr::SetSaveFolder(options.saveDir);
    WindowClock backend(POTION_SOURCE_DIR "/assets", options.saveDir);
    std::string why;
    std::unique_ptr<SessionFile> file = GameStart(options, std::cerr).record(backend, 7, why);
    eng::TargetRegistry targets;
    eng::TargetRegistry::setCurrent(&targets);
    int64_t frames = 0;
    {
        // The engine runs on the recorder, while input is queued on the backend beneath it. The
        // block destroys the engine before the file it records into is closed.
        eng::Engine engine(file->recorder());
        engine.observeInput(&file->recorder());
        engine.random().setSeed(7);
        RegisterGameScenes(engine);
        engine.loadScene(0);
        const auto step = [&] {
            engine.runFrame();
            file->flushNow();
        };
        // Looks the target up on every call, so a moved object is found where it is now; an
        // unknown name falls back to the world origin.
        const auto at = [&](const std::string& name) {
            return engine.worldToScreen(targets.worldCentre(name).value_or(eng::Vec3{}));
        };
        // Both end points are resolved once, before the first frame of the drag. The script line
        // names the targets instead of storing points.
        const auto drag = [&](const std::string& a, const std::string& b) {
            DragGesture::Play(
                at(a), at(b),
                [&](eng::InputEvent::Type type, eng::Vec2 point) {
                    backend.queue({type, point});
                },
                [&] {
                    step();
                    return true;
                });
            script += "drag @" + a + " @" + b + "\n";
        };
        // A frame runs between press and release, so the two never share one.
        const auto tap = [&](const std::string& name) {
            backend.pointerDown(at(name));
            step();
            backend.pointerUp(at(name));
            step();
            script += "tap @" + name + "\n";
        };
        // Must match the loop below, or the script and the recording drift apart.
        script += "frames 60\n";
        for (int i = 0; i < 60; ++i) step();
        for (int i = 0; i < 16; ++i) tap("brew");
        // The time is checked only between rounds, so the last round runs to its end past the
        // limit. A round merges slot 0 into 1 up to 14 into 15, then bins one slot in turn: round
        // 17 takes slot 1.
        for (int r = 0; file->recorder().writer().gameMs() < kSessionMs; ++r) {
            for (int k = 0; k < 8; ++k)
                drag("slot" + std::to_string(2 * k), "slot" + std::to_string(2 * k + 1));
            drag("slot" + std::to_string(r % 16), "bin");
            tap("brew");
        }
        frames = file->recorder().writer().frames();
    }
    file->close(why);
    Loading::onSavesLoaded = nullptr;
    eng::StateSections::clear();
    // The registry is a local of this function, so the global pointer to it must go before the
    // return.
    eng::TargetRegistry::setCurrent(nullptr);
    ResetGame();
    return frames;
}

std::string g_script;
int64_t g_frames = 0;

// Both modes share this setup and differ only in where the input comes from. Deleting the save
// folder makes each run start without earlier saves.
int RunOnce(bool replay) {
    ResetGame();
    Options options;
    options.headless = true;
    options.assetsDir = POTION_SOURCE_DIR "/assets";
    options.saveDir = (kDir / "run").string();
    fs::remove_all(options.saveDir);
    if (replay) options.replayPath = (kDir / "session.rec").string();
    std::ostringstream out, err;
    int status = 0;
    {
        // The runner is destroyed at the end of this block, before ResetGame() replaces the
        // singletons.
        HeadlessRunner runner(options, RegisterGameScenes, out, err);
        status = replay ? runner.run() : runner.runScript(g_script);
    }
    ResetGame();
    return status;
}

void BM_ScriptSameInput(benchmark::State& state) {
    for (auto _ : state)
        if (RunOnce(false) != 0) state.SkipWithError("the script run failed");
    // This is the recorded session's count, not one measured in this run.
    state.counters["frames"] = static_cast<double>(g_frames);
}

void BM_ReplayTenMinutes(benchmark::State& state) {
    for (auto _ : state)
        if (RunOnce(true) != 0) state.SkipWithError("the replay failed");
    state.counters["frames"] = static_cast<double>(g_frames);
    state.counters["recording_bytes"] = static_cast<double>(fs::file_size(kDir / "session.rec"));
}

// A fixed count, since one iteration is already a whole session.
BENCHMARK(BM_ScriptSameInput)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReplayTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    fs::remove_all(kDir);
    fs::create_directories(kDir);
    // Must precede the benchmarks, which read the script, the frame count and the recording made
    // here.
    g_frames = RecordSession(g_script);
    const auto bytes = fs::file_size(kDir / "session.rec");
    std::printf("ten minutes recorded: %lld frames, %llu bytes\n", static_cast<long long>(g_frames),
                static_cast<unsigned long long>(bytes));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(kDir);
    // The size was read before the folder was removed. The limit is decimal: exactly 1,000,000
    // bytes already fails.
    if (bytes >= 1'000'000) {
        std::fprintf(stderr, "replay_session: the ten-minute recording is %llu bytes, not under 1 MB\n",
                     static_cast<unsigned long long>(bytes));
        return 1;
    }
    return 0;
}
