// A played round as a script through the headless runner, on the real game: brewing, dragging,
// merging and discarding by named targets, checked in the state the runner dumps.
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless/HeadlessRunner.h"
#include "engine/Engine.h"
#include "engine/TextLabel.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/GameScenes.h"

namespace {

class ScriptedPlay : public ::testing::Test {
  protected:
    void TearDown() override {
        runner.reset();
        G_SaveCtr::SetSaveFolder("");
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        std::filesystem::remove_all(dir);
    }
    // Each run is a new process on its own empty save folder.
    int Run(const std::string& script, Options::Language language = Options::Language::English) {
        runner.reset();
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        const std::string save = (dir / ("save" + std::to_string(++runs))).string();
        std::filesystem::remove_all(save);
        Options options;
        options.headless = true;
        options.seed = 7;
        options.saveDir = save;
        options.assetsDir = std::string(POTION_SOURCE_DIR) + "/assets";
        options.language = language;
        out.str("");
        err.str("");
        runner = std::make_unique<HeadlessRunner>(options, RegisterGameScenes, out, err);
        return runner->runScript(script);
    }
    nlohmann::ordered_json State() const { return runner->state(); }

    // One folder per test and process: ctest runs tests side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("potion-scripted-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    int runs = 0;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessRunner> runner;
};

const char* kEightBrews =
    "set nCoin 100000\n"
    "tap @brew\ntap @brew\ntap @brew\ntap @brew\ntap @brew\ntap @brew\ntap @brew\ntap @brew\n"
    "wait 300\n";

TEST_F(ScriptedPlay, BrewDragMergeAndDiscardByName) {
    // With the seed fixed the brews repeat: a first run shows which colours landed where.
    ASSERT_EQ(Run(kEightBrews), 0) << err.str();
    const auto first = State()["slots"];
    ASSERT_EQ(first.size(), 16u);
    int a = -1, b = -1;  // eight potions of four colours hold a pair
    for (int i = 0; i < 8 && b < 0; ++i)
        for (int j = i + 1; j < 8 && b < 0; ++j)
            if (first[i]["nType"] == first[j]["nType"]) a = i, b = j;
    ASSERT_GE(b, 0);
    const int other = (b == 7) ? 6 : 7;  // a potion that is neither of the pair
    ASSERT_NE(other, a);

    std::ostringstream script;
    script << kEightBrews << "drag @slot" << a << " @slot" << b << "\n"
           << "wait 600\n"
           << "drag @slot" << other << " @bin\n"
           << "drag @slot" << (other == 7 ? 6 : 5) << " @slot12\n"
           << "tap @menu_book\n";
    ASSERT_EQ(Run(script.str()), 0) << err.str();
    const auto s = State();
    auto want = first;
    want[b]["nLevel"] = 2;
    want[a]["nState"] = 0;
    const int moved = other == 7 ? 6 : 5;
    want[12] = {{"nState", 1}, {"nType", first[moved]["nType"]}, {"nLevel", 1}};
    want[moved]["nState"] = 0;
    want[other]["nState"] = 0;
    EXPECT_EQ(s["slots"], want);
    EXPECT_EQ(s["nLastPotionLevel"][first[b]["nType"].get<int>()], 2);
    EXPECT_EQ(s["nGarbageCount"], 1);
    EXPECT_EQ(s["nMakePrice"], 180);
    EXPECT_EQ(s["message"], "");
    EXPECT_EQ(s["scene"], 0);
}

TEST_F(ScriptedPlay, ShopBuyUpgradeAndEquipByName) {
    const char* script =
        "set nCoin 6500\n"
        "tap @menu_shop\n"
        "tap @shop_right\n"
        "tap @shop_equip\n"  // not owned: nothing
        "tap @shop_buy\n"    // 2000, equipped at once
        "wait 300\n"         // the upgrade button showed under the finger: armed after 300 ms
        "tap @shop_buy\n"    // hidden now: a tap there reaches the upgrade button instead
        "dump -\n"
        "tap @shop_right\n"
        "tap @shop_upgrade\n"  // cauldron 2 is not owned: its buy button shows, 2000 is not enough
        "tap @menu_shop\n"     // closed again
        "tap @brew\n";
    ASSERT_EQ(Run(script), 0) << err.str();
    const auto first = nlohmann::json::parse(out.str().substr(0, out.str().find('\n')));
    EXPECT_EQ(first["nCoin"], 500);
    EXPECT_EQ(first["nPotLevel"], nlohmann::json::parse("[0, 2, 0, 0, 0]"));
    EXPECT_EQ(first["nNowPotType"], 1);
    EXPECT_EQ(first["shop"]["level"], "Lv.2");
    EXPECT_EQ(first["shop"]["equipped"], true);
    const auto s = State();
    EXPECT_EQ(s["nCoin"], 400);  // one brew
    EXPECT_EQ(s["message"], "Lack of coins");
    EXPECT_EQ(s["shop"]["open"], false);
    EXPECT_EQ(s["shop"]["nPotType"], 2);
    EXPECT_EQ(s["nPotLevel"], first["nPotLevel"]);
}

TEST_F(ScriptedPlay, TargetsOfAGoneSceneAreErrorsNamingTheLine) {
    // The back key twice within a second leaves for the title screen: the shelf is gone.
    EXPECT_EQ(Run("tap @brew\nkey back\nframes 10\nkey back\nframes 2\ntap @brew\n"),
              HeadlessRunner::kExitUsage);
    EXPECT_NE(err.str().find("script:6: target @brew is not available"), std::string::npos) << err.str();
}

std::string Text(eng::Engine& e, const std::string& path) {
    eng::Object* o = e.findObject(path);
    return o ? o->getComponent<eng::TextLabel>()->text() : "(missing " + path + ")";
}

TEST_F(ScriptedPlay, CaptionsFollowTheLanguage) {
    const struct {
        Options::Language language;
        const char* brew;
        const char* book;
    } cases[] = {{Options::Language::English, "BREW", "CUSTOMER BOOK"},
                 {Options::Language::Korean, "제조", "손님 도감"}};
    for (const auto& c : cases) {
        ASSERT_EQ(Run("tap @menu_book\n", c.language), 0) << err.str();
        eng::Engine& e = *runner->engine();
        EXPECT_EQ(Text(e, "GameRoot/Workshop/BrewButton/Caption"), c.brew);
        EXPECT_EQ(Text(e, "GameRoot/Workshop/BrewButton/Caption/Face"), c.brew);
        EXPECT_EQ(Text(e, "GameRoot/Pages/Page_Book/Title"), c.book);
    }
}

TEST_F(ScriptedPlay, TwoBackKeysWithinASecondReachTheTitle) {
    ASSERT_EQ(Run("key back\nframes 59\nkey back\nframes 2\n"), 0) << err.str();
    EXPECT_EQ(State()["scene"], 1);
    EXPECT_FALSE(State().contains("slots"));
}

}  // namespace
