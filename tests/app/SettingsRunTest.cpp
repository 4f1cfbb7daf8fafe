// The settings popup through the real binary: the language switch (the letter, the shop and a
// restart in Korean, every value kept), sound off (nothing reaches the sound backend) and on again,
// the new game asked twice (and nothing changed after the first answer), the settings file beside
// the save folder (damaged: the defaults, a warning, the game plays; --language over it).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "game/core/G_Defines.h"
#include "game/core/G_Text.h"
#include "tests/app/BinaryRun.h"

namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

constexpr size_t kKorean = static_cast<size_t>(G_Defines::LANGUAGE::KOREAN);
constexpr size_t kEnglish = static_cast<size_t>(G_Defines::LANGUAGE::ENGLISH);

class SettingsRun : public ::testing::Test {
  protected:
    void TearDown() override { fs::remove_all(dir); }

    // One run on the test's save folder; its state dumps in order.
    std::vector<Json> Play(const std::string& script, const std::string& extra = "") {
        const fs::path file = dir / ("run" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        last = RunBinary("--headless --seed 3 --script '" + file.string() + "' --save-dir '" + save.string() +
                             "' " + extra,
                         true);
        EXPECT_EQ(last.status, 0) << last.out;
        return JsonLines(last.out);
    }

    std::string SettingsText() const {
        std::ifstream in(settingsFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir = BinaryTempDir("settings");
    fs::path save = dir / "SaveData";
    fs::path settingsFile = dir / "SaveData.settings";
    BinaryResult last;
    int runs = 0;
};

// Waits for customer 0's letter (an orange potion of level 2 has been made) and opens it.
const char* const kOpenLetter =
    "set nLastPotionLevel[2] 2\n"
    "wait 10000\n"
    "tap @letter\n"
    "wait 1300\n";

TEST_F(SettingsRun, KoreanInTheWorkshopReachesTheLetterTheShopAndARestartKeepingEveryValue) {
    const auto english = Play(
        "set nCoin 12345\ntap @brew\nwait 500\ndump -\n"
        "tap @settings\ntap @settings_language\nwait 500\ndump -\n"
        "tap @settings_close\n" +
        std::string(kOpenLetter) + "dump -\ntap @menu_shop\nwait 300\ndump -\nquit\n");
    ASSERT_EQ(english.size(), 4u) << last.out;
    const Json& before = english[0];
    const Json& switched = english[1];
    EXPECT_EQ(switched["eLanguage"], 0);
    EXPECT_EQ(switched["settings"]["language"], "ko");
    EXPECT_EQ(switched["settings"]["open"], true) << "the popup stays open in the new language";
    // Only the texts changed.
    EXPECT_EQ(switched["nCoin"], before["nCoin"]);
    EXPECT_EQ(switched["nMakePrice"], before["nMakePrice"]);
    EXPECT_EQ(switched["slots"], before["slots"]);
    EXPECT_EQ(switched["cPotionData"], before["cPotionData"]);

    const std::string& firstLine = G_Text::Instance()->cQuestMsg[kKorean][0].listMsg.at(0)->at(0);
    const std::string typed = english[2]["quest"]["txMsg"];
    ASSERT_FALSE(typed.empty()) << english[2].dump();
    EXPECT_EQ(firstLine.rfind(typed, 0), 0u) << "typed '" << typed << "' is not the start of the Korean line";
    EXPECT_EQ(english[3]["shop"]["name"], G_Text::Instance()->strPotName[kKorean][0]);
    EXPECT_THAT(SettingsText(), HasSubstr("language = ko"));

    // A restart keeps Korean; switching back brings English and keeps it too.
    const auto restarted = Play(
        "wait 300\ndump -\ntap @settings\ntap @settings_language\nwait 300\ntap @settings_close\n"
        "tap @menu_shop\nwait 300\ndump -\n");
    ASSERT_EQ(restarted.size(), 2u) << last.out;
    EXPECT_EQ(restarted[0]["eLanguage"], 0);
    EXPECT_EQ(restarted[0]["nCoin"], english[3]["nCoin"]);
    EXPECT_EQ(restarted[1]["eLanguage"], 1);
    EXPECT_EQ(restarted[1]["shop"]["name"], G_Text::Instance()->strPotName[kEnglish][0]);
    EXPECT_THAT(SettingsText(), HasSubstr("language = en"));
}

TEST_F(SettingsRun, SoundOffStartsNoSoundThroughALetterAMergeAndTheBinAndOnAgainTheyPlay) {
    // Two equal potions and the orange level that brings customer 0's letter, saved for the next run.
    Play(
        "set cPotionData[0].bEnable true\nset cPotionData[0].nLevel 1\n"
        "set cPotionData[1].bEnable true\nset cPotionData[1].nLevel 1\n"
        "set cPotionData[2].bEnable true\nset cPotionData[2].nType 3\nset cPotionData[2].nLevel 1\n"
        "tap @settings\ntap @settings_sound\ntap @settings_close\nquit\n");
    EXPECT_THAT(SettingsText(), HasSubstr("sound = off"));

    const auto quiet = Play("wait 300\ndrag @slot0 @slot1\nwait 600\ndrag @slot2 @bin\nwait 600\n" +
                            std::string(kOpenLetter) +
                            "tap @brew\nwait 300\ndump -\n"
                            "tap @settings\ntap @settings_sound\ntap @settings_close\n"
                            "tap @brew\nwait 300\ndump -\n");
    ASSERT_EQ(quiet.size(), 2u) << last.out;
    const Json& off = quiet[0];
    EXPECT_EQ(off["settings"]["sound"], false);
    // All three happened...
    EXPECT_EQ(off["nLastPotionLevel"][0], 2) << "the merge";
    EXPECT_GT(off["nGarbageCount"].get<int>(), 0) << "the bin";
    EXPECT_GE(off["quest"]["eState"].get<int>(), 2) << "the letter";
    // ... and not one sound was started.
    EXPECT_EQ(off["sounds"], Json::object());

    const Json& on = quiet[1];
    EXPECT_EQ(on["settings"]["sound"], true);
    EXPECT_GT(on["sounds"].value("Sound/brewing", 0), 0) << on["sounds"].dump();
}

TEST_F(SettingsRun, NewGameAfterBothConfirmationsStartsOverAndNoGenerationComesBack) {
    const auto played = Play(
        "set nCoin 99999\ntap @brew\ntap @brew\npause\nresume\npause\nwait 300\n"
        // Each question's button shows where the finger just pressed: it takes presses after 300 ms.
        "tap @settings\ntap @settings_new_game\nwait 300\ntap @settings_confirm\ndump -\n"
        "tap @settings_close\ndump -\n"
        "tap @settings\ntap @settings_new_game\nwait 300\ntap @settings_confirm\nwait 300\ntap "
        "@settings_confirm\n"
        "wait 100\ndump -\n"
        "quit\n");
    ASSERT_EQ(played.size(), 3u) << last.out;
    const Json& asked = played[0];
    EXPECT_EQ(asked["settings"]["confirm"], 2);
    EXPECT_EQ(asked["nCoin"], 99999 - 100 - 110);
    EXPECT_EQ(asked["slots"][1]["nState"], 1);
    // Closed after the first confirmation: nothing changed.
    const Json& kept = played[1];
    EXPECT_EQ(kept["settings"]["open"], false);
    EXPECT_EQ(kept["nCoin"], asked["nCoin"]);
    EXPECT_EQ(kept["slots"], asked["slots"]);
    EXPECT_EQ(kept["nMakePrice"], 120);

    const Json& fresh = played[2];
    EXPECT_EQ(fresh["nCoin"], 2000);
    EXPECT_EQ(fresh["nMakePrice"], 100);
    for (const Json& slot : fresh["slots"]) EXPECT_EQ(slot["nState"], 0);

    const auto restarted = Play("dump -\n");
    ASSERT_EQ(restarted.size(), 1u) << last.out;
    EXPECT_EQ(restarted[0]["nCoin"], 2000);
    EXPECT_EQ(restarted[0]["bMakeGuideEnd"], false);
    for (const Json& slot : restarted[0]["slots"]) EXPECT_EQ(slot["nState"], 0);
    // Without the save folder the fallback generation loads: it too holds the new game.
    ASSERT_TRUE(fs::exists(dir / "SaveData.previous"));
    fs::remove_all(save);
    const auto fallback = Play("dump -\n");
    ASSERT_EQ(fallback.size(), 1u) << last.out;
    EXPECT_EQ(fallback[0]["nCoin"], 2000);
    for (const Json& slot : fallback[0]["slots"]) EXPECT_EQ(slot["nState"], 0);
}

TEST_F(SettingsRun, DamagedSettingsFileMeansTheDefaultsAWarningAndTheGamePlays) {
    struct Case {
        const char* name;
        std::string content;  // empty: a folder where the file should be
        const char* shows = "using the defaults";
    };
    const Case cases[] = {
        {"bad value", "sound = loud\nlanguage = ko\n"},
        {"no key", "language\n"},
        {"binary", std::string("\x00\xff\xfe language = ko", 17)},
        {"a folder", ""},
        // Repeated escaped: the terminal is not driven by the file.
        {"terminal escape", "sound = \x1b[2Jgone\n", "sound cannot be '\\x1b[2Jgone'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(settingsFile);
        if (c.content.empty())
            fs::create_directories(settingsFile);
        else
            std::ofstream(settingsFile, std::ios::binary) << c.content;
        const auto dumps = Play("tap @brew\nwait 300\ndump -\n");
        EXPECT_THAT(last.out, HasSubstr("using the defaults"));
        EXPECT_THAT(last.out, HasSubstr(c.shows));
        EXPECT_EQ(last.out.find('\x1b'), std::string::npos);
        ASSERT_EQ(dumps.size(), 1u) << last.out;
        EXPECT_EQ(dumps[0]["settings"]["sound"], true);
        EXPECT_EQ(dumps[0]["settings"]["language"], "en");
        EXPECT_EQ(dumps[0]["slots"][0]["nState"], 1) << "the game plays";
    }
}

TEST_F(SettingsRun, LanguageOptionWinsOverTheFileForThatRun) {
    std::ofstream(settingsFile) << "sound = off\nlanguage = ko\n";
    const auto given = Play("dump -\n", "--language en");
    ASSERT_EQ(given.size(), 1u) << last.out;
    EXPECT_EQ(given[0]["eLanguage"], 1);
    EXPECT_EQ(given[0]["settings"]["sound"], false);
    const auto fromFile = Play("dump -\n");
    ASSERT_EQ(fromFile.size(), 1u) << last.out;
    EXPECT_EQ(fromFile[0]["eLanguage"], 0);
}

// The settings file's temporary is created afresh, never opened through what lies under its name:
// a link planted there (to another of the player's files) is not written through.
TEST_F(SettingsRun, TheSettingsFileIsNeverWrittenThroughALinkAtItsTemporary) {
    const fs::path victim = dir / "notes.txt";
    std::ofstream(victim) << "mine";
    fs::create_symlink(victim, dir / "SaveData.settings.tmp");
    Play("tap @settings\ntap @settings_sound\ntap @settings_close\nquit\n");
    std::ifstream in(victim);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "mine");
    EXPECT_THAT(SettingsText(), HasSubstr("sound = off"));
}

}  // namespace
