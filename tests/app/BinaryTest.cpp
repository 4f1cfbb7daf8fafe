// The real potion-shop binary: exit codes, the state JSON on standard output, script errors.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/app/BinaryRun.h"

namespace {

using ::testing::HasSubstr;

using Result = BinaryResult;

// Drives the built program from outside: a test writes a script into its own temporary folder,
// runs the binary headless on it, then judges the exit status and the printed JSON. State is
// printed once at the end by --dump-state, or at chosen moments by dump lines in the script. Most
// runs get a save folder inside the temporary one, so a run starts without an earlier game's
// progress.
std::filesystem::path TempDir(const std::string& name) {
    return BinaryTempDir(name);
}

TEST(Binary, HeadlessRunPrintsTheStateJson) {
    const auto dir = TempDir("dump");
    const Result r =
        RunBinary("--headless --frames 10 --dump-state - --save-dir '" + (dir / "save").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["frame"], 10);
    // Ten frames at 60 a second last 166.67 ms, and the fraction is cut off, not rounded.
    EXPECT_EQ(state["time_ms"], 166);
    EXPECT_TRUE(state.contains("nCoin"));
    std::filesystem::remove_all(dir);
}

TEST(Binary, BadScriptLineExitsTwoNamingTheLine) {
    const auto dir = TempDir("script");
    // The empty second line still counts, which makes the bad set line number 3 in the message.
    std::ofstream(dir / "bad.txt") << "frames 2\n\nset nCoin lots\n";
    // RunBinary throws standard error away unless its last argument is true, so tests that look
    // for an error text pass it.
    const Result r = RunBinary("--headless --script '" + (dir / "bad.txt").string() + "'", true);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.out, HasSubstr("script:3: bad number 'lots'"));
    std::filesystem::remove_all(dir);
}

TEST(Binary, SameSeedAndScriptGiveTheSameState) {
    const auto dir = TempDir("seed");
    std::ofstream(dir / "brew.txt") << "set nCoin 100000\ntap @brew\ntap @brew\ntap @brew\nwait 1000\n";
    // Each run saves under its own name. With a shared folder the second run would start from the
    // first one's save, and the outputs could differ despite equal seeds.
    auto run = [&](const std::string& name, int seed) {
        return RunBinary("--headless --seed " + std::to_string(seed) + " --script '" +
                         (dir / "brew.txt").string() + "' --dump-state - --save-dir '" +
                         (dir / name).string() + "'");
    };
    const Result a = run("a", 7), b = run("b", 7);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // The wait of 1000 ms takes 60 frames at 60 a second, leaving 6 for the script lines before
    // it.
    EXPECT_EQ(nlohmann::json::parse(a.out)["frame"], 66);
    std::filesystem::remove_all(dir);
}

TEST(Binary, KoreanLanguageOption) {
    const auto dir = TempDir("ko");
    const Result r = RunBinary("--headless --frames 2 --language ko --dump-state - --save-dir '" +
                               (dir / "save").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(r.out)["eLanguage"], 0);
    std::filesystem::remove_all(dir);
}

