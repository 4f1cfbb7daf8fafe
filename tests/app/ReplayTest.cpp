// Recording a played session and replaying it: a session played in-process on an uneven clock (as a
// window's is) through the session recorder, then replayed by the real binary, must end in the same
// state JSON and the same 19 save files, from a fresh and from a damaged save folder. Recordings
// that are cut, edited, of another version or otherwise wrong are refused whole.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <utility>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/cli/CommandLine.h"
#include "app/headless/StateDump.h"
#include "app/recording/RecordedSaves.h"
#include "app/recording/RecordingReader.h"
#include "app/recording/RecordingWriter.h"
#include "app/recording/SessionFile.h"
#include "app/recording/SessionRecorder.h"
#include "app/startup/GameStart.h"
#include "engine/Engine.h"
#include "engine/SessionSaveHook.h"
#include "engine/StateSections.h"
#include "engine/TargetRegistry.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/Loading.h"
#include "game/core/NrbfWriter.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/app/BinaryRun.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A backend with a window's clock: frames of 15 to 18 ms, now and then a stall, real time starting
// well before the first frame.
class UnevenClock : public headless::HeadlessPlatform {
  public:
    using HeadlessPlatform::HeadlessPlatform;
    // The base class still does its own per-frame work, but its timing is dropped and this clock's
    // is returned. Frame 1 has delta 0 at 237.1 ms. Frame 2 takes 0.0150 + 0.0011 * 2 = 17.2 ms
    // and so starts at 254.3 ms, frame 3 takes 15.0 ms, and frame 97 stalls for 412.3 ms.
    eng::FrameTiming beginFrame() override {
        HeadlessPlatform::beginFrame();
        ++n_;
        const double delta =
            n_ == 1 ? 0.0 : (n_ % 97 == 0 ? 0.4123 : 0.0150 + 0.0011 * static_cast<double>(n_ % 3));
        now_ += delta;
        return {now_, static_cast<float>(delta)};
    }

  private:
    int64_t n_ = 0;
    double now_ = 0.2371;
};

// Maps the name of each save file to its bytes. A file that cannot be opened gets the text
// "(missing)" and an empty one gets an empty string, so comparing two maps tells an absent file
// from an empty one and names the file that differs.
std::map<std::string, std::string> SaveFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : G_SaveCtr::SaveFileNames()) {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[name] = in ? s.str() : "(missing)";
    }
    return files;
}

class Replay : public ::testing::Test {
  protected:
    // The game's data and save controller are process-wide singletons. They are reset so the
    // in-process session takes its state from its save folder and not from an earlier test.
    void SetUp() override {
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        dir = BinaryTempDir("replay");
    }
    void TearDown() override {
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        fs::remove_all(dir);
    }

    // Plays brews, a drag, the shop, the advert page, pause and resume, the back key and quits, on
    // the uneven clock with the save folder `save`; returns the state JSON it ends in and writes the
    // recording to `recording`.
    nlohmann::json Play(const fs::path& save, const fs::path& recording) {
        Options options;
        options.saveDir = save.string();
        options.recordPath = recording.string();
        G_SaveCtr::SetSaveFolder(options.saveDir);
        UnevenClock backend(POTION_SOURCE_DIR "/assets", options.saveDir);
        std::string why;
        std::unique_ptr<SessionFile> file = GameStart(options, std::cerr).record(backend, 4242, why);
        EXPECT_TRUE(file) << why;
        eng::TargetRegistry targets;
        eng::TargetRegistry::setCurrent(&targets);
        nlohmann::json state;
        {
            eng::Engine engine(file->recorder());
            engine.observeInput(&file->recorder());
            engine.random().setSeed(4242);
            RegisterGameScenes(engine);
            engine.loadScene(0);
            const auto at = [&](const char* name) {
                return engine.worldToScreen(targets.worldCentre(name).value_or(eng::Vec3{}));
            };
            const auto frames = [&](int n) {
                for (int i = 0; i < n; ++i) {
                    engine.runFrame();
                    file->flushNow();
                }
            };
            frames(90);
            for (int i = 0; i < 4; ++i) {
                backend.pointerDown(at("brew"));
                frames(1);
                backend.pointerUp(at("brew"));
                frames(3);
            }
            frames(40);
            const eng::Vec2 from = at("slot0"), to = at("slot1");
            backend.pointerDown(from);
            frames(1);
            for (int i = 1; i <= 5; ++i) {
                backend.pointerMove({from.x + (to.x - from.x) * static_cast<float>(i) / 5.0f,
                                     from.y + (to.y - from.y) * static_cast<float>(i) / 5.0f});
                frames(1);
            }
            backend.pointerUp(to);
            frames(50);
            for (const char* page : {"menu_shop", "menu_shop", "menu_ad", "ad_gold"}) {
                backend.pointerDown(at(page));
                frames(2);
                backend.pointerUp(at(page));
                frames(30);
            }
            backend.appPause(true);
            frames(1);
            backend.appPause(false);
            backend.backKey();
            frames(200);
            backend.quit();
            frames(1);
            state = StateDump::build(engine, file->recorder().writer().frames(),
                                     file->recorder().writer().gameMs(), file->recorder().soundPlayCounts());
        }
        EXPECT_TRUE(file->close(why)) << why;
        Loading::onSavesLoaded = nullptr;
        eng::StateSections::clear();
        eng::TargetRegistry::setCurrent(nullptr);
        return state;
    }

