// Which customer writes and when, what they ask for, and what a restart restores.
#include <string>

#include "game/core/G_SaveCtr.h"
#include "tests/quests/QuestFixture.h"

namespace {

using QuestChoice = QuestFixture;

TEST_F(QuestChoice, BrewingAloneBringsNoLetterTheFirstOrangeMergeDoes) {
    Data()->nCoin = 100000;
    for (int i = 0; i < 16; ++i) Tap("brew");
    WaitMs(20000);
    EXPECT_EQ(Quest()->eState, QuestMgr::EMPTY);
    EXPECT_FALSE(Find("GameRoot/Quest/Letter")->activeSelf());

    // Two orange potions of level 1 merged: the letter follows within a few frames.
    Put(0, 2, 1);
    Put(1, 2, 1);
    Drag("slot0", "slot1");
    ASSERT_TRUE(FramesUntil([&] { return Slot(1)->nState == InvenObjCtr::STATE_FILLED; }, 60));
    EXPECT_EQ(Data()->nLastPotionLevel[2], 2);
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL, 3));
    EXPECT_TRUE(Find("GameRoot/Quest/Letter")->activeInHierarchy());
    EXPECT_EQ(Quest()->nEnableQuest, 0);
    EXPECT_EQ(Quest()->nNormalQuest, -1);
    ASSERT_TRUE(Quest()->cNowTargetPotion.has_value());
    EXPECT_EQ(*Quest()->cNowTargetPotion, (QuestMgr::TargetPotion{2, 3}));
    EXPECT_EQ(Quest()->nRewardCoin, 2700);
}

TEST_F(QuestChoice, StoryQuestOneAfter8000msThenNormalQuestsAfter10000ms) {
    QuestMgr* q = Quest();
    Data()->nQuestProgress[0] = 1;
    ASSERT_TRUE(FramesUntil([&] { return q->nStep == 1; }, 1000));
    // 8000 ms of idle time, not the 10000 ms of a normal quest: customer 0's story quest 1.
    EXPECT_GE(q->nNormalTime, 8000);
    EXPECT_LT(q->nNormalTime, 8000 + 16);
    EXPECT_EQ(q->nEnableQuest, 0);
    EXPECT_EQ(q->nNormalQuest, -1);
    EXPECT_EQ(*q->cNowTargetPotion, (QuestMgr::TargetPotion{2, 4}));
    EXPECT_EQ(q->nRewardCoin, 8100);

    // With both story quests done only normal quests come, each after 10000 ms idle.
    Data()->nQuestProgress[0] = 2;
    q->eState = QuestMgr::EMPTY;
    q->nStep = 0;
    q->nNormalTime = 0;
    ASSERT_TRUE(FramesUntil([&] { return q->nStep == 1; }, 1000));
    EXPECT_GE(q->nNormalTime, 10000);
    EXPECT_LT(q->nNormalTime, 10000 + 16);
    EXPECT_NE(q->nNormalQuest, -1);
    EXPECT_EQ(q->nEnableQuest, q->nNormalQuest);
}

TEST_F(QuestChoice, NormalQuestsTakeTheCustomersColourAndTheHeartsLevel) {
    QuestMgr* q = Quest();
    const int colours[] = {2, 3, 0, 1};
    for (int c = 0; c < 6; ++c) {
        Data()->nHartPoint[static_cast<size_t>(c)] = 30;
        q->nNormalQuest = c;
        q->SetNormalQuest();
        EXPECT_EQ(q->nEnableQuest, c);
        ASSERT_TRUE(q->cNowTargetPotion.has_value());
        if (c <= 3) {
            EXPECT_EQ(q->cNowTargetPotion->nType, colours[c]) << c;
        }
        EXPECT_GE(q->cNowTargetPotion->nType, 0);
        EXPECT_LE(q->cNowTargetPotion->nType, 3);
        EXPECT_EQ(q->cNowTargetPotion->nLevel, 3) << c;
        EXPECT_EQ(q->nRewardCoin, 2700) << c;
    }
}

TEST(QuestLevels, HeartPointsGiveTheLevelAndTheLevelTheReward) {
    const struct {
        int hart, level;
    } table[] = {{-15, 1}, {15, 1}, {16, 2}, {25, 2}, {26, 3}, {35, 3}, {36, 4}, {45, 4}, {46, 5},
                 {55, 5},  {56, 6}, {65, 6}, {66, 7}, {75, 7}, {76, 8}, {85, 8}, {86, 9}, {100, 9}};
    for (const auto& row : table) EXPECT_EQ(QuestMgr::LevelOfHartPoint(row.hart), row.level) << row.hart;
    const int rewards[] = {300, 900, 2700, 8100, 24300, 72900, 218700, 656100, 1968300};
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(QuestMgr::RewardOf(level), rewards[level - 1]) << level;
}

