// The random player on the real game: a seed replays its run exactly in a new process, it plays
// every kind of move including restarts, and a broken rule stops it with the frame, the seed and
// what broke.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "RunnerScene.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/GameScenes.h"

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

// A replay is a new process, as a failing run's replay is: the binary twice, fresh folders each.
TEST_F(MonkeyRun, ASeedReplaysTheSameRunInANewProcess) {
    const std::string bin = POTION_BINARY_DIR "/app/potion-shop";
    ASSERT_TRUE(std::filesystem::exists(bin)) << bin;
    std::filesystem::create_directories(dir);
    auto play = [&](const std::string& name, std::string& summary) {
        const std::filesystem::path save = dir / name, dump = dir / (name + ".json"),
                                    log = dir / (name + ".err");
        const std::string cmd = "'" + bin + "' --headless --monkey 19 --frames 12000 --save-dir '" +
                                save.string() + "/SaveData' --dump-state '" + dump.string() + "' 2>'" +
                                log.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream lines(log);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("monkey: ", 0) == 0) summary = line;
        return nlohmann::json::parse(std::ifstream(dump), nullptr, false);
    };
    std::string first, second;
    const auto a = play("a", first), b = play("b", second);
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(b, a);
    EXPECT_EQ(second, first);
    // The summary: the whole length ran, with moves and restarts.
    EXPECT_THAT(first, HasSubstr("monkey: seed 19, 12000 frames, "));
    EXPECT_THAT(first, HasSubstr(" 0 invariant failures"));
    EXPECT_THAT(first, ::testing::Not(HasSubstr(" 0 restarts")));
    // The player brewed (the brewing tutorial ended) and coins moved. (Some seeds' runs end in a new
    // game from the settings popup, which the monkey plays too; this one's does not.)
    EXPECT_EQ(a["bMakeGuideEnd"], true);
    EXPECT_NE(a["nCoin"], 2000);
}

// A second game in the same process starts as a new process would: nothing of the first game's
// engine or scene carries over into the next one.
TEST_F(MonkeyRun, ASeedReplaysTheSameRunInOneProcess) {
    for (const uint32_t seed : {21u, 5u}) {
        ASSERT_EQ(Monkey(seed, 12000, "first" + std::to_string(seed)), HeadlessRunner::kExitOk) << err.str();
        const nlohmann::ordered_json first = runner->state();
        const std::string firstSummary = err.str();
        ASSERT_EQ(Monkey(seed, 12000, "second" + std::to_string(seed)), HeadlessRunner::kExitOk) << err.str();
        EXPECT_EQ(runner->state().dump(1), first.dump(1)) << "seed " << seed;
        EXPECT_EQ(err.str(), firstSummary) << "seed " << seed;
    }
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