    // The dump goes to standard output, where JsonLines picks it out of the result. Callers pass a
    // folder other than the played one, since the replay takes its starting saves from the
    // recording's header.
    BinaryResult ReplayBinary(const fs::path& recording, const fs::path& save) {
        return RunBinary("--headless --replay '" + recording.string() + "' --save-dir '" + save.string() +
                             "' --dump-state -",
                         true);
    }

    fs::path dir;
};

TEST_F(Replay, APlayedSessionReplaysToTheSameStateAndSaveFiles) {
    const nlohmann::json played = Play(dir / "played" / "SaveData", dir / "session.rec");
    // Guards the comparison below: if the taps had missed, two runs without any brew would agree
    // as well.
    EXPECT_GT(played["nMakePrice"].get<int>(), 100) << "the brews were played";
    const BinaryResult r = ReplayBinary(dir / "session.rec", dir / "replayed" / "SaveData");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<nlohmann::json> dumps = JsonLines(r.out);
    ASSERT_EQ(dumps.size(), 1u) << r.out;
    EXPECT_EQ(dumps[0], played);
    EXPECT_EQ(SaveFiles(dir / "replayed" / "SaveData"), SaveFiles(dir / "played" / "SaveData"));

    // Readable, small, and a delta line only where the time changed.
    std::ifstream in(dir / "session.rec");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("\nseed 4242\n"));
    EXPECT_THAT(text.str(), HasSubstr(" down "));
    EXPECT_THAT(text.str(), HasSubstr(" pause\n"));
    EXPECT_THAT(text.str(), HasSubstr(" resume back\n"));
    EXPECT_THAT(text.str(), HasSubstr(" quit\n"));
}

TEST_F(Replay, ASessionFromADamagedSaveFolderReplaysToTheSameEnd) {
    // Two passes (the second keeps the first as .previous), then the newest pass is damaged.
    const fs::path save = dir / "played" / "SaveData";
    // The coins are set to 777 before the first pause and 999 before the second, so the two passes
    // hold different values and a start from the older one can be told from the newer. The stream
    // is a temporary, closed at the end of the statement, so the script is complete before the
    // binary reads it.
    std::ofstream(dir / "brew.txt")
        << "set nCoin 777\ntap @brew\nwait 300\npause\nset nCoin 999\npause\nquit\n";
    ASSERT_EQ(RunBinary("--headless --script '" + (dir / "brew.txt").string() + "' --save-dir '" +
                        save.string() + "'")
                  .status,
              0);
    ASSERT_TRUE(fs::exists(dir / "played" / "SaveData.previous" / "Coin.df"));
    // Two kinds of damage: a file that is there but does not hold a save, and below it one that is
    // gone. The older pass in .previous stays as it was.
    std::ofstream(save / "Coin.df", std::ios::binary | std::ios::trunc) << "not a save file";
    fs::remove(save / "Price.df");

    // The replay begins without a save folder of its own, so it can reach the same end only if the
    // recording carries the saves as they were before this session wrote over them.
    const nlohmann::json played = Play(save, dir / "session.rec");
    const BinaryResult r = ReplayBinary(dir / "session.rec", dir / "replayed" / "SaveData");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(JsonLines(r.out).size(), 1u) << r.out;
    EXPECT_EQ(JsonLines(r.out)[0], played);
    EXPECT_EQ(SaveFiles(dir / "replayed" / "SaveData"), SaveFiles(save));
}

