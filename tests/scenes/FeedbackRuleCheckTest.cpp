// The answers the game gives the player are sights only: the same round (brews and merges, a price
// out of reach, a wrong delivery, a cancel without the fee and one with it, both advert rewards and
// one press of the back key) ends in the same state and writes the same save files with the sights
// left out, except the state's own "feedback" section.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/HeadlessRunner.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/FeedbackSights.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Round {
    std::vector<nlohmann::ordered_json> dumps;  // every state the script dumped, in order
    fs::path saves;
};

class FeedbackRuleCheck : public ::testing::Test {
  protected:
    void TearDown() override {
        FeedbackSights::bLeftOut = false;
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        fs::remove_all(dir);
    }

    Round Play(bool leftOut) {
        FeedbackSights::bLeftOut = leftOut;
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        Round round;
        round.saves = dir / (leftOut ? "left-out" : "shown");
        Options options;
        options.headless = true;
        options.seed = 5;
        options.saveDir = round.saves.string();
        options.assetsDir = std::string(POTION_SOURCE_DIR) + "/assets";
        std::ostringstream out, err;
        {
            HeadlessRunner runner(options, RegisterGameScenes, out, err);
            EXPECT_EQ(
                runner.runScript(ReadAll(std::string(POTION_SOURCE_DIR) + "/tests/scripts/feedback-run.txt")),
                0)
                << err.str();
        }
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) round.dumps.push_back(nlohmann::ordered_json::parse(line));
        return round;
    }

    fs::path dir = fs::temp_directory_path() / ("potion-feedback-rule-" + std::to_string(::getpid()));
};

TEST_F(FeedbackRuleCheck, TheSameRoundEndsAlikeWithTheSightsLeftOut) {
    const Round shown = Play(false);
    const Round leftOut = Play(true);
    ASSERT_EQ(shown.dumps.size(), 3u);
    ASSERT_EQ(leftOut.dumps.size(), shown.dumps.size());
    for (size_t i = 0; i < shown.dumps.size(); ++i) {
        ASSERT_TRUE(shown.dumps[i].contains("feedback")) << "dump " << i;
        EXPECT_FALSE(leftOut.dumps[i].contains("feedback")) << "dump " << i;
        auto rules = shown.dumps[i];
        rules.erase("feedback");
        EXPECT_EQ(rules, leftOut.dumps[i]) << "dump " << i;
    }
    // The round met the answers: the gold counted in, the back notice showed, the hearts fell.
    EXPECT_LT(shown.dumps[0]["feedback"]["coinShown"], shown.dumps[0]["nCoin"]);
    EXPECT_EQ(shown.dumps[1]["feedback"]["backNotice"], true);
    EXPECT_EQ(shown.dumps[2]["nHartPoint"][0], 30 - 15);

    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(shown.saves)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path other = leftOut.saves / entry.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(other)) << entry.path().filename();
    }
    EXPECT_EQ(files, 19u);
}

}  // namespace
