// The game's typical sequence through the real binary, as a player plays it: brewing, merges up to
// an orange level-3 potion and its announcement, the first customer's letter with its typed lines,
// the delivery, the coin and heart fly-ins, the payment, and the next letter after the idle wait.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/core/G_Defines.h"
#include "game/core/G_Text.h"
#include "tests/app/BinaryRun.h"

namespace {

using Json = nlohmann::json;

constexpr int kOrange = 2;
constexpr int kBrews = 16;

class TypicalSequence : public ::testing::Test {
  protected:
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Each run starts from an empty save folder, so the same seed brews the same potions.
    BinaryResult Run(const std::string& script, int seed) {
        const std::string name = "run" + std::to_string(++runs);
        std::ofstream(dir / (name + ".txt")) << script;
        return RunBinary("--headless --seed " + std::to_string(seed) + " --script '" +
                             (dir / (name + ".txt")).string() + "' --save-dir '" + (dir / name).string() +
                             "'",
                         true);
    }

    std::filesystem::path dir = BinaryTempDir("typical");
    int runs = 0;
};

std::string Brews(int count) {
    std::string s = "set nCoin 100000\n";
    for (int i = 0; i < count; ++i) s += "tap @brew\n";
    return s + "wait 300\n";
}

TEST_F(TypicalSequence, MergeAnnouncementLetterLinesDeliveryPaymentAndTheNextLetter) {
    // A seed whose brews hold four orange potions; the brews up to the fourth are kept.
    int seed = 0, brews = 0;
    std::vector<int> orange, others;
    for (int s = 1; s <= 40 && orange.size() < 4; ++s) {
        const BinaryResult r = Run(Brews(kBrews) + "dump -\nquit\n", s);
        ASSERT_EQ(r.status, 0) << r.out;
        const Json slots = JsonLines(r.out).at(0)["slots"];
        orange.clear();
        others.clear();
        for (int i = 0; i < kBrews && orange.size() < 4; ++i)
            (slots[i]["nType"] == kOrange ? orange : others).push_back(i);
        seed = s;
        brews = static_cast<int>(orange.size() + others.size());
    }
    ASSERT_EQ(orange.size(), 4u) << "no seed in 1..40 brews four orange potions";
    // Line 0 of customer 0's first story quest, in English.
    const auto& lines =
        *G_Text::Instance()->cQuestMsg[static_cast<size_t>(G_Defines::LANGUAGE::ENGLISH)][0].listMsg.at(0);
    ASSERT_EQ(lines.size(), 4u);

    std::ostringstream script;
    script << Brews(brews);
    for (int i : others) script << "drag @slot" << i << " @bin\n";  // only the orange potions stay
    script << "dump -\n"                                            // 0
           << "drag @slot" << orange[0] << " @slot" << orange[1] << "\n"
           << "drag @slot" << orange[2] << " @slot" << orange[3] << "\n"
           << "wait 600\n"
           << "drag @slot" << orange[1] << " @slot" << orange[3] << "\n"
           << "wait 1500\n"
           << "dump -\n"  // 1: the letter waits, the new level is announced
           << "tap @announce_skip\n"
           << "tap @letter\n"
           << "wait 1300\n"
           << "dump -\n";  // 2: the first line types
    for (size_t line = 0; line < lines.size(); ++line)
        script << "wait 100\ntap @letter_text\ndump -\n"   // 3 + 2 line: the line is complete
               << "tap @letter_text\nwait 100\ndump -\n";  // 4 + 2 line: moved on
    script << "drag @slot" << orange[3] << " @customer\n"
           << "set nCoin 0\n"
           << "dump -\n"  // 11: delivered
           << "wait 1000\n"
           << "dump -\n"  // 12: the burst and the fly-ins, not yet paid
           << "wait 2500\n"
           << "dump -\n"  // 13: paid
           << "wait 8500\n"
           << "dump -\n"  // 14: the next letter
           << "quit\n";
    const BinaryResult r = Run(script.str(), seed);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<Json> d = JsonLines(r.out);
    ASSERT_EQ(d.size(), 15u) << r.out;

    // No letter from brewing; the orange merges bring customer 0's first quest.
    EXPECT_EQ(d[0]["quest"]["eState"], 0);
    EXPECT_EQ(d[0]["nLastPotionLevel"][kOrange], -1);
    EXPECT_EQ(d[1]["nLastPotionLevel"][kOrange], 3);
    EXPECT_EQ(d[1]["quest"]["eState"], 1);
    EXPECT_EQ(d[1]["quest"]["nStep"], 1);
    EXPECT_EQ(d[1]["quest"]["nEnableQuest"], 0);
    EXPECT_EQ(d[1]["quest"]["nType"], kOrange);
    EXPECT_EQ(d[1]["quest"]["nLevel"], 3);
    EXPECT_EQ(d[1]["slots"][orange[3]]["nLevel"], 3);
    EXPECT_EQ(d[1]["announce"]["active"], true);
    EXPECT_EQ(d[1]["announce"]["nType"], kOrange);
    EXPECT_EQ(d[1]["announce"]["nIndex"], 3);
    EXPECT_EQ(d[2]["announce"]["active"], false);

    // The letter opens and its four lines type; each tap completes a line, the next moves on.
    EXPECT_EQ(d[2]["quest"]["eState"], 2);
    const std::string typing = d[2]["quest"]["txMsg"];
    EXPECT_FALSE(typing.empty());
    EXPECT_LT(typing.size(), lines[0].size());
    EXPECT_EQ(lines[0].compare(0, typing.size(), typing), 0);
    for (size_t line = 0; line < lines.size(); ++line) {
        const Json& complete = d[3 + 2 * line]["quest"];
        EXPECT_EQ(complete["txMsg"], lines[line]) << "line " << line;
        EXPECT_EQ(complete["nMsgIndex"], line);
    }
    for (size_t line = 0; line + 1 < lines.size(); ++line)
        EXPECT_EQ(d[4 + 2 * line]["quest"]["nMsgIndex"], line + 1) << "line " << line;
    EXPECT_EQ(d[10]["quest"]["eState"], 3);
    EXPECT_EQ(d[10]["quest"]["txMsg"], "");

    // The customer takes the potion; the payment waits for the coins to land.
    EXPECT_EQ(d[11]["slots"][orange[3]]["nState"], 0);
    EXPECT_EQ(d[11]["nSaveData_QuestState"], 4);
    EXPECT_EQ(d[12]["quest"]["eState"], 4);
    EXPECT_EQ(d[12]["nCoin"], 0);
    EXPECT_EQ(d[13]["quest"]["eState"], 0);
    EXPECT_EQ(d[13]["nCoin"], 2700);  // the shelf is empty: nothing else earns
    EXPECT_EQ(d[13]["nQuestProgress"][0], 1);
    EXPECT_EQ(d[13]["nHartPoint"][0], 35);

    // 8000 ms of idle time later customer 0 writes again: story quest 1, orange level 4.
    EXPECT_EQ(d[14]["quest"]["eState"], 1);
    EXPECT_EQ(d[14]["quest"]["nEnableQuest"], 0);
    EXPECT_EQ(d[14]["quest"]["nNormalQuest"], -1);
    EXPECT_EQ(d[14]["quest"]["nLevel"], 4);
    EXPECT_EQ(d[14]["quest"]["nRewardCoin"], 8100);
}

}  // namespace