// The window keeps every session in memory (no --record): the settings popup's "Save a recording",
// pressed in the middle of a session, writes the session so far beside the save folder, and that
// file replays to the state the game was in at the end of the frame of the press.
TEST_F(Replay, ASessionSavedFromTheSettingsMidwayReplaysToTheStateOfThatFrame) {
    const fs::path save = dir / "played" / "SaveData";
    Options options;
    options.saveDir = save.string();
    G_SaveCtr::SetSaveFolder(options.saveDir);
    UnevenClock backend(POTION_SOURCE_DIR "/assets", options.saveDir);
    std::string why;
    std::unique_ptr<SessionFile> file = GameStart(options, std::cerr).record(backend, 77, why);
    ASSERT_TRUE(file) << why;
    eng::TargetRegistry targets;
    eng::TargetRegistry::setCurrent(&targets);
    eng::SessionSaveResult answer;
    nlohmann::json atSave;
    {
        eng::Engine engine(file->recorder());
        engine.observeInput(&file->recorder());
        engine.random().setSeed(77);
        bool saved = false;
        eng::SessionSaveHook::set([&] {
            saved = true;
            return answer = file->saveForPlayer(options.saveDir, backend.wallClockNow(), nullptr);
        });
        RegisterGameScenes(engine);
        engine.loadScene(0);
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine.runFrame();
                file->flushNow();
                if (std::exchange(saved, false))
                    atSave = StateDump::build(engine, file->recorder().writer().frames(),
                                              file->recorder().writer().gameMs(),
                                              file->recorder().soundPlayCounts());
            }
        };
        const auto tap = [&](const char* name) {
            const eng::Vec2 at = engine.worldToScreen(targets.worldCentre(name).value_or(eng::Vec3{}));
            backend.pointerDown(at);
            frames(2);
            backend.pointerUp(at);
            frames(30);
        };
        frames(60);
        for (const char* name : {"brew", "brew", "settings", "settings_recording", "settings_close", "brew"})
            tap(name);
        backend.quit();
        frames(1);
        eng::SessionSaveHook::set(nullptr);
    }
    EXPECT_TRUE(file->close(why)) << "no --record file: nothing to close. " << why;
    eng::StateSections::clear();
    eng::TargetRegistry::setCurrent(nullptr);
    Loading::onSavesLoaded = nullptr;

    ASSERT_EQ(answer.outcome, eng::SessionSaveResult::Outcome::Written) << answer.where;
    std::vector<fs::path> written;
    for (const auto& e : fs::directory_iterator(dir / "played" / "SaveData.recordings"))
        written.push_back(e.path());
    ASSERT_EQ(written.size(), 1u);
    // The popup shows the folder, then the name on a line of its own.
    EXPECT_THAT(answer.where,
                ::testing::EndsWith("SaveData.recordings/\r\n" + written[0].filename().string()));
    ASSERT_TRUE(atSave.is_object()) << "the save happened in a frame";
    EXPECT_EQ(atSave["settings"]["open"], true);
    const BinaryResult r = ReplayBinary(written[0], dir / "replayed" / "SaveData");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_EQ(JsonLines(r.out).size(), 1u) << r.out;
    EXPECT_EQ(JsonLines(r.out)[0], atSave);
}

// The window keeps its session's header, the saves' bytes among it, in memory all session: each
// file keeps its own few bytes, not the size of the largest file the store would read (1 MB each,
// 57 MB for a save folder and its two siblings).
TEST_F(Replay, TheSavesARecordingCarriesKeepOnlyTheirOwnBytes) {
    const fs::path save = dir / "SaveData";
    for (const fs::path& folder : {save, fs::path(save.string() + ".previous")}) {
        fs::create_directories(folder);
        for (const std::string& name : G_SaveCtr::SaveFileNames())
            std::ofstream(folder / name) << "a small save";
    }
    const std::vector<RecordedSaveFile> files = RecordedSaves::Snapshot(save.string());
    ASSERT_EQ(files.size(), 2 * G_SaveCtr::SaveFileNames().size());
    size_t kept = 0;
    for (const RecordedSaveFile& f : files) {
        EXPECT_EQ(f.bytes, "a small save") << f.folder << "/" << f.name;
        kept += f.bytes.capacity();
    }
    EXPECT_LT(kept, 64u * 1024u) << "bytes held for " << files.size() << " small files";
}

