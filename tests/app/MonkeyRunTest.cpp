// The random player on the real game: a seed replays its run exactly, it plays every kind of move
// including restarts, and a broken rule stops it with the frame, the seed and what broke.
#include <gmock/gmock.h>

#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/GameScenes.h"
#include "RunnerScene.h"

namespace runner_test {
namespace {

using ::testing::HasSubstr;

class MonkeyRun : public RunnerFixture {
protected:
    int Monkey(uint32_t seed, int64_t frames, const std::string& folder) {
        runner.reset();
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        out.str("");
        err.str("");
        options.monkeySeed = seed;
        options.frames = frames;
        options.saveDir = (dir / folder).string();
        options.assetsDir = POTION_SOURCE_DIR "/assets";
        runner = std::make_unique<HeadlessRunner>(options, RegisterGameScenes, out, err);
        return runner->run();
    }
};

TEST_F(MonkeyRun, ASeedReplaysTheSameRun) {
    ASSERT_EQ(Monkey(21, 12000, "a"), 0) << err.str();
    const std::string first = err.str();
    const auto state = runner->state();
    ASSERT_EQ(Monkey(21, 12000, "b"), 0) << err.str();
    EXPECT_EQ(err.str(), first);
    EXPECT_EQ(runner->state(), state);
    // The summary: the whole length ran, with moves and restarts.
    EXPECT_THAT(first, HasSubstr("monkey: seed 21, 12000 frames, "));
    EXPECT_THAT(first, HasSubstr(" 0 invariant failures"));
    EXPECT_THAT(first, ::testing::Not(HasSubstr(" 0 restarts")));
    // The player brewed (the brewing tutorial ended) and coins moved.
    EXPECT_EQ(state["bMakeGuideEnd"], true);
    EXPECT_NE(state["nCoin"], 2000);
}

TEST_F(MonkeyRun, ABrokenRuleStopsTheRunNamingFrameSeedAndRule) {
    // A damaged save with hearts beyond 100: the rule breaks as soon as the game has loaded it.
    G_SaveCtr::SetSaveFolder((dir / "damaged").string());
    G_CommonData::Instance()->nHartPoint[4] = 150;
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    G_SaveCtr::SetSaveFolder("");
    EXPECT_EQ(Monkey(9, 600, "damaged"), HeadlessRunner::kExitInvariant);
    EXPECT_THAT(err.str(), HasSubstr("monkey: invariant broken at frame 0 (seed 9, move 0: (start-up)): "
                                     "hearts above 100: nHartPoint[4] = 150"));
}

}  // namespace
}  // namespace runner_test
