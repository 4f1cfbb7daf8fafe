/*
 * Pins down the game's shared state: the values a first start begins with, the tables derived at
 * creation, the limits, and how a potion's type and level become a picture path and then a sprite.
 * The state is a single object for the whole process, reached through Instance(), so tests that
 * use it run in a fixture that resets it. The path rule and the limits need no instance and are
 * tested without the fixture. Sprite lookup also needs an engine whose resources hold the picture.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"
#include "tests/core/TestPlatform.h"

namespace {

class CommonData : public ::testing::Test {
  protected:
    // Reset on both sides: before, so values left by another suite cannot leak in, and after, so
    // changes such as nCoin = 5 do not leak out.
    void SetUp() override { G_CommonData::ResetInstanceForTests(); }
    void TearDown() override { G_CommonData::ResetInstanceForTests(); }
};

TEST_F(CommonData, FirstStartValues) {
    const G_CommonData& d = *G_CommonData::Instance();
    EXPECT_EQ(d.eLanguage, G_Defines::LANGUAGE::KOREAN);
    EXPECT_EQ(d.nCoin, 2000);
    EXPECT_EQ(d.nMakePrice, 100);
    EXPECT_EQ(d.nElipsedTime, 0);
    EXPECT_EQ(d.nTest_MultiSpeed, 1);
    // List lengths follow G_Defines::MAX: four here for POTION_TYPE, five pot levels for POT_TYPE,
    // six quest entries for QUEST_TYPE and sixteen slots for MAX_INVEN.
    EXPECT_EQ(d.nLastPotionLevel, (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(d.nGarbageLevel, 0);
    EXPECT_EQ(d.nGarbageCount, 0);
    EXPECT_EQ(d.nNowPotType, 0);
    EXPECT_EQ(d.nPotLevel, (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(d.nQuestProgress, (std::vector<int32_t>(6, 0)));
    EXPECT_EQ(d.nHartPoint, (std::vector<int32_t>(6, 30)));
    EXPECT_EQ(d.nAutoPlayTime, 0);
    EXPECT_FALSE(d.bQuestGuideEnd);
    EXPECT_FALSE(d.bMakeGuideEnd);
    EXPECT_FALSE(d.bMergeGuideEnd);
    EXPECT_FALSE(d.bBinGuideEnd);
    ASSERT_EQ(d.cPotionData.size(), 16u);
    for (const auto& p : d.cPotionData) EXPECT_EQ(p, (G_CommonData::SavePotionData{false, 0, 0}));
    EXPECT_EQ(d.nCoinUpDelayTime, (std::vector<int64_t>(16, 0)));
    EXPECT_EQ(d.nSaveData_QuestState, 0);
    EXPECT_EQ(d.nSaveData_EnableQuest, 0);
    EXPECT_EQ(d.nSaveData_NormalQuest, -1);
    EXPECT_FALSE(d.bADReward);
}

TEST_F(CommonData, CauldronTablesAreBuiltAtEveryStart) {
    // Ten entries, as many as the real table, so the values alone show whether it was rebuilt.
    G_CommonData::Instance()->nPotLevelByPrice.assign(10, 1);  // as if something had spoiled them
    G_CommonData::ResetInstanceForTests();
    const G_CommonData& d = *G_CommonData::Instance();
    // Each price doubles the one before, from 2000 to 2000 * 2^9 = 1024000. The rate table has
    // eleven entries, one more than the prices, because it starts at 0.
    EXPECT_EQ(d.nPotLevelByPrice,
              (std::vector<int32_t>{2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 512000, 1024000}));
    EXPECT_EQ(d.nPotLevelByRate,
              (std::vector<int32_t>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
}

TEST_F(CommonData, InstanceIsCreatedOnce) {
    G_CommonData* first = G_CommonData::Instance();
    first->nCoin = 5;
    EXPECT_EQ(G_CommonData::Instance(), first);
    EXPECT_EQ(G_CommonData::Instance()->nCoin, 5);
    EXPECT_EQ(G_Defines::Instance(), G_Defines::Instance());
}

TEST(Defines, LimitsAndLanguages) {
    EXPECT_EQ(G_Defines::MAX::POT_TYPE, 5);
    EXPECT_EQ(G_Defines::MAX::POT_LEVEL, 10);
    EXPECT_EQ(G_Defines::MAX::QUEST_TYPE, 6);
    EXPECT_EQ(G_Defines::MAX::HART_POINT, 100);
    EXPECT_EQ(G_Defines::MAX::POTION_TYPE, 4);
    EXPECT_EQ(G_Defines::MAX::POTION_LEVEL, 9);
    EXPECT_EQ(G_Defines::MAX::MAX_INVEN, 16);
    const int questMax[] = {G_Defines::QUEST_MAX::CHARACTER_00, G_Defines::QUEST_MAX::CHARACTER_01,
                            G_Defines::QUEST_MAX::CHARACTER_02, G_Defines::QUEST_MAX::CHARACTER_03,
                            G_Defines::QUEST_MAX::CHARACTER_04, G_Defines::QUEST_MAX::CHARACTER_05};
    EXPECT_EQ(std::vector<int>(std::begin(questMax), std::end(questMax)),
              (std::vector<int>{2, 5, 2, 3, 4, 5}));
    EXPECT_EQ(static_cast<int>(G_Defines::LANGUAGE::KOREAN), 0);
    EXPECT_EQ(static_cast<int>(G_Defines::LANGUAGE::ENGLISH), 1);
    // MAX is the number of languages, which holds only while it stays last in the enum.
    EXPECT_EQ(static_cast<int>(G_Defines::LANGUAGE::MAX), 2);
}

TEST(PotionSpritePath, FollowsTheRule) {
    struct Row {
        int32_t type, level;
        const char* path;
    };
    // The level is appended to a fixed "000", not padded to a width, so 10 gives "0010" and 100
    // gives "00100". A type outside 0..3 drops the colour folder and name and leaves a single
    // zero: type 4, level 1 gives "Images/potion/01".
    const Row rows[] = {
        {0, 1, "Images/potion/blue/blue_0001"},
        {3, 9, "Images/potion/purple/purple_0009"},
        {2, 10, "Images/potion/orange/orange_0010"},
        {1, 0, "Images/potion/green/green_0000"},
        {0, 100, "Images/potion/blue/blue_00100"},
        {4, 1, "Images/potion/01"},
        {-1, 5, "Images/potion/05"},
        {1, -3, "Images/potion/green/green_000-3"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(G_CommonData::GetPotionSpritePath(r.type, r.level), r.path) << r.type << "," << r.level;
}

TEST_F(CommonData, GetPotionSpriteLoadsFromResourcesOrGivesNone) {
    TestPlatform platform;
    eng::Engine engine(platform);
    // Registers only type 2, level 3, so the first lookup must return this very pointer and the
    // other two find nothing.
    const eng::Sprite* orange3 = engine.resources().addSprite("Images/potion/orange/orange_0003", {120, 150});
    const G_CommonData& d = *G_CommonData::Instance();
    EXPECT_EQ(d.GetPotionSprite(2, 3), orange3);
    EXPECT_EQ(d.GetPotionSprite(2, 4), nullptr);  // no sprite at that path
    EXPECT_EQ(d.GetPotionSprite(7, 3), nullptr);  // no colour part: "Images/potion/03"
}

}  // namespace