TEST_F(Replay, CutEditedAndForeignRecordingsAreRefusedBeforeAnythingRuns) {
    Play(dir / "played" / "SaveData", dir / "session.rec");
    std::ifstream in(dir / "session.rec");
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string good = buf.str();
    std::string edited = good;
    edited.replace(edited.find(" down ") + 6, 1, "9");
    // Another version's recording is whole: its checksum fits its lines.
    std::string otherVersion = good.substr(0, good.rfind("end "));
    otherVersion.replace(otherVersion.find("version "), std::string("version " POTION_SHOP_VERSION).size(),
                         "version 0.9.9");
    char hex[17];
    std::snprintf(
        hex, sizeof hex, "%016llx",
        static_cast<unsigned long long>(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, otherVersion)));
    otherVersion += good.substr(good.rfind("end "), good.rfind(' ') - good.rfind("end ") + 1) + hex + "\n";
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"cut-before-any-checkpoint", good.substr(0, good.find("\ncheck ") + 1), "it is cut short"},
        {"cut-end", good.substr(0, good.rfind("end ") + 8), "the end line is not"},
        {"edited", edited, "it was edited or damaged"},
        {"version", otherVersion, "recorded by potion-shop 0.9.9"},
        {"script", "tap @brew\n", "not a potion-shop recording"},
        {"empty", "", "not a potion-shop recording"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / (std::string(c.name) + ".rec");
        std::ofstream(file, std::ios::binary) << c.text;
        const fs::path save = dir / c.name;
        const BinaryResult r = ReplayBinary(file, save);
        EXPECT_EQ(r.status, 2) << c.name << ": " << r.out;
        EXPECT_THAT(r.out, HasSubstr("refused: ")) << c.name;
        EXPECT_THAT(r.out, HasSubstr(c.message)) << c.name;
        EXPECT_TRUE(JsonLines(r.out).empty()) << c.name << ": nothing was replayed";
        EXPECT_FALSE(fs::exists(save / "Coin.df")) << c.name << ": no save was restored";
    }
}

// A session cut off by a crash or a kill has checkpoints but no end line: it replays to its last
// whole checkpoint and says so; any change before that checkpoint is still refused.
TEST_F(Replay, ACutRecordingReplaysToItsLastCheckpointAndAChangeBeforeItIsRefused) {
    Play(dir / "played" / "SaveData", dir / "session.rec");
    std::ifstream in(dir / "session.rec");
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string good = buf.str();
    // The checkpoint lines: where each starts and ends, and its frame.
    struct Check {
        size_t start, stop;
        int64_t frame;
    };
    std::vector<Check> checks;
    for (size_t at = good.find("\ncheck "); at != std::string::npos; at = good.find("\ncheck ", at + 1)) {
        const size_t stop = good.find('\n', at + 1) + 1;
        checks.push_back({at + 1, stop, std::stoll(good.substr(at + 7))});
    }
    ASSERT_GE(checks.size(), 4u) << "about one a second of a session of some seconds";
    const Check last = checks[checks.size() - 2], before = checks[checks.size() - 3];
    const std::string cutAfter = good.substr(0, last.stop);
    std::string changed = cutAfter;
    changed[changed.rfind(" down ", before.start) + 6] ^= 1;
    std::string forged = cutAfter;
    forged[last.stop - 2] = forged[last.stop - 2] == '0' ? '1' : '0';
    // A checkpoint before the end line with its own sum wrong, the end line's made to fit.
    std::string forgedInside = good.substr(0, good.rfind("end "));
    forgedInside[before.stop - 2] = forgedInside[before.stop - 2] == '0' ? '1' : '0';
    char hex[17];
    std::snprintf(
        hex, sizeof hex, "%016llx",
        static_cast<unsigned long long>(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, forgedInside)));
    forgedInside += good.substr(good.rfind("end "), good.rfind(' ') - good.rfind("end ") + 1) + hex + "\n";
    const struct {
        const char* name;
        std::string text;
        int status;
        int64_t frames;  // replayed to
        const char* message;
    } cases[] = {
        {"cut-inside-a-line", good.substr(0, last.stop + (good.find('\n', last.stop) - last.stop) / 2), 0,
         last.frame, "the session was cut off at frame "},
        {"cut-inside-a-checkpoint", good.substr(0, last.stop - 5), 0, before.frame,
         "the session was cut off at frame "},
        {"cut-right-after-a-checkpoint", cutAfter, 0, last.frame, "the session was cut off at frame "},
        {"a-byte-changed-before-the-last-checkpoint", changed, 2, 0, "it was edited or damaged"},
        {"the-last-checkpoint-forged", forged, 2, 0, "it was edited or damaged"},
        {"a-checkpoint-forged-inside", forgedInside, 2, 0,
         "does not fit the frames and the checksum before it"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / (std::string(c.name) + ".rec");
        std::ofstream(file, std::ios::binary) << c.text;
        const BinaryResult r = ReplayBinary(file, dir / c.name);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.out;
        EXPECT_THAT(r.out, HasSubstr(c.message)) << c.name;
        const std::vector<nlohmann::json> dumps = JsonLines(r.out);
        if (c.status != 0) {
            EXPECT_TRUE(dumps.empty()) << c.name << ": nothing was replayed";
            continue;
        }
        EXPECT_THAT(r.out, HasSubstr("cut off at frame " + std::to_string(c.frames) + "; replayed to there"))
            << c.name;
        ASSERT_EQ(dumps.size(), 1u) << c.name;
        EXPECT_EQ(dumps[0]["frame"], c.frames) << c.name;
    }
}

