// A played round through the named targets: brew, drag, move, swap, merge and discard, as a
// player's finger does them.
#include "game/quests/QuestMgr.h"
#include "game/workshop/InvenSelectObjCtr.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using Play = SceneFixture;

TEST_F(Play, BrewFillsTheFirstEmptySlotAndTakesThePrice) {
    Put(0, 0, 3);
    Tap("brew");
    EXPECT_EQ(Slot(1)->nState, 1);
    EXPECT_EQ(Slot(1)->nLevel, 1);
    EXPECT_EQ(Data()->nCoin, 1900);
    EXPECT_EQ(Data()->nMakePrice, 110);
    // Tap has already run a frame for the release; the labels are read one frame later, once the
    // board has had another frame to show the new numbers.
    Frames(1);
    EXPECT_EQ(Board()->txCoin->text(), "1900");
    EXPECT_EQ(Board()->txMakePrice->text(), "110");
}

TEST_F(Play, DragMovesToAnEmptySlot) {
    Put(0, 2, 4);
    Drag("slot0", "slot10");
    EXPECT_EQ(Slot(0)->nState, 0);
    // The saved record must empty together with the slot, or a restart would bring the moved
    // potion back in both places.
    EXPECT_FALSE(Data()->cPotionData[0].bEnable);
    EXPECT_EQ(Slot(10)->nState, 1);
    EXPECT_EQ(Slot(10)->nType, 2);
    EXPECT_EQ(Slot(10)->nLevel, 4);
    EXPECT_FALSE(Board()->goSelect->activeSelf());
}

// Both potions are level 3, so the differing type alone makes this a swap and not a merge.
TEST_F(Play, DragOntoADifferentPotionSwaps) {
    Put(0, 0, 3);
    Put(1, 1, 3);
    Drag("slot0", "slot1");
    EXPECT_EQ(Slot(0)->nType, 1);
    EXPECT_EQ(Slot(1)->nType, 0);
}

TEST_F(Play, EqualPotionsMergeALittleOver450MsLater) {
    Put(4, 0, 3);
    Put(5, 0, 3);
    Drag("slot4", "slot5");
    EXPECT_EQ(Slot(4)->nState, 2);
    EXPECT_EQ(Slot(5)->nState, 2);
    EXPECT_EQ(Board()->listMerge.size(), 1u);
    // WaitMs counts whole 16 ms frames: 25 frames make 400 ms, still short of the merge, and the
    // next wait's 7 frames add 112 ms, which takes it past 450.
    WaitMs(400);
    EXPECT_EQ(Slot(5)->nState, 2);
    WaitMs(100);
    EXPECT_EQ(Slot(4)->nState, 0);
    EXPECT_EQ(Slot(5)->nState, 1);
    EXPECT_EQ(Slot(5)->nLevel, 4);
    EXPECT_EQ(Data()->nLastPotionLevel[0], 4);
    EXPECT_TRUE(Board()->listMerge.empty());
}

TEST_F(Play, TwoLevelNinePotionsLogAMergeError) {
    Put(2, 3, 9);
    Put(3, 3, 9);
    Drag("slot2", "slot3");
    EXPECT_EQ(Slot(2)->nState, 1);
    EXPECT_EQ(Slot(3)->nState, 1);
    ASSERT_FALSE(engine_->logLines().empty());
    // The two numbers in the logged text are the slot indices, dragged slot first.
    EXPECT_EQ(engine_->logLines().back(), "Merge Error2 3");
}

// The steps build on each other, so their order matters. A potion of level n adds 2^(n-1): 1, 2,
// 4, 8 and 16 give 31, and the 32 from level 6 overflows the bin, which empties it. The expected
// bin levels match the count divided by 5, rounded down: 7 gives 1, 31 gives 6.
TEST_F(Play, DiscardFillsTheBinAndItsOverflowResetsThePrice) {
    Data()->nMakePrice = 500;
    const struct {
        int level;
        int count;
        int binLevel;
    } steps[] = {{1, 1, 0}, {2, 3, 0}, {3, 7, 1}, {4, 15, 3}, {5, 31, 6}, {6, 0, 0}};
    for (const auto& s : steps) {
        Put(6, 1, s.level);
        Drag("slot6", "bin");
        EXPECT_EQ(Slot(6)->nState, 0) << s.level;
        EXPECT_EQ(Data()->nGarbageCount, s.count) << s.level;
        EXPECT_EQ(Data()->nGarbageLevel, s.binLevel) << s.level;
    }
    EXPECT_EQ(Data()->nMakePrice, 100);
    EXPECT_EQ(Board()->txMakePrice->text(), "100");
}

TEST_F(Play, CustomerRefusesUntilAQuestManagerExists) {
    Put(8, 2, 3);
    Drag("slot8", "customer");
    EXPECT_EQ(Slot(8)->nState, 1);
    EXPECT_EQ(Slot(8)->nLevel, 3);
}

// A player taps the letter as it lands, before its "!" shows, and again as soon as it shows: the
// second tap opens it, however soon after the first.
TEST_F(Play, TheMarkShowingWhereTheLetterWasJustTappedOpensItOnTheNextTap) {
    auto* quest = Find("GameRoot/Quest")->getComponent<QuestMgr>();
    ASSERT_NE(quest, nullptr);
    Data()->nLastPotionLevel[2] = 1;  // the first orange merge: customer 0's letter comes
    for (int i = 0; i < 10 && quest->eState != QuestMgr::SEND_MAIL; ++i) Frames(1);
    ASSERT_EQ(quest->eState, QuestMgr::SEND_MAIL);
    eng::Object* mark = targets_.find("letter");
    while (quest->nTimeCtr < QuestMgr::kMailWaitMs - 100) Frames(1);
    Tap("letter");  // too early: nothing there to take it yet
    ASSERT_FALSE(mark->activeInHierarchy());
    for (int i = 0; i < 20 && !mark->activeInHierarchy(); ++i) Frames(1);
    ASSERT_TRUE(mark->activeInHierarchy());  // under the finger's last place, a few frames later
    Tap("letter");
    EXPECT_EQ(quest->eState, QuestMgr::MAIL_OPEN);
}

TEST_F(Play, DropOnNothingPutsThePotionBack) {
    Put(12, 0, 2);
    Drag("slot12", "menu_shop");
    EXPECT_EQ(Slot(12)->nState, 1);
    EXPECT_FALSE(Board()->goSelect->activeSelf());
    EXPECT_FALSE(Pages()->goPage[1]->activeSelf());  // the release went to the slot, not the menu
}

}  // namespace
