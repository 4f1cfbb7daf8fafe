// The runner's script commands on a scene of the tests' own: timing in frames, pointer positions,
// targets, keys, app pause, field changes, dumps, quitting and the frame limit.
#include <fstream>

#include <gmock/gmock.h>

#include "RunnerScene.h"
#include "engine/StateSections.h"

namespace runner_test {
namespace {

using ::testing::HasSubstr;

// Screen points go through the camera's float arithmetic: equal to a small fraction of a pixel.
void ExpectAt(eng::Vec2 got, eng::Vec2 want) {
    // Each axis is checked on its own, so a point may be off by up to 0.01 pixel in both.
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.y, want.y, 1e-2);
}

// A tap costs two frames: the press is delivered in the first and the release in the second, both
// at the target's centre.
TEST_F(RunnerFixture, TapPressesOneFrameAndReleasesTheNext) {
    ASSERT_EQ(Run("tap @button\n"), 0) << err.str();
    EXPECT_EQ(Frames(), 2);
    // Asserted rather than expected, because the lines below index both frames and would read past
    // the end of a shorter record.
    ASSERT_EQ(record->frames.size(), 2u);
    EXPECT_TRUE(record->frames[0].held);
    ExpectAt(record->frames[0].pointer, Screen(100, 300));
    EXPECT_FALSE(record->frames[1].held);
    ExpectAt(record->frames[1].pointer, Screen(100, 300));
    EXPECT_EQ(record->clicks, 1);
}

// 150,340 lies 50 and 40 units off the button's centre at 100,300 but still inside it, 0,0 hits
// neither target, and -150,-350 is the pad's centre. So one click and one "down" are due from
// three taps.
TEST_F(RunnerFixture, PointTargetsAreWorldUnits) {
    ASSERT_EQ(Run("tap 150,340\ntap 0,0\ntap -150,-350\n"), 0) << err.str();
    EXPECT_EQ(record->clicks, 1);
    ExpectAt(record->frames[0].pointer, Screen(150, 340));
    // The pad's pivot is its corner; its target is the centre of its rectangle.
    EXPECT_EQ(record->count("down"), 1);
}

// Frame 0 presses at the start, frames 1 to 6 move by a sixth of the way each, frames 7 and 8 hold
// still at the end, and frame 9 releases there. Frame 3, for example, is at t = 3/6, the midpoint
// of the two screen points.
TEST_F(RunnerFixture, DragRunsTenFramesAlongAStraightLine) {
    ASSERT_EQ(Run("drag @pad @button\n"), 0) << err.str();
    ASSERT_EQ(Frames(), 10);
    const eng::Vec2 from = Screen(-150, -350), to = Screen(100, 300);
    const auto& f = record->frames;
    ExpectAt(f[0].pointer, from);
    for (int i = 1; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6.0f;
        EXPECT_NEAR(f[i].pointer.x, from.x + (to.x - from.x) * t, 1e-3) << "move frame " << i;
        EXPECT_NEAR(f[i].pointer.y, from.y + (to.y - from.y) * t, 1e-3) << "move frame " << i;
    }
    // The pointer stays held through the two resting frames as well, so the release is a frame of
    // its own.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(f[i].held) << "frame " << i;
    ExpectAt(f[7].pointer, to);
    ExpectAt(f[8].pointer, to);
    EXPECT_FALSE(f[9].held);
    ExpectAt(f[9].pointer, to);
    // The release belongs to the press: the pad hears it, the button under the release does not click.
    EXPECT_EQ(record->events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(record->clicks, 0);
}

// The raw commands only queue their events and run no frame. Both frames counted here come from
// the two "frames 1" lines.
TEST_F(RunnerFixture, RawPointerEventsArriveOnTheNextFrame) {
    ASSERT_EQ(Run("down @button\nmove 0,0\nframes 1\nup @button\nframes 1\n"), 0) << err.str();
    ASSERT_EQ(Frames(), 2);
    // Down and move were both delivered in frame 1: held, at the move's point.
    EXPECT_TRUE(record->frames[0].held);
    ExpectAt(record->frames[0].pointer, Screen(0, 0));
    EXPECT_FALSE(record->frames[1].held);
    // The press and the release are both on the button, so the trip to 0,0 in between does not
    // cancel the click.
    EXPECT_EQ(record->clicks, 1);
}

TEST_F(RunnerFixture, WaitRunsWholeFramesUntilTheTimeHasPassed) {
    const struct {
        int ms;
        int frames;
    } cases[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {100, 6}, {101, 7}, {1000, 60}};
    // The count is ms * 60 / 1000 rounded up: 16 ms is 0.96 of a frame and runs 1, 17 ms is 1.02
    // and runs 2. Exact multiples must not gain a frame through rounding: 100 ms is 6, not 7.
    // Frames() starts again from zero with each Run.
    for (const auto& c : cases) {
        ASSERT_EQ(Run("wait " + std::to_string(c.ms) + "\n"), 0) << err.str();
        EXPECT_EQ(Frames(), c.frames) << "wait " << c.ms;
    }
}

// The key line runs no frame itself. The first two frames have indexes 0 and 1, so the key shows
// at index 2 and is gone at 3 without any release command.
TEST_F(RunnerFixture, BackKeyIsDownForTheNextFrameOnly) {
    ASSERT_EQ(Run("frames 2\nkey back\nframes 2\n"), 0) << err.str();
    ASSERT_EQ(record->frames.size(), 4u);
    EXPECT_FALSE(record->frames[1].back);
    EXPECT_TRUE(record->frames[2].back);
    EXPECT_FALSE(record->frames[3].back);
}

TEST_F(RunnerFixture, WallClockFollowsGameTimeFromAFixedDate) {
    ASSERT_EQ(Run("key back\nwait 500\nkey back\nframes 1\n"), 0) << err.str();
    // -1 means not found yet. The loop puts the first frame with the key into first and a later
    // one into second, so a valid second implies a valid first and both are fit to index with.
    int first = -1, second = -1;
    for (size_t i = 0; i < record->frames.size(); ++i)
        if (record->frames[i].back) (first < 0 ? first : second) = static_cast<int>(i);
    ASSERT_GE(second, 0);
    EXPECT_EQ(first, 0);
    // The first frame already reads one frame of elapsed time, not zero. The tolerance of 0.001 ms
    // is ten clock ticks.
    EXPECT_NEAR(record->frames[0].wallMs, 1000.0 / 60.0, 1e-3);  // 100 ns ticks
    // Two presses half a second apart read as half a second on the wall clock.
    EXPECT_NEAR(record->frames[second].wallMs - record->frames[first].wallMs, 500.0, 1000.0 / 60.0);
}

// No frame lies between pause and resume, yet both are heard in script order: the pair is not
// reduced to its final state, and neither line adds a frame.
TEST_F(RunnerFixture, PauseAndResumeReachComponentsAtOnce) {
    ASSERT_EQ(Run("frames 1\npause\nresume\nframes 1\n"), 0) << err.str();
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(record->events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(RunnerFixture, SetChangesScalarsArrayEntriesAndShelfRecords) {
    ASSERT_EQ(Run("set nCoin 12345\nset nHartPoint[2] 77\nset cPotionData[3].nLevel 4\n"
                  "set cPotionData[3].bEnable true\nset bMakeGuideEnd 1\nset eLanguage 0\n"
                  "set nCoinUpDelayTime[15] -5\n"),
              0)
        << err.str();
    // The script has no frame line, so these values come from the set commands alone. The game
    // data is still there to read after the run has ended.
    const G_CommonData& d = *G_CommonData::Instance();
    EXPECT_EQ(d.nCoin, 12345);
    EXPECT_EQ(d.nHartPoint[2], 77);
    // The neighbouring entry keeps its starting value of 30, which would show a write to the wrong
    // index.
    EXPECT_EQ(d.nHartPoint[1], 30);
    EXPECT_EQ(d.cPotionData[3].nLevel, 4);
    EXPECT_TRUE(d.cPotionData[3].bEnable);
    EXPECT_TRUE(d.bMakeGuideEnd);
    // An untouched eLanguage dumps as 1, so reading KOREAN (0) proves that the command changed it.
    EXPECT_EQ(d.eLanguage, G_Defines::LANGUAGE::KOREAN);
    EXPECT_EQ(d.nCoinUpDelayTime[15], -5);
}

TEST_F(RunnerFixture, SetBeyondAnArrayStopsAtItsLine) {
    EXPECT_EQ(Run("frames 1\nset nHartPoint[6] 1\nframes 5\n"), 2);
    EXPECT_THAT(err.str(), HasSubstr("script:2: nHartPoint[6] is out of range"));
    EXPECT_EQ(Frames(), 1);
}

TEST_F(RunnerFixture, DumpShowsGameFieldsClockSceneSectionsAndLog) {
    // Each section is a name and a function returning JSON text. An empty text leaves the section
    // out, and a text that does not parse must not spoil the rest of the dump.
    auto scenes = [this](eng::Engine& engine) {
        MakeScene(record)(engine);
        eng::StateSections::add("message", [] { return eng::StateSections::quote("Lack of \"coins\"\n"); });
        eng::StateSections::add("quest", [] { return std::string(); });  // part absent: left out
        eng::StateSections::add("broken", [] { return std::string("{nope"); });
    };
    ASSERT_EQ(Run("frames 3\nset nCoin 5\ndump -\n", scenes), 0) << err.str();
    // The whole output is parsed as one document, so "dump -" must write nothing else beside the
    // state.
    const auto state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["nCoin"], 5);
    EXPECT_EQ(state["frame"], 3);
    // Three frames of 1/60 s are 50 ms.
    EXPECT_EQ(state["time_ms"], 50);
    EXPECT_EQ(state["scene"], 0);
    EXPECT_EQ(state["eLanguage"], 1);
    EXPECT_EQ(state["nHartPoint"], nlohmann::json({30, 30, 30, 30, 30, 30}));
    ASSERT_EQ(state["cPotionData"].size(), 16u);
    EXPECT_EQ(state["cPotionData"][0], nlohmann::json({{"bEnable", false}, {"nType", 0}, {"nLevel", 0}}));
    for (const char* key :
         {"nMakePrice", "nLastPotionLevel", "nGarbageLevel", "nGarbageCount", "nNowPotType", "nPotLevel",
          "nQuestProgress", "nSaveData_QuestState", "nSaveData_EnableQuest", "nSaveData_NormalQuest",
          "nAutoPlayTime", "bQuestGuideEnd", "bMakeGuideEnd", "bMergeGuideEnd", "bBinGuideEnd",
          "nCoinUpDelayTime", "nElipsedTime", "bADReward"})
        EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state["message"], "Lack of \"coins\"\n");
    EXPECT_FALSE(state.contains("quest"));
    // The broken text is replaced by an object with an "error" entry, which keeps the dump itself
    // valid JSON.
    EXPECT_TRUE(state["broken"].contains("error"));
    EXPECT_EQ(state["log"], nlohmann::json::array());
}

// The dump command captures the state at its own line, after 2 frames, while dumpStatePath is
// written when the run ends, after 3.
TEST_F(RunnerFixture, DumpToAFileAndTheEndDump) {
    const std::string mid = (dir / "mid.json").string();
    options.dumpStatePath = (dir / "end.json").string();
    std::filesystem::create_directories(dir);
    ASSERT_EQ(Run("frames 2\ndump " + mid + "\nframes 1\n"), 0) << err.str();
    std::ifstream a(mid), b(options.dumpStatePath);
    EXPECT_EQ(nlohmann::json::parse(a)["frame"], 2);
    EXPECT_EQ(nlohmann::json::parse(b)["frame"], 3);
}

// A failed write returns 1, whereas errors in the script itself return 2.
TEST_F(RunnerFixture, DumpThatCannotBeWrittenFailsNamingTheLine) {
    EXPECT_EQ(Run("frames 1\ndump " + (dir / "missing" / "x.json").string() + "\n"), 1);
    EXPECT_THAT(err.str(), HasSubstr("script:2: cannot write"));
}

TEST_F(RunnerFixture, QuitDestroysTheSceneAndEndsTheRun) {
    options.dumpStatePath = "-";
    // The lines after quit must not run: "frames 5" would raise the count, and the unknown
    // @nothing would turn the result into 2.
    ASSERT_EQ(Run("frames 2\nquit\nframes 5\ntap @nothing\n"), 0) << err.str();
    EXPECT_EQ(Frames(), 2);
    EXPECT_EQ(record->count("destroy"), 1);
    // The engine outlives its scene, so it can still be asked here, and the end dump can still be
    // written.
    EXPECT_FALSE(runner->engine()->sceneLive());
    EXPECT_EQ(nlohmann::json::parse(out.str())["frame"], 2);
}

TEST_F(RunnerFixture, NamedTargetsAreLookedUpWhenTheirLineRuns) {
    auto late = [this](eng::Engine& e) { MakeScene(record, 3)(e); };
    EXPECT_EQ(Run("frames 3\ntap @late\n", late), 0) << err.str();
    // Three waiting frames plus the two of the tap.
    EXPECT_EQ(Frames(), 5);

    EXPECT_EQ(Run("frames 1\ntap @late\n", late), 2);
    EXPECT_THAT(err.str(), HasSubstr("script:2: unknown target @late"));
    EXPECT_EQ(Frames(), 1);

    EXPECT_EQ(Run("\n# the game's board is not in this scene\ndrag @slot0 @bin\n"), 2);
    EXPECT_THAT(err.str(), HasSubstr("script:3: target @slot0 is not available"));
    EXPECT_EQ(Frames(), 0);
}

// A limit of 5 stops inside "frames 10" before the tap is reached, and still returns 0. A limit of
// 8 keeps running for 6 frames after the script has ended. A limit of 0 means no frames at all,
// not "no limit".
TEST_F(RunnerFixture, FrameLimitCutsOrExtendsTheScript) {
    options.frames = 5;
    ASSERT_EQ(Run("frames 10\ntap @button\n"), 0);
    EXPECT_EQ(Frames(), 5);
    EXPECT_EQ(record->clicks, 0);
    options.frames = 8;
    ASSERT_EQ(Run("frames 2\n"), 0);
    EXPECT_EQ(Frames(), 8);
    options.frames = 0;
    ASSERT_EQ(Run("tap @button\n"), 0);
    EXPECT_EQ(Frames(), 0);
}

TEST_F(RunnerFixture, WithoutAScriptTheRunLasts600Frames) {
    // Run always takes a script text, so the runner is built by hand here.
    runner = std::make_unique<HeadlessRunner>(options, MakeScene(record), out, err);
    ASSERT_EQ(runner->run(), 0) << err.str();
    EXPECT_EQ(Frames(), 600);
}

TEST_F(RunnerFixture, SyntaxErrorsStopBeforeAnyFrame) {
    EXPECT_EQ(Run("frames 5\ntap @button\nfly away\n"), 2);
    EXPECT_EQ(err.str(), "script:3: unknown command 'fly'\n");
    EXPECT_EQ(runner->engine(), nullptr);
    EXPECT_TRUE(record->frames.empty());
}

TEST_F(RunnerFixture, SaveFolderIsCreatedOrRefused) {
    ASSERT_FALSE(std::filesystem::exists(options.saveDir));
    ASSERT_EQ(Run("frames 1\n"), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_directory(options.saveDir));
    EXPECT_EQ(G_SaveCtr::Instance()->t_FilePath, options.saveDir + "/");

    // The save controller is a singleton that would otherwise carry its state from the first run
    // into the second.
    G_SaveCtr::ResetInstanceForTests();
    std::ofstream((dir / "file").string()) << "x";
    // A plain file already holds this path, so no folder can be made there.
    options.saveDir = (dir / "file").string();
    EXPECT_EQ(Run("frames 1\n"), 2);
    EXPECT_THAT(err.str(), HasSubstr("cannot use save folder"));
}

TEST_F(RunnerFixture, SameSeedSameRunOtherSeedOtherDraws) {
    options.seed = 42;
    ASSERT_EQ(Run("frames 20\ntap @button\ndump -\n"), 0);
    const std::string first = out.str();
    const std::vector<float> draws = record->randoms;

    // The dump includes the game fields, so the second run has to start from fresh game data to
    // match the first byte for byte.
    G_CommonData::ResetInstanceForTests();
    ASSERT_EQ(Run("frames 20\ntap @button\ndump -\n"), 0);
    EXPECT_EQ(out.str(), first);
    EXPECT_EQ(record->randoms, draws);

    options.seed = 43;
    // 22 frames equal the 20 plus the tap's 2, so the draws do not differ merely because one run
    // was shorter.
    ASSERT_EQ(Run("frames 22\n"), 0);
    EXPECT_NE(record->randoms, draws);
}

}  // namespace
}  // namespace runner_test