TEST(RecordingFormat, ReadsBackWhatItWrites) {
    RecordingHeader h;
    h.seed = 4294967295u;
    h.wallClock = eng::DateTime::fromParts(2024, 2, 29, 23, 59, 58, 7);
    h.korean = true;
    h.sound = false;
    h.adWatchMs = 1000;
    h.adFill = false;
    h.adFailLoads = 3;
    h.saves = {
        {"", "Coin.df", std::string("\0\1\2\xff", 4)}, {".previous", "Pot.df", ""}, {"", "Price.df", "ab"}};
    RecordingWriter w(h);
    using T = eng::InputEvent::Type;
    const auto at = [](T type, eng::Vec2 world) {
        eng::InputEvent e{type};
        e.world = world;
        e.inWorld = true;
        return e;
    };
    w.frame(0, 212, {});
    w.frame(16, 228, {at(T::PointerDown, {-12.5f, 301.25f})});
    w.frame(16, 244, {});
    w.frame(17, 261, {at(T::PointerMove, {0.1f, -1e-7f}), at(T::PointerUp, {3, 4}), {T::BackKey}});
    w.frame(16, 900, {{T::AppPause, {}, true}, {T::AppPause, {}, false}, {T::Quit}});
    w.frame(16, 916, {});
    const std::string text = w.take() + w.endLine();
    const RecordingReader::Result r = RecordingReader::parse(text);
    ASSERT_TRUE(r.ok()) << r.error << "\n" << text;
    const Recording& rec = r.recording;
    EXPECT_EQ(rec.header.seed, h.seed);
    EXPECT_EQ(rec.header.wallClock.ticks, h.wallClock.ticks);
    EXPECT_TRUE(rec.header.korean);
    EXPECT_FALSE(rec.header.sound);
    EXPECT_EQ(rec.header.adWatchMs, 1000);
    EXPECT_FALSE(rec.header.adFill);
    EXPECT_EQ(rec.header.adFailLoads, 3);
    ASSERT_EQ(rec.header.saves.size(), 3u);
    EXPECT_EQ(rec.header.saves[0].bytes, std::string("\0\1\2\xff", 4));
    EXPECT_EQ(rec.header.saves[1].folder, ".previous");
    EXPECT_EQ(rec.header.saves[1].bytes, "");
    EXPECT_EQ(rec.header.saves[2].bytes, "ab");
    EXPECT_EQ(rec.frameCount, 6);
    // Frames 3 and 6 repeat the delta before them without input: no line.
    ASSERT_EQ(rec.frames.size(), 4u);
    EXPECT_EQ(rec.frames[0].realtimeMs, 212);
    EXPECT_EQ(rec.frames[2].frame, 4);
    EXPECT_EQ(rec.frames[2].realtimeMs, 261);
    ASSERT_EQ(rec.frames[2].events.size(), 3u);
    EXPECT_EQ(rec.frames[2].events[0].world.y, -1e-7f);
    EXPECT_TRUE(rec.frames[2].events[0].inWorld) << "a replay hands the engine the world point";
    EXPECT_EQ(rec.frames[2].events[2].type, T::BackKey);
    EXPECT_EQ(rec.frames[3].realtimeMs, 900);
    EXPECT_TRUE(rec.frames[3].events[0].paused);
    EXPECT_FALSE(rec.frames[3].events[1].paused);
    EXPECT_EQ(rec.frames[3].events.back().type, T::Quit);
    EXPECT_THAT(text, HasSubstr("\n2 16 down -12.5,301.25\n"));
    EXPECT_THAT(text, HasSubstr("\n5 16 at 900 pause resume quit\n"));
}