// A restart with these saved quest fields.
struct Saved {
    const char* name;
    int32_t state, enable, normal, progress0;
    QuestMgr::STATE restored;
    int32_t customer;     // restored nEnableQuest
    int32_t normalQuest;  // restored nNormalQuest
    int64_t normalTime;   // restored idle time
};

class QuestRestore : public QuestFixture, public ::testing::WithParamInterface<Saved> {};

TEST_P(QuestRestore, FromTheSavedState) {
    const Saved& s = GetParam();
    Data()->nQuestProgress[0] = s.progress0;
    Data()->nHartPoint[4] = 60;
    Data()->nSaveData_QuestState = s.state;
    Data()->nSaveData_EnableQuest = s.enable;
    Data()->nSaveData_NormalQuest = s.normal;
    // Straight into the files and back, before any frame could mirror over the fields.
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    G_CommonData::ResetInstanceForTests();
    G_SaveCtr::ResetInstanceForTests();
    G_SaveCtr::SetSaveFolder(saveDir_);
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    QuestMgr* q = Quest();
    q->awake();  // creation again, on the loaded fields
    EXPECT_EQ(q->eState, s.restored);
    EXPECT_EQ(q->nStep, 0);
    EXPECT_EQ(q->nNormalQuest, s.normalQuest);
    EXPECT_EQ(q->nNormalTime, s.normalTime);
    if (s.restored == QuestMgr::EMPTY) {
        EXPECT_FALSE(q->cNowTargetPotion.has_value());
    } else {
        EXPECT_EQ(q->nEnableQuest, s.customer);
        ASSERT_TRUE(q->cNowTargetPotion.has_value());
        if (s.normal == -1) {
            EXPECT_EQ(*q->cNowTargetPotion, (QuestMgr::TargetPotion{2, 3 + s.progress0}));
        } else {
            EXPECT_EQ(q->cNowTargetPotion->nLevel, 6);  // customer 4 at 60 hearts
        }
    }
    // The saved progress is left as it was, whatever became of the quest.
    EXPECT_EQ(Data()->nQuestProgress[0], s.progress0);
    // The restored quest runs on without fault.
    WaitMs(3000);
}

INSTANTIATE_TEST_SUITE_P(
    Quests, QuestRestore,
    ::testing::Values(Saved{"Empty", 0, 0, -1, 0, QuestMgr::EMPTY, -1, -1, 0},
                      Saved{"SendMailDropsTheLetter", 1, 0, -1, 1, QuestMgr::EMPTY, -1, -1, 10000},
                      Saved{"MailOpenStory", 2, 0, -1, 0, QuestMgr::MAIL_OPEN, 0, -1, 0},
                      Saved{"WorkStoryOne", 3, 0, -1, 1, QuestMgr::WORK, 0, -1, 0},
                      Saved{"EndNormal", 4, 4, 4, 1, QuestMgr::END, 4, 4, 0},
                      // Damaged or mixed saves: the quest cannot exist, so none is in hand.
                      Saved{"StoryPastCustomerZerosTwo", 3, 0, -1, 2, QuestMgr::EMPTY, -1, -1, 0},
                      Saved{"StoryOfACustomerWithoutOne", 3, 2, -1, 0, QuestMgr::EMPTY, -1, -1, 0},
                      Saved{"StoryCustomerOutOfRange", 2, 9, -1, 0, QuestMgr::EMPTY, -1, -1, 0},
                      Saved{"NegativeCustomer", 4, -3, -1, 0, QuestMgr::EMPTY, -1, -1, 0},
                      Saved{"NormalCustomerOutOfRange", 3, 0, 6, 1, QuestMgr::EMPTY, -1, -1, 0},
                      Saved{"NegativeProgress", 3, 0, -1, -1, QuestMgr::EMPTY, -1, -1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QuestChoice, AStateOutsideTheFiveStartsEmpty) {
    // The loader already refuses such a file; the manager does not rely on it.
    QuestMgr* q = Quest();
    for (int32_t bad : {5, -1, 1000}) {
        Data()->nSaveData_QuestState = bad;
        q->Load_Data();
        EXPECT_EQ(q->eState, QuestMgr::EMPTY) << bad;
        Frames(2);
    }
}

TEST_F(QuestChoice, ASavedUnopenedLetterGivesANormalQuestAtOnceStoryOneFollows) {
    Data()->nQuestProgress[0] = 1;
    Data()->nSaveData_QuestState = QuestMgr::SEND_MAIL;
    Restart();
    QuestMgr* q = Quest();
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL, 3));
    EXPECT_NE(q->nNormalQuest, -1);  // the normal quest is taken first
    // Cancelled at once: story quest 1 comes next, without another 8000 ms.
    ReadLetter();
    Data()->nCoin = 1000000;
    q->OnClick_CancelPopup();
    q->OnClick_Cancel();
    Frames(2);
    EXPECT_EQ(q->nEnableQuest, 0);
    EXPECT_EQ(q->nNormalQuest, -1);
    EXPECT_EQ(*q->cNowTargetPotion, (QuestMgr::TargetPotion{2, 4}));
}

}  // namespace
