// Three minutes of magic through the real binary, as a player gets them: the magic advert watched
// from a fresh save with 100000 coins, then the shop left to play by itself. Checked once a second of
// game time and at the end, and against the save the run leaves behind.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/BinaryRun.h"

namespace {

using Json = nlohmann::json;
using ::testing::MatchesRegex;

constexpr int kMagicMs = 180000;
// One a second, a little past the end of the magic: the magic counts the frame's whole
// milliseconds (16 of each 16.7), so its three minutes last 187.5 seconds of the run.
constexpr int kDumps = 192;

// The shelf the board shows and the shelf records the save holds say the same.
void ExpectShelfRecordsMatchTheBoard(const Json& state, const std::string& when) {
    for (int i = 0; i < 16; ++i) {
        const Json& slot = state["slots"][i];
        const Json& saved = state["cPotionData"][i];
        const bool filled = slot["nState"] != 0;
        EXPECT_EQ(saved["bEnable"], filled) << when << ", slot " << i;
        if (filled && saved["bEnable"] == true) {
            EXPECT_EQ(saved["nType"], slot["nType"]) << when << ", slot " << i;
            EXPECT_EQ(saved["nLevel"], slot["nLevel"]) << when << ", slot " << i;
        }
    }
}

TEST(AutoPlayRun, ThreeMinutesOfMagicFromAFreshSavePayQuestsAndMerge) {
    const auto dir = BinaryTempDir("autoplay");
    std::ostringstream script;
    script << "set nCoin 100000\n"
              "tap @menu_ad\ntap @ad_magic\nwait 1000\ntap @ad_close\nframes 2\ntap @reward_close\n"
              "tap @menu_ad\n"  // closes the advert page again

              "dump -\n";
    for (int i = 0; i < kDumps; ++i) script << "wait 1000\ndump -\n";
    script << "quit\n";
    std::ofstream(dir / "magic.txt") << script.str();
    const std::string save = (dir / "save").string();
    const BinaryResult r = RunBinary("--headless --seed 5 --ad-load-ms 0 --ad-watch-seconds 1 --script '" +
                                     (dir / "magic.txt").string() + "' --save-dir '" + save + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> d = JsonLines(r.out);
    ASSERT_EQ(d.size(), static_cast<size_t>(kDumps + 1));

    // The reward gives three minutes; a few frames of them have run by the first dump.
    const int64_t start = d.front()["nAutoPlayTime"];
    EXPECT_GT(start, kMagicMs - 200);
    EXPECT_LE(start, kMagicMs);

    int64_t before = start;
    for (size_t k = 0; k < d.size(); ++k) {
        const int64_t coins = d[k]["nCoin"], magic = d[k]["nAutoPlayTime"];
        ASSERT_GE(coins, 0) << "dump " << k;
        ASSERT_GE(magic, 0) << "dump " << k;
        if (before > 0 && k > 0) {
            EXPECT_LT(magic, before) << "the magic stood still at dump " << k;
        }
        before = magic;
    }
    const Json& end = d.back();
    EXPECT_EQ(end["nAutoPlayTime"], 0);

    // The remaining time at the top: minutes and seconds, whole seconds under a minute, then gone.
    EXPECT_EQ(d.front()["autoplay"]["label"], true);
    EXPECT_THAT(d.front()["autoplay"]["text"].get<std::string>(), MatchesRegex("2:5[0-9]"));
    for (const Json& state : d) {
        const int64_t magic = state["nAutoPlayTime"];
        if (magic > 0 && magic < 59000) {
            EXPECT_EQ(state["autoplay"]["text"], std::to_string(magic / 1000)) << magic;
        }
    }
    EXPECT_EQ(end["autoplay"]["label"], false);

    // Brewing went on all along: the price climbed from 100 with every brew.
    EXPECT_GT(end["nMakePrice"].get<int>(), 100 + 10 * 60);
    // Merges made: every colour went past its first level, some well past it.
    int highest = 0;
    for (const Json& level : end["nLastPotionLevel"]) highest = std::max(highest, level.get<int>());
    EXPECT_GE(highest, 5);
    // Quests paid: letters were opened, potions carried to the customer and paid for.
    int paid = 0;
    for (const Json& progress : end["nQuestProgress"]) paid += progress.get<int>();
    EXPECT_GE(paid, 1);

    // No move is left halfway once the magic is over: nothing is held, the shelf records are true.
    for (int i = 0; i < 16; ++i) EXPECT_NE(end["slots"][i]["nState"], 2) << "slot " << i << " still held";
    ExpectShelfRecordsMatchTheBoard(end, "at the end");

    // The save left behind brings back the same shelf.
    const BinaryResult again = RunBinary("--headless --frames 1 --dump-state - --save-dir '" + save + "'");
    ASSERT_EQ(again.status, 0) << again.out;
    const Json restored = Json::parse(again.out);
    for (int i = 0; i < 16; ++i) {
        const Json &was = end["slots"][i], &now = restored["slots"][i];
        EXPECT_EQ(now["nState"], was["nState"]) << "slot " << i;
        if (was["nState"] == 1) {  // an empty slot keeps no colour or level worth comparing
            EXPECT_EQ(now["nType"], was["nType"]) << "slot " << i;
            EXPECT_EQ(now["nLevel"], was["nLevel"]) << "slot " << i;
        }
    }
    EXPECT_EQ(restored["nCoin"], end["nCoin"]);
    EXPECT_EQ(restored["nAutoPlayTime"], 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