// A recording of this version with the given header lines and frame lines, and an end line of
// `frames` frames whose checksum fits.
std::string Recorded(const std::string& frameLines, const std::string& header = "", int64_t frames = 5) {
    std::string text = "potion-shop-recording 1\nversion " POTION_SHOP_VERSION
                       "\nseed 1\nwall-clock 2026-01-01 09:00:00.000\nlanguage en\n"
                       "adverts watch-ms 5000 load-ms 1500 fill 1 fail-loads 0\n" +
                       header + "frames\n" + frameLines;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(RecordingWriter::Fnv1a(RecordingWriter::kFnvOffset, text)));
    return text + "end " + std::to_string(frames) + " " + hex + "\n";
}

TEST(RecordingFormat, WrongLinesAreRefusedWithTheirLine) {
    // Each case replaces the frame lines of a good recording; the checksum is made to fit, so what
    // is refused is the line itself.
    const auto withFrames = [](const std::string& frames, const std::string& header = "") {
        return Recorded(frames, header);
    };
    ASSERT_TRUE(RecordingReader::parse(withFrames("1 0 at 5\n3 16 down 1,2\n")).ok());
    // A script's spellings read too: the back key as `key back`, a point with a sign.
    ASSERT_TRUE(RecordingReader::parse(withFrames("1 16 key back back up +1,-2\n")).ok());
    // Real time may stand still from one frame to the next, never go back.
    ASSERT_TRUE(RecordingReader::parse(withFrames("1 16 at 1000\n4 16 at 1032\n")).ok());
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {withFrames("1 0\n1 16\n"), "line 9: a frame line starts with its frame"},
        {withFrames("6 16\n"), "at most 5"},
        {withFrames("1 -3\n"), "a frame line starts with its frame"},
        {withFrames("1 16 tap 1,2\n"), "unknown input 'tap'"},
        {withFrames("1 16 down 1;2\n"), "'down' wants a point"},
        {withFrames("1 16 key menu\n"), "'key' wants 'back'"},
        {withFrames("1 16 down nan,2\n"), "'down' wants a point"},
        {withFrames("1 16 at\n"), "'at' wants the real time"},
        {withFrames("1 16 at 100\n2 16 at 50\n"), "real time goes backwards"},
        // Frame 3 ran at 1032 (two frames of 16 after frame 1): frame 4 cannot come at 1020.
        {withFrames("1 16 at 1000\n4 16 at 1020\n"), "real time goes backwards"},
        {withFrames("1 999999999 at 999999999999\n"), "real time runs past"},
        {withFrames("1 1000000001\n"), "a frame line starts with its frame"},
        {withFrames("1 16\n   \n2 x\n"), "line 10: a frame line"},
        {withFrames("", "save ../../etc/passwd AAAA\n"), "is not a save file of the game"},
        {withFrames("", "save .old/Coin.df AAAA\n"), "is not a save file of the game"},
        {withFrames("", "save /Coin.df AAAA\n"), "is not a save file of the game"},
        {withFrames("", "save Coin.df AAA\n"), "not base64"},
        {withFrames("", "save Coin.df AA==\nsave Coin.df AA==\n"), "appears twice"},
        {withFrames("", "seed 2\n"), "'seed' appears twice"},
        {withFrames("", "colour blue\n"), "'colour' line is not one of the header's lines"},
    };
    for (const auto& c : cases) {
        const RecordingReader::Result r = RecordingReader::parse(c.text);
        EXPECT_THAT(r.error, HasSubstr(c.message)) << c.text;
        EXPECT_TRUE(r.recording.frames.empty() && r.recording.header.saves.empty());
    }
    EXPECT_THAT(RecordingReader::parse("potion-shop-recording 2\n").error,
                HasSubstr("format this game does not read"));
}