// The README's example script is a real one: it must run as it stands.
TEST(Binary, TheReadmeExampleRuns) {
    std::ifstream readme(POTION_SOURCE_DIR "/README.md");
    std::string line, script;
    bool inExample = false, inBlock = false;
    while (std::getline(readme, line)) {
        if (line.rfind("### Example", 0) == 0) inExample = true;
        if (!inExample) continue;
        // The first fence after the heading opens the block and is skipped together with any
        // language tag on it; the second ends the search, so later blocks in the README are not
        // picked up.
        if (line.rfind("```", 0) == 0) {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock) script += line + "\n";
    }
    ASSERT_FALSE(script.empty()) << "no example script in README.md";
    const auto dir = TempDir("readme");
    std::ofstream(dir / "example.txt") << script;
    const Result r = RunBinary("--headless --script '" + (dir / "example.txt").string() + "' --save-dir '" +
                               (dir / "save").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    // With exceptions turned off, output that is not JSON gives a discarded value, and the next
    // check can print it. No --dump-state is passed, so the example has to print the state itself,
    // as exactly one document.
    const auto state = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << r.out;
    EXPECT_EQ(state["slots"].size(), 16u);
    std::filesystem::remove_all(dir);
}

// A gold advert watched to its end through the stand-in's options, and the same offer offline.
TEST(Binary, AdvertOptionsReachTheStandIn) {
    const auto dir = TempDir("ads");
    // Starting from 0 coins makes the final 50000 the reward alone. The advert loads in 0 ms and
    // lasts 1 second, so the wait of 1000 is just long enough to earn it before the close.
    std::ofstream(dir / "gold.txt") << "set nCoin 0\ntap @menu_ad\ntap @ad_gold\nwait 1000\ntap @ad_close\n"
                                       "frames 2\ntap @reward_close\n";
    const Result watched =
        RunBinary("--headless --ad-load-ms 0 --ad-watch-seconds 1 --script '" + (dir / "gold.txt").string() +
                  "' --dump-state - --save-dir '" + (dir / "a").string() + "'");
    ASSERT_EQ(watched.status, 0) << watched.out;
    EXPECT_EQ(nlohmann::json::parse(watched.out)["nCoin"], 50000);

    // The wait of 2000 outlasts the default load time of 1500 ms, so the tap comes after the load
    // has failed and not while it is still under way.
    std::ofstream(dir / "offline.txt") << "set nCoin 0\nwait 2000\ntap @menu_ad\ntap @ad_gold\nwait 1000\n";
    const Result offline = RunBinary("--headless --ad-offline --script '" + (dir / "offline.txt").string() +
                                     "' --dump-state - --save-dir '" + (dir / "b").string() + "'");
    ASSERT_EQ(offline.status, 0) << offline.out;
    const auto state = nlohmann::json::parse(offline.out);
    EXPECT_EQ(state["message"], "No playable ADs");
    EXPECT_EQ(state["adverts"]["showing"], false);
    EXPECT_EQ(state["nCoin"], 0);

    std::ofstream(dir / "ads.txt") << "rewarded_unit = ok/1\nbanner_unit = two words\n";
    const Result bad =
        RunBinary("--headless --frames 1 --ad-settings '" + (dir / "ads.txt").string() + "'", true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.out, HasSubstr("ads.txt' line 2: banner_unit wants"));
    std::filesystem::remove_all(dir);
}

TEST(Binary, UsageErrorsExitTwoAndHelpExitsZero) {
    EXPECT_EQ(RunBinary("--headless --seed x").status, 2);
    EXPECT_EQ(RunBinary("--headless --script /nonexistent/script.txt").status, 2);
    // POTION_SOURCE_DIR is a string literal that the compiler joins to the text before it; it
    // names a folder that exists, unlike the path above.
    const Result folder = RunBinary("--headless --script " POTION_SOURCE_DIR, true);
    EXPECT_EQ(folder.status, 2);
    EXPECT_THAT(folder.out, HasSubstr("it is a folder"));
    const Result help = RunBinary("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--dump-state"));
    for (const char* option : {"--ad-load-ms", "--ad-offline", "--ad-fail-loads", "--ad-settings",
                               "--ad-rewarded-unit", "--ad-banner-unit", "--ad-test-device"})
        EXPECT_THAT(help.out, HasSubstr(option));
}

// Seed 3 brews orange level-1 potions into slots 0, 2, 9 and 15; three merges make the first
// orange level 3, which the panel announces until its skip control is tapped.
TEST(Binary, ANewPotionIsAnnouncedAndSkippedByName) {
    const auto dir = TempDir("announce");
    std::ofstream script(dir / "announce.txt");
    script << "set nCoin 500000\n";
    for (int i = 0; i < 16; ++i) script << "tap @brew\n";
    // The first two drags make two level-2 potions, in slots 2 and 15, and the third merges those
    // into level 3. The pauses let each merge finish before the next drag.
    script << "wait 600\ndump -\n"
              "drag @slot0 @slot2\nwait 600\ndrag @slot9 @slot15\nwait 600\n"
              "drag @slot2 @slot15\nwait 1500\ndump -\ntap @announce_skip\ndump -\n";
    // The stream must be closed before the run, or the binary could read a script whose end is
    // still in the buffer.
    script.close();
    const Result r = RunBinary("--headless --seed 3 --script '" + (dir / "announce.txt").string() +
                               "' --save-dir '" + (dir / "save").string() + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(r.out);
    std::string brewed, shown, skipped;
    ASSERT_TRUE(std::getline(lines, brewed) && std::getline(lines, shown) && std::getline(lines, skipped))
        << r.out;
    const auto before = nlohmann::json::parse(brewed);
    // The drags are only merges if these slots share a colour. Checking it first makes a change in
    // the random sequence fail here with a clear message, not later at the announcement.
    for (int slot : {0, 2, 9, 15})
        ASSERT_EQ(before["slots"][slot]["nType"], 2) << "seed 3 brews differently now";
    EXPECT_EQ(before["announce"], nlohmann::json::parse(R"({"active":false,"nType":0,"nIndex":0})"));
    EXPECT_EQ(nlohmann::json::parse(shown)["announce"],
              nlohmann::json::parse(R"({"active":true,"nType":2,"nIndex":3})"));
    EXPECT_EQ(nlohmann::json::parse(skipped)["announce"]["active"], false);
    std::filesystem::remove_all(dir);
}

}  // namespace
