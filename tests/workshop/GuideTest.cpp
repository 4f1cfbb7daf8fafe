// The tutorial's pointers on the board: the brew arrow until the first brew, the merge hint's pair,
// the hand's two passes and the waste-bin hint on a full shelf.
#include "tests/workshop/WorkshopFixture.h"

namespace workshop_test {
namespace {

class GuideTest : public WorkshopFixture {
  protected:
    GuideTest() { withHelp = true; }
    eng::Vec3 SlotLocal(int i) { return Slot(i).gameObject().localPosition(); }
    bool HandRuns() { return help->GetGuildeActive(); }
};

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

TEST_F(GuideTest, BrewArrowShowsUntilTheFirstBrewAndNotAfter) {
    cd().nCoin = 1000;
    Start();
    Frames(1);
    ASSERT_TRUE(help->ArrowShown());
    EXPECT_EQ(help->eIndex, HelpMgr::ARROW_POS::MAKE_POTION);
    EXPECT_EQ(arrow->localPosition(), (eng::Vec3{0.0f, -580.0f, 0.0f}));
    EXPECT_EQ(help->aniArrow->currentState(), HelpMgr::kArrowAnimation);
    EXPECT_FALSE(HandRuns());

    // Each activation of the board shows it again while no potion has been brewed.
    help->OffArrow();
    board->gameObject().setActive(false);
    board->gameObject().setActive(true);
    EXPECT_TRUE(help->ArrowShown());

    board->BT_MakePotion();
    EXPECT_TRUE(cd().bMakeGuideEnd);
    EXPECT_FALSE(help->ArrowShown());
    board->gameObject().setActive(false);
    board->gameObject().setActive(true);
    Frames(2);
    EXPECT_FALSE(help->ArrowShown());
}

TEST_F(GuideTest, AFailedBrewKeepsTheArrow) {
    cd().nCoin = 99;
    Start();
    Frames(1);
    board->BT_MakePotion();  // lack of coins
    EXPECT_TRUE(help->ArrowShown());
    EXPECT_FALSE(cd().bMakeGuideEnd);
}

struct MergeHintCase {
    const char* name;
    std::vector<std::array<int, 3>> potions;  // slot, colour, level
    std::vector<int> emptied;                 // slots emptied afterwards, their colour and level kept
    int from, to;                             // -1: no hint
};

class MergeHint : public GuideTest, public ::testing::WithParamInterface<MergeHintCase> {};

TEST_P(MergeHint, GlidesFromTheFirstPairsFirstPotionToItsPartner) {
    const MergeHintCase& c = GetParam();
    Start();
    for (const auto& [slot, colour, level] : c.potions) Put(slot, colour, level);
    for (int slot : c.emptied) Slot(slot).SetState(InvenObjCtr::STATE_EMPTY);
    Frames(1);
    if (c.from < 0) {
        EXPECT_FALSE(HandRuns());
        EXPECT_FALSE(cd().bMergeGuideEnd);
        return;
    }
    ASSERT_TRUE(HandRuns());
    EXPECT_TRUE(cd().bMergeGuideEnd);
    EXPECT_EQ(hand->vStart, SlotLocal(c.from));
    EXPECT_EQ(hand->vEnd, SlotLocal(c.to));
    EXPECT_EQ(hand->nSpeedTime, 800);
}

INSTANTIATE_TEST_SUITE_P(
    Guide, MergeHint,
    ::testing::Values(
        MergeHintCase{
            "LowestFirstSlotThenLowestPartner", {{3, 2, 1}, {7, 2, 1}, {5, 0, 2}, {6, 0, 2}}, {}, 3, 7},
        MergeHintCase{"TwoLevelNinesNever", {{0, 1, 9}, {1, 1, 9}}, {}, -1, -1},
        MergeHintCase{"SameColourOtherLevelNever", {{0, 1, 2}, {1, 1, 3}, {2, 0, 2}}, {}, -1, -1},
        MergeHintCase{"AnEmptiedSlotIsNeverChosen", {{2, 1, 4}, {4, 1, 4}, {9, 1, 4}}, {2}, 4, 9},
        MergeHintCase{"AnEmptiedPartnerIsNeverChosen", {{2, 1, 4}, {4, 1, 4}}, {4}, -1, -1}),
    CaseName);

TEST_F(GuideTest, TheHandGlidesTwiceThenGoes) {
    Start();
    Put(0, 3, 2);
    Put(10, 3, 2);
    Frames(1);
    ASSERT_TRUE(HandRuns());
    const eng::Vec3 from = SlotLocal(0), to = SlotLocal(10);
    ASSERT_NE(hand->ImgHand.get(), nullptr);
    EXPECT_TRUE(hand->ImgHand->enabled());

    const int64_t started = gameMs;
    RunMs(400);  // sine ease-out: well past half-way at half the time
    const float done = (hand->gameObject().localPosition().y - from.y) / (to.y - from.y);
    EXPECT_GT(done, 0.6f);
    EXPECT_LT(done, 0.9f);
    RunMs(450);  // the end, resting
    ExpectNear(hand->gameObject().localPosition(), to, 0.01f);
    EXPECT_EQ(hand->nLoop, 0);

    // Each pass is 800 ms of glide and 200 ms of rest, rounded up to whole frames.
    while (hand->nLoop < 1 && gameMs - started < 5000) Frames(1);
    EXPECT_NEAR(static_cast<double>(gameMs - started), 1000.0, 20.0);
    Frames(1);  // the second pass starts from the first potion again
    ExpectNear(hand->gameObject().localPosition(), from, 15.0f);
    while (HandRuns() && gameMs - started < 5000) Frames(1);
    EXPECT_NEAR(static_cast<double>(gameMs - started), 2000.0, 40.0);
    EXPECT_FALSE(HandRuns());
    EXPECT_EQ(hand->nLoop, 2);
    Put(1, 0, 1);
    Put(2, 0, 1);
    Frames(1);
    EXPECT_FALSE(HandRuns());  // the merge hint is shown once
}

TEST_F(GuideTest, BinHintOnTheFirstFullShelfOnly) {
    cd().nCoin = 100000;
    cd().bMergeGuideEnd = true;  // brewed colours may pair up; only the bin hint is looked at here
    Start();
    Frames(1);
    for (int i = 0; i < 5; ++i) board->BT_MakePotion();
    ASSERT_EQ(board->nLastMakeIdx, 4);
    for (int i = 5; i < 16; ++i) Put(i, i % 4, 5);
    Frames(1);

    board->BT_MakePotion();
    EXPECT_EQ(popup->ShownText(), "Full Inven");
    ASSERT_TRUE(HandRuns());
    EXPECT_TRUE(cd().bBinGuideEnd);
    EXPECT_EQ(hand->vStart, SlotLocal(4));
    EXPECT_EQ(hand->vEnd, (eng::Vec3{-378.0f, -900.0f, 0.0f}));
    EXPECT_EQ(hand->nSpeedTime, 1500);
    RunMs(3400 + 32);  // two passes of 1.7 s
    EXPECT_FALSE(HandRuns());

    board->BT_MakePotion();
    EXPECT_EQ(audioPot->playCount(), 7);
    EXPECT_FALSE(HandRuns());
}

TEST_F(GuideTest, AHintAskedForWhileAHandRunsIsDropped) {
    cd().nCoin = 100000;
    Start();
    FillShelf();  // no two alike
    Frames(1);
    board->BT_MakePotion();  // full: the bin hint from slot 0
    ASSERT_TRUE(HandRuns());
    Put(3, 0, 1);  // now equal to slot 0
    Frames(1);
    EXPECT_TRUE(cd().bMergeGuideEnd);                            // used up...
    EXPECT_EQ(hand->vEnd, (eng::Vec3{-378.0f, -900.0f, 0.0f}));  // ...while the bin hand goes on
}

TEST_F(GuideTest, AnArrowPlaceOutsideTheTableIsIgnored) {
    cd().bMakeGuideEnd = true;
    Start();
    Frames(1);
    EXPECT_FALSE(help->ArrowShown());
    help->OnArrow(HelpMgr::ARROW_POS::MAX);
    help->OnArrow(static_cast<HelpMgr::ARROW_POS>(-1));
    EXPECT_FALSE(help->ArrowShown());
    help->OnArrow(HelpMgr::ARROW_POS::SHOP_BUY_BT);
    EXPECT_EQ(arrow->localPosition(), (eng::Vec3{0.0f, -530.0f, 0.0f}));
}

}  // namespace
}  // namespace workshop_test