TEST(RecordingFormat, TheCommandLineKeepsReplaysApartFromScriptsAndTheGamesOwnSaves) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--headless", "--replay", "r.rec"}, "--replay needs --save-dir"},
        {{"--headless", "--replay", "r.rec", "--save-dir", "d", "--script", "s"}, "--replay and --script"},
        {{"--headless", "--replay", "r.rec", "--save-dir", "d", "--seed", "3"}, "--replay and --seed"},
        {{"--replay", "r.rec", "--save-dir", "d"}, "--replay works only with --headless"},
        {{"--headless", "--record", "r.rec"}, "--record records a player's session"},
        {{"--dump-state", "s.json"}, "--dump-state works only with --headless"},
        {{"--no-record", "--record", "r.rec"}, "--record and --no-record cannot be combined"},
        {{"--headless", "--no-record"}, "--no-record works only in the window"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(CommandLine::parse(c.args, "assets").error, HasSubstr(c.message)) << c.args.back();
    EXPECT_TRUE(CommandLine::parse({"--record", "r.rec", "--dump-state", "s.json"}, "assets").ok());
    EXPECT_TRUE(CommandLine::parse({"--no-record"}, "assets").options.noRecord);
}

// A recording that says it ran far more frames than any session: refused with the bound it broke
// and how to raise it, before anything runs (without the bound it ran for half an hour).
TEST_F(Replay, AReplayRunsAtMostMaxFramesAndALongerOneIsRefusedAtOnce) {
    const std::string binary = POTION_BINARY_DIR "/app/potion-shop";
    const auto replay = [&](int64_t frames, const std::string& extra) {
        const fs::path file = dir / ("end-" + std::to_string(frames) + ".rec");
        std::ofstream(file, std::ios::binary) << Recorded("1 16 at 0\n", "", frames);
        // The time-out only ends a run that ignores the bound.
        const std::string cmd = "timeout 120 '" + binary + "' --headless --replay '" + file.string() +
                                "' --save-dir '" + (dir / "save").string() + "' " + extra + " 2>&1";
        BinaryResult r;
        FILE* pipe = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n = 0;
        while (pipe && (n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
        const int raw = pipe ? pclose(pipe) : -1;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    };
    const BinaryResult huge = replay(1'000'000'000, "");
    EXPECT_EQ(huge.status, 2) << huge.out;
    EXPECT_THAT(huge.out, HasSubstr("refused: it runs 1000000000 frames"));
    EXPECT_THAT(huge.out, HasSubstr("--max-frames"));
    EXPECT_FALSE(fs::exists(dir / "save" / "Coin.df"));

    const BinaryResult over = replay(3000, "--max-frames 2999");
    EXPECT_EQ(over.status, 2) << over.out;
    EXPECT_THAT(over.out, HasSubstr("--max-frames 2999"));
    const BinaryResult within = replay(3000, "--max-frames 3000 --dump-state -");
    EXPECT_EQ(within.status, 0) << within.out;
    ASSERT_EQ(JsonLines(within.out).size(), 1u) << within.out;
    EXPECT_EQ(JsonLines(within.out)[0]["frame"], 3000);
    EXPECT_THAT(CommandLine::parse({"--headless", "--max-frames", "9"}, "assets").error,
                HasSubstr("--max-frames works only with --replay"));
}

// A bug report comes from anyone, and a replay's save folder may lie in a shared temporary folder:
// a folder or sibling that is a link (another user's, pointing at the player's own saves) is refused
// before anything is touched, and a link inside the folder is replaced, never followed.
TEST_F(Replay, AReplayNeverFollowsALinkInOrBesideItsSaveFolder) {
    const fs::path victim = dir / "players-own";
    std::ofstream(dir / "save.txt") << "set nCoin 88888\npause\nquit\n";
    const auto playersOwn = [&] {
        fs::remove_all(victim);
        return RunBinary("--headless --script '" + (dir / "save.txt").string() + "' --save-dir '" +
                         victim.string() + "'")
            .status;
    };
    ASSERT_EQ(playersOwn(), 0);
    const std::map<std::string, std::string> kept = SaveFiles(victim);
    ASSERT_EQ(kept.at("Coin.df").empty(), false);
    const fs::path recording = dir / "bug.rec";
    std::ofstream(recording, std::ios::binary) << Recorded(
        "1 16 at 0\n", "save Coin.df " + RecordingWriter::Base64(NrbfWriter::WriteInt64(5)) + "\n", 2);
    const struct {
        const char* name;
        const char* link;  // made a link to the player's folder (or, for a file, to its Coin.df)
        bool refused;
    } cases[] = {
        {"the folder", "tmp", true},
        {"the .previous sibling", "tmp.previous", true},
        {"the .saving sibling", "tmp.saving", true},
        {"a file inside", "tmp/Coin.df", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* s : {"tmp", "tmp.saving", "tmp.previous"}) fs::remove_all(dir / s);
        ASSERT_EQ(playersOwn(), 0);
        if (std::string(c.link) == "tmp/Coin.df") {
            fs::create_directories(dir / "tmp");
            fs::create_symlink(victim / "Coin.df", dir / c.link);
        } else {
            fs::create_directory_symlink(victim, dir / c.link);
        }
        const BinaryResult r = ReplayBinary(recording, dir / "tmp");
        EXPECT_EQ(r.status, c.refused ? 2 : 0) << r.out;
        if (c.refused) {
            EXPECT_THAT(r.out, HasSubstr("is a link"));
        } else {
            EXPECT_FALSE(fs::is_symlink(dir / c.link)) << "the link itself was replaced";
        }
        EXPECT_TRUE(SaveFiles(victim) == kept) << "the player's own saves are untouched";
    }
}

// --record FILE writes a file of the player's choosing; a link found under that name (planted in a
// shared temporary folder) is refused, never written through.
TEST_F(Replay, ARecordingIsNeverWrittenThroughALink) {
    const fs::path victim = dir / "notes.txt";
    std::ofstream(victim) << "mine";
    fs::create_symlink(victim, dir / "bug.rec");
    Options options;
    options.saveDir = (dir / "SaveData").string();
    options.recordPath = (dir / "bug.rec").string();
    headless::HeadlessPlatform backend(POTION_SOURCE_DIR "/assets", options.saveDir);
    std::string why;
    EXPECT_EQ(GameStart(options, std::cerr).record(backend, 1, why), nullptr);
    EXPECT_THAT(why, HasSubstr("bug.rec"));
    std::ifstream in(victim);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "mine");
}

// A file that is not a recording costs no more memory than its first line; one that starts like a
// recording costs a small multiple of its size, not tens of times it.
TEST(RecordingMemory, AHostileFileIsReadInOnePassWithinASmallMultipleOfItsSize) {
    const fs::path dir = BinaryTempDir("recording-memory");
    // The file is written in pieces: the test holds none of it when the binary starts (a child's
    // peak counts what it shared with the test before it started).
    const auto peakKb = [&](const std::string& firstLine, int64_t newlinesKb) {
        const fs::path file = dir / "hostile.rec";
        {
            std::ofstream out(file, std::ios::binary);
            out << firstLine;
            const std::string piece(1024, '\n');
            for (int64_t i = 0; i < newlinesKb; ++i) out << piece;
        }
        const pid_t pid =
            StartBinary({"--headless", "--replay", file.string(), "--save-dir", (dir / "save").string()});
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
        return static_cast<int64_t>(usage.ru_maxrss);
    };
    const int64_t base = peakKb("x\n", 0);
    const int64_t sizeKb = 48 * 1024;
    EXPECT_LT(peakKb("", sizeKb) - base, sizeKb / 8) << "read past a first line that is not a recording's";
    EXPECT_LT(peakKb("potion-shop-recording 1\n", sizeKb) - base, 3 * sizeKb);
    fs::remove_all(dir);
}

}  // namespace
