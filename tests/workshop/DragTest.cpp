// Drag, drop, merge and discard, driven through the engine's pointer events and physics contacts.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/workshop/WorkshopFixture.h"

namespace workshop_test {
namespace {

class DragTest : public WorkshopFixture {
  protected:
    bool Logged(const std::string& line) {
        const auto& lines = engine.logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(DragTest, APressPicksThePotionUpOntoTheProxy) {
    Start();
    Put(6, 1, 3);
    Frames(1);
    Press(SlotWorld(6));
    Frames(1);
    eng::Object* select = board->goSelect.get();
    EXPECT_TRUE(select->activeInHierarchy());
    EXPECT_EQ(board->nSelectIdx, 6);
    EXPECT_EQ(Slot(6).nState, 2);
    EXPECT_FALSE(Slot(6).ImgPotion->gameObject().activeInHierarchy());
    EXPECT_TRUE(cd().cPotionData[6].bEnable);
    EXPECT_EQ(board->txSelectLevel->text(), "3");
    const eng::Sprite* sprite = engine.resources().sprite("Images/potion/green/green_0003");
    EXPECT_EQ(select->getComponent<eng::Image>()->sprite(), sprite);
    EXPECT_EQ(select->size(), sprite->nativeSize);
    EXPECT_NEAR(select->worldPosition().x, SlotWorld(6).x, 1e-3f);  // under the pointer
    EXPECT_NEAR(select->worldPosition().y, SlotWorld(6).y, 1e-3f);
    const eng::Vec3 to{SlotWorld(6).x + 30.0f, SlotWorld(6).y - 50.0f, 0.0f};
    MoveTo(to);
    Frames(1);
    EXPECT_NEAR(select->worldPosition().x, to.x, 1e-3f);
    EXPECT_NEAR(select->worldPosition().y, to.y, 1e-3f);
    Release(to);
    Frames(1);
    EXPECT_FALSE(select->activeSelf());
    EXPECT_EQ(board->nSelectIdx, -1);
    EXPECT_EQ(View(6), (SlotView{1, 1, 3}));
}

TEST_F(DragTest, OnlyAFilledSlotIsPickedUpAndOnlyOneAtATime) {
    Start();
    Put(0, 0, 2);
    Put(1, 0, 2);
    Put(2, 3, 5);
    Frames(1);
    EXPECT_FALSE(board->DoSelectItem(5));  // empty
    board->DoMergeItem(0, 1);              // both held by the merge
    EXPECT_FALSE(board->DoSelectItem(0));
    EXPECT_FALSE(board->DoSelectItem(1));
    EXPECT_FALSE(board->DoSelectItem(-1));
    EXPECT_FALSE(board->DoSelectItem(16));
    EXPECT_TRUE(board->DoSelectItem(2));
    Put(3, 2, 2);
    EXPECT_FALSE(board->DoSelectItem(3));  // another potion is carried
    EXPECT_EQ(board->nSelectIdx, 2);
    EXPECT_EQ(Slot(3).nState, 1);
    // The same through the pointer: the press on slot 3 picks nothing up.
    Press(SlotWorld(3));
    Frames(1);
    EXPECT_FALSE(Slot(3).bClick);
    EXPECT_EQ(board->nSelectIdx, 2);
}

// Where a carried blue level-3 potion from slot 0 is dropped, and what the two slots show after.
enum class At { EmptySlot, FilledSlot, OwnSlot, Nowhere, Customer };
struct DropCase {
    const char* name;
    At at;
    int32_t targetType, targetLevel;  // the potion in slot 5 for FilledSlot
    SlotView source, target;          // slot 0 and slot 5 afterwards (state 0: type/level not compared)
};

class Drop : public WorkshopFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drop, TheReleaseDecidesByTheContact) {
    const DropCase& c = GetParam();
    Start();
    Put(0, 0, 3);
    if (c.at == At::FilledSlot) Put(5, c.targetType, c.targetLevel);
    Frames(1);
    eng::Vec3 to = SlotWorld(5);
    if (c.at == At::OwnSlot) to = SlotWorld(0);
    if (c.at == At::Nowhere) to = kNowhere;
    if (c.at == At::Customer) to = CustomerWorld();
    Drag(SlotWorld(0), to);
    RunMs(600);  // long enough for a merge
    EXPECT_FALSE(board->goSelect->activeSelf());
    EXPECT_EQ(board->nSelectIdx, -1);
    auto expectSlot = [&](int i, const SlotView& v) {
        EXPECT_EQ(Slot(i).nState, v.nState) << "slot " << i;
        EXPECT_EQ(cd().cPotionData[i].bEnable, v.nState != 0) << "slot " << i;
        if (v.nState == 0) return;
        EXPECT_EQ(View(i), v) << "slot " << i;
        EXPECT_EQ(cd().cPotionData[i], (G_CommonData::SavePotionData{true, v.nType, v.nLevel}))
            << "slot " << i;
    };
    expectSlot(0, c.source);
    expectSlot(5, c.target);
}

INSTANTIATE_TEST_SUITE_P(
    Workshop, Drop,
    ::testing::Values(DropCase{"MovesToAnEmptySlot", At::EmptySlot, 0, 0, {0, 0, 0}, {1, 0, 3}},
                      DropCase{"MergesWithAnEqualPotion", At::FilledSlot, 0, 3, {0, 0, 0}, {1, 0, 4}},
                      DropCase{"SwapsWithAnotherColour", At::FilledSlot, 1, 3, {1, 1, 3}, {1, 0, 3}},
                      DropCase{"SwapsWithAnotherLevel", At::FilledSlot, 0, 4, {1, 0, 4}, {1, 0, 3}},
                      DropCase{"ReturnsFromItsOwnSlot", At::OwnSlot, 0, 0, {1, 0, 3}, {0, 0, 0}},
                      DropCase{"ReturnsFromNowhere", At::Nowhere, 0, 0, {1, 0, 3}, {0, 0, 0}},
                      // No customer waits while there is no quest manager: the customer refuses.
                      DropCase{"ReturnsFromTheCustomer", At::Customer, 0, 0, {1, 0, 3}, {0, 0, 0}}),
    CaseName);

TEST_F(DragTest, AMergeShowsItsResultOneFrameAfterFourHundredAndFiftyMilliseconds) {
    Start();
    Put(0, 0, 3);
    Put(5, 0, 3);
    Frames(1);
    Drag(SlotWorld(0), SlotWorld(5));  // its last frame is the drop, and the merge's first 16 ms
    ASSERT_EQ(board->listMerge.size(), 1u);
    const Potion_Merge::MergeAction_Info& m = board->listMerge[0];
    EXPECT_EQ(m.nSelIdx, 0);
    EXPECT_EQ(m.nTargetIdx, 5);
    eng::Object* a = m.go01.get();
    eng::Object* b = m.go02.get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->parent(), &Slot(5).gameObject());
    EXPECT_EQ(a->getComponent<eng::Image>()->sprite(),
              engine.resources().sprite("Images/potion/blue/blue_0003"));
    EXPECT_EQ(Slot(0).nState, 2);
    EXPECT_EQ(Slot(5).nState, 2);
    // Until the end both potions stay saved, so closing the app now loses neither.
    EXPECT_EQ(cd().cPotionData[0], (G_CommonData::SavePotionData{true, 0, 3}));
    EXPECT_EQ(cd().cPotionData[5], (G_CommonData::SavePotionData{true, 0, 3}));
    EXPECT_GT(a->localPosition().x, 0.0f);
    EXPECT_EQ(b->localPosition().x, -a->localPosition().x);
    Frames(15);  // 256 ms: apart by the full 70
    EXPECT_EQ(a->localPosition(), (eng::Vec3{70, 0, 0}));
    EXPECT_EQ(b->localPosition(), (eng::Vec3{-70, 0, 0}));
    Frames(9);  // pause (64 ms) and 80 ms of the way back, cubic: still far out
    EXPECT_GT(a->localPosition().x, 35.0f);
    Frames(5);  // 480 ms in, the way back has ended: together again, result not yet shown
    EXPECT_EQ(a->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(Slot(5).nLevel, 3);
    EXPECT_EQ(Slot(5).nState, 2);
    Frames(1);  // the frame after (496 ms): the result
    EXPECT_EQ(View(5), (SlotView{1, 0, 4}));
    EXPECT_EQ(Slot(0).nState, 0);
    EXPECT_FALSE(cd().cPotionData[0].bEnable);
    EXPECT_TRUE(board->listMerge.empty());
    EXPECT_EQ(m.go01.get(), nullptr);  // the copies are gone with the record
    EXPECT_EQ(cd().nLastPotionLevel[0], 4);
}

TEST_F(DragTest, HighestLevelsAreRecordedPerColour) {
    Start();
    auto merge = [&](int32_t type, int32_t level) {
        Put(0, type, level);
        Put(1, type, level);
        board->DoMergeItem(0, 1);
        RunMs(600);
        ASSERT_EQ(View(1), (SlotView{1, type, level + 1}));
    };
    merge(2, 1);
    EXPECT_EQ(cd().nLastPotionLevel[2], 2);
    EXPECT_EQ(board->nLastLevel[2], 2);
    merge(2, 2);
    EXPECT_EQ(cd().nLastPotionLevel[2], 3);
    merge(2, 1);  // a lower level does not lower the record
    EXPECT_EQ(cd().nLastPotionLevel[2], 3);
    EXPECT_EQ(cd().nLastPotionLevel, (std::vector<int32_t>{-1, -1, 3, -1}));
    merge(7, 4);  // a colour from a damaged save merges but has no record to raise
    EXPECT_EQ(cd().nLastPotionLevel, (std::vector<int32_t>{-1, -1, 3, -1}));
}

TEST_F(DragTest, TwoLevelNinePotionsDoNotMergeAndTheErrorIsLogged) {
    Start();
    Put(3, 3, 9);
    Put(7, 3, 9);
    Frames(1);
    Drag(SlotWorld(3), SlotWorld(7));
    EXPECT_TRUE(Logged("Merge Error3 7"));
    EXPECT_TRUE(board->listMerge.empty());
    EXPECT_EQ(View(3), (SlotView{1, 3, 9}));
    EXPECT_EQ(View(7), (SlotView{1, 3, 9}));
    EXPECT_FALSE(board->goSelect->activeSelf());
    EXPECT_EQ(board->nSelectIdx, -1);
}

TEST_F(DragTest, ADropOnASlotInAMergeReturnsThePotion) {
    Start();
    Put(0, 1, 2);
    Put(1, 1, 2);
    Put(4, 2, 2);
    Frames(1);
    board->DoMergeItem(0, 1);
    for (int busy : {0, 1}) {  // the merge's source, then its target
        Drag(SlotWorld(4), SlotWorld(busy));
        EXPECT_EQ(View(4), (SlotView{1, 2, 2})) << busy;
        EXPECT_EQ(Slot(busy).nState, 2) << busy;
    }
    RunMs(600);
    EXPECT_EQ(View(1), (SlotView{1, 1, 3}));
    EXPECT_EQ(View(4), (SlotView{1, 2, 2}));
}

TEST_F(DragTest, AQuickTapDoesNotDropOnTheLastCarrysTarget) {
    Start();
    Put(0, 0, 1);
    Put(5, 1, 4);
    Frames(20);
    Drag(SlotWorld(0), SlotWorld(9));  // a move: the proxy's last contact was slot 9
    ASSERT_EQ(View(9), (SlotView{1, 0, 1}));
    // Press and release on slot 5 in two frames: the physics has not seen the proxy there yet.
    Tap(SlotWorld(5));
    EXPECT_EQ(View(5), (SlotView{1, 1, 4}));
    EXPECT_EQ(View(9), (SlotView{1, 0, 1}));
}

// A press and its release that reach the game in the same frame (a touchpad tap, a click during a
// slow frame) leave the tapped potion where it is, whatever the previous drop touched last.
enum class Before { Discard, Move, Customer };
struct SameFrameTapCase {
    const char* name;
    Before previousDrop;  // where slot 1's green level-2 potion went before the tap
};

class SameFrameTap : public WorkshopFixture, public ::testing::WithParamInterface<SameFrameTapCase> {};

TEST_P(SameFrameTap, LeavesThePotionInItsSlot) {
    Start();
    Put(0, 0, 3);
    Put(1, 1, 2);
    Frames(1);
    const Before before = GetParam().previousDrop;
    const eng::Vec3 to = before == Before::Move       ? SlotWorld(9)
                         : before == Before::Customer ? CustomerWorld()
                                                      : BinWorld();
    Drag(SlotWorld(1), to);
    RunMs(640);
    const int32_t binCount = cd().nGarbageCount;
    Press(SlotWorld(0));
    Release(SlotWorld(0));
    Frames(3);
    EXPECT_EQ(View(0), (SlotView{1, 0, 3}));
    EXPECT_EQ(cd().cPotionData[0], (G_CommonData::SavePotionData{true, 0, 3}));
    EXPECT_EQ(cd().nGarbageCount, binCount);
    EXPECT_FALSE(board->goSelect->activeSelf());
    EXPECT_EQ(board->nSelectIdx, -1);
    for (int i = 1; i < 16; ++i) {
        if (i == 9 && before == Before::Move) continue;
        if (i == 1 && before == Before::Customer) continue;  // nobody waits: the customer refused it
        EXPECT_EQ(Slot(i).nState, 0) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Workshop, SameFrameTap,
                         ::testing::Values(SameFrameTapCase{"AfterADiscard", Before::Discard},
                                           SameFrameTapCase{"AfterAMove", Before::Move},
                                           SameFrameTapCase{"AfterADropOnTheCustomer", Before::Customer}),
                         CaseName);

// Discards, in order, with the bin's count and fill level after each; the price is 500 before.
struct DiscardStep {
    int32_t level;
    int32_t count, fill;
    int64_t price;
};

TEST_F(DragTest, TheBinCountsDiscardsShowsItsFillAndResetsThePrice) {
    cd().nMakePrice = 500;
    Start();
    Frames(1);
    EXPECT_EQ(BinSkinSprite(), "Images/test/0000");  // the saved level, right after set-up
    const DiscardStep steps[] = {{1, 1, 0, 500},  {2, 3, 0, 500},  {3, 7, 1, 500},
                                 {4, 15, 3, 500}, {5, 31, 6, 500}, {6, 0, 0, 100}};
    int n = 0;
    for (const DiscardStep& s : steps) {
        Put(2, 3, s.level);
        Frames(1);
        Drag(SlotWorld(2), BinWorld());
        ++n;
        EXPECT_EQ(cd().nGarbageCount, s.count) << "level " << s.level;
        EXPECT_EQ(cd().nGarbageLevel, s.fill) << "level " << s.level;
        EXPECT_EQ(cd().nMakePrice, s.price) << "level " << s.level;
        EXPECT_EQ(txPrice->text(), std::to_string(s.price));
        EXPECT_EQ(txPriceSub->text(), std::to_string(s.price));
        EXPECT_EQ(Slot(2).nState, 0);
        EXPECT_FALSE(cd().cPotionData[2].bEnable);
        EXPECT_FALSE(board->goSelect->activeSelf());
        EXPECT_EQ(audioBin->playCount(), n);
        EXPECT_EQ(bin->state().currentName(0), "use");
        if (s.level == 4) {
            EXPECT_EQ(BinSkinSprite(), "Images/test/0001");  // the new look waits for "use" to end
            RunMs(500);
            EXPECT_EQ(BinSkinSprite(), "Images/test/0003");
        }
        RunMs(500);
    }
    EXPECT_EQ(audioBinReset->playCount(), 1);
    EXPECT_EQ(BinSkinSprite(), "Images/test/0000");
}

TEST_F(DragTest, ASingleHighLevelDiscardResetsAtOnce) {
    cd().nGarbageLevel = 5;
    cd().nGarbageCount = 27;
    cd().nMakePrice = 800;
    Start();
    Frames(1);
    EXPECT_EQ(BinSkinSprite(), "Images/test/0005");
    Put(0, 1, 7);
    ASSERT_TRUE(board->DoSelectItem(0));
    board->DoDeleteObj(0);
    EXPECT_EQ(cd().nGarbageCount, 0);
    EXPECT_EQ(cd().nMakePrice, 100);
    EXPECT_EQ(audioBinReset->playCount(), 1);
    EXPECT_EQ(board->nSelectIdx, -1);
    EXPECT_TRUE(board->bBin);
}

}  // namespace
}  // namespace workshop_test
