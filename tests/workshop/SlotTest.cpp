// The inventory slot: grid, states and saved record, merge test, coin earning, the brewing pop and
// pointer forwarding.
#include <gtest/gtest.h>

#include "tests/workshop/WorkshopFixture.h"

namespace workshop_test {
namespace {

class SlotTest : public WorkshopFixture {};

TEST_F(SlotTest, InitPlacesTheGridAndSetsUpTheParts) {
    Start();
    struct Cell {
        int index;
        float x, y;
    };
    for (const Cell& c : {Cell{0, -245, 328}, Cell{5, -80, 120}, Cell{10, 85, -88}, Cell{15, 250, -296},
                          Cell{3, 250, 328}, Cell{12, -245, -296}}) {
        EXPECT_EQ(Slot(c.index).gameObject().localPosition(), (eng::Vec3{c.x, c.y, 0.0f})) << c.index;
        EXPECT_EQ(SlotWorld(c.index), (eng::Vec3{c.x, c.y + 196.0f, 0.0f})) << c.index;
    }
    InvenObjCtr& s = Slot(6);
    EXPECT_EQ(s.gameObject().getComponent<eng::Image>()->color(), (eng::Color{1, 1, 1, 0.01f}));
    EXPECT_EQ(s.gameObject().getComponent<eng::BoxCollider2D>()->size(), (eng::Vec2{150, 150}));
    ASSERT_NE(s.ImgPotion.get(), nullptr);
    EXPECT_NE(s.ImgPotion.get(), s.gameObject().getComponent<eng::Image>());
    EXPECT_EQ(s.ImgPotion->gameObject().size(), (eng::Vec2{169, 196}));
    EXPECT_FALSE(s.ImgPotion->gameObject().activeSelf());
    ASSERT_NE(s.txPotionLevel.get(), nullptr);
    ASSERT_NE(s.txCoinUp.get(), nullptr);
    EXPECT_EQ(s.txPotionLevel->fontSize(), 70.0f);
    EXPECT_TRUE(s.txPotionLevel->horizontalOverflow() && s.txPotionLevel->verticalOverflow());
    EXPECT_EQ(s.txPotionLevel->text(), "");
    EXPECT_EQ(s.txPotionLevel->font(), "Images/font/LuckiestGuy");
    EXPECT_FALSE(s.txCoinUp->gameObject().activeSelf());
}

TEST_F(SlotTest, StatesShowThePictureAndKeepTheRecord) {
    Start();
    InvenObjCtr& s = Slot(4);
    eng::Object& picture = s.ImgPotion->gameObject();
    s.SetItem_Info(2, 4);
    EXPECT_EQ(s.nState, 1);
    EXPECT_TRUE(picture.activeInHierarchy());
    EXPECT_EQ(s.GetSprite(), engine.resources().sprite("Images/potion/orange/orange_0004"));
    EXPECT_EQ(s.txPotionLevel->text(), "4");
    EXPECT_EQ(cd().cPotionData[4], (G_CommonData::SavePotionData{true, 2, 4}));

    s.SetState(2);  // held: hidden, still saved
    EXPECT_FALSE(picture.activeInHierarchy());
    EXPECT_EQ(cd().cPotionData[4], (G_CommonData::SavePotionData{true, 2, 4}));
    cd().cPotionData[4].nLevel = 8;
    s.SetState(1);  // shown again, record left alone
    EXPECT_TRUE(picture.activeInHierarchy());
    EXPECT_EQ(cd().cPotionData[4].nLevel, 8);
    s.SetState(0);
    EXPECT_FALSE(picture.activeInHierarchy());
    EXPECT_FALSE(cd().cPotionData[4].bEnable);

    // Unchecked input is stored and shown as it is; a colour without pictures shows none.
    s.SetItem_Info(7, 12);
    EXPECT_EQ(s.GetSprite(), nullptr);
    EXPECT_EQ(s.txPotionLevel->text(), "12");
    EXPECT_EQ(cd().cPotionData[4], (G_CommonData::SavePotionData{true, 7, 12}));
}

TEST_F(SlotTest, MergeEnableNeedsSameColourAndLevelBelowNine) {
    Start();
    struct Pair {
        int32_t typeA, levelA, typeB, levelB;
        bool merges;
    };
    for (const Pair& p : {Pair{0, 8, 0, 8, true}, Pair{0, 9, 0, 9, false}, Pair{0, 3, 1, 3, false},
                          Pair{2, 3, 2, 4, false}, Pair{3, 1, 3, 1, true}}) {
        Put(0, p.typeA, p.levelA);
        Put(1, p.typeB, p.levelB);
        EXPECT_EQ(Slot(0).GetMergeEnable(&Slot(1)), p.merges) << p.typeA << "/" << p.levelA;
        Slot(1).SetState(2);  // states play no part
        EXPECT_EQ(Slot(0).GetMergeEnable(&Slot(1)), p.merges);
    }
    EXPECT_FALSE(Slot(0).GetMergeEnable(nullptr));
}

TEST_F(SlotTest, ALevelOnePotionPopsInAndOthersKeepTheirScale) {
    Start();
    eng::Object& picture = Slot(0).ImgPotion->gameObject();
    Put(0, 1, 1);
    EXPECT_EQ(picture.localScale(), (eng::Vec3{0, 0, 0}));
    Frames(6);  // 96 ms of 200: linear growth towards 1.2
    EXPECT_NEAR(picture.localScale().x, 1.2f * 96.0f / 200.0f, 1e-5f);
    Frames(7);  // 208 ms: the growth has reached its end
    EXPECT_EQ(picture.localScale(), (eng::Vec3{1.2f, 1.2f, 1.0f}));
    Frames(2);  // 32 ms of the 50 ms settle
    EXPECT_NEAR(picture.localScale().x, 1.2f - 0.2f * 32.0f / 50.0f, 1e-5f);
    Frames(2);
    EXPECT_EQ(picture.localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(Slot(0).nMakeActionStep, -1);

    eng::Object& other = Slot(1).ImgPotion->gameObject();
    other.setLocalScale({0.7f, 0.7f, 1.0f});
    Put(1, 1, 2);
    Frames(20);
    EXPECT_EQ(other.localScale(), (eng::Vec3{0.7f, 0.7f, 1.0f}));
}

// Frames (16 ms each) at which the coins rise, over the first n payouts of one slot.
std::vector<int> PayoutFrames(WorkshopFixture& f, G_CommonData& cd, int n,
                              std::function<void(int)> each = {}) {
    std::vector<int> at;
    for (int frame = 1; static_cast<int>(at.size()) < n && frame < 5000; ++frame) {
        const int64_t before = cd.nCoin;
        eng::Engine::current().runFrame();
        if (each) each(frame);
        if (cd.nCoin != before) at.push_back(frame);
    }
    (void)f;
    return at;
}

TEST_F(SlotTest, PayoutsComeEveryFiveThousandPlusOneThousandMilliseconds) {
    struct Case {
        int32_t level;
        int64_t payout;
    };
    for (const Case& c : {Case{1, 20}, Case{2, 40}, Case{5, 320}, Case{9, 5120}}) {
        G_CommonData::ResetInstanceForTests();
        engine.loadScene(0);
        Put(0, 0, c.level);
        const int64_t start = cd().nCoin;
        // 5008 ms of waiting (313 frames), then 1008 ms of rising label (63 frames), again and again.
        EXPECT_EQ(PayoutFrames(*this, cd(), 3), (std::vector<int>{313, 689, 1065})) << "level " << c.level;
        EXPECT_EQ(cd().nCoin, start + 3 * c.payout);
        EXPECT_EQ(Slot(0).txCoinUp->text(), std::to_string(c.payout));
    }
}

// Saved timers and coins can come back at their type's limits: the sums stop there, the slot pays.
TEST_F(SlotTest, SavedTimerAndCoinsAtTheirLimitsStopThere) {
    constexpr int64_t kMax = INT64_MAX;
    const struct {
        int64_t timer, coins, coinsAfter;
    } cases[] = {
        {kMax - 5, 2000, 2020},  // the timer stops at the limit, which is past 5000 ms: a payout
        {kMax, 2000, 2020},
        {4990, kMax - 3, kMax},  // the payout stops the coins at the limit
        {4990, kMax, kMax},
    };
    for (const auto& c : cases) {
        G_CommonData::ResetInstanceForTests();
        engine.loadScene(0);
        Put(0, 0, 1);
        cd().nCoinUpDelayTime[0] = c.timer;
        cd().nCoin = c.coins;
        Frames(1);
        EXPECT_EQ(cd().nCoin, c.coinsAfter) << c.timer << " " << c.coins;
        EXPECT_EQ(cd().nCoinUpDelayTime[0], 0) << c.timer << " " << c.coins;
    }
}

TEST_F(SlotTest, TheCoinLabelRisesEightyUnitsThenStandsAndHides) {
    Start();
    Put(0, 0, 1);
    InvenObjCtr& s = Slot(0);
    eng::Object& label = s.txCoinUp->gameObject();
    Frames(313);
    ASSERT_TRUE(s.CoinLabelVisible());
    EXPECT_EQ(label.localPosition(), (eng::Vec3{20, 0, 0}));
    Frames(25);  // 400 ms of 800
    EXPECT_NEAR(label.localPosition().y, 40.0f, 1e-4f);
    EXPECT_EQ(cd().nCoinUpDelayTime[0], 0);  // the waiting timer stands still meanwhile
    Frames(25);
    EXPECT_EQ(label.localPosition(), (eng::Vec3{20, 80, 0}));
    Frames(12);  // 992 ms
    EXPECT_TRUE(s.CoinLabelVisible());
    Frames(1);
    EXPECT_FALSE(s.CoinLabelVisible());
    // A potion arriving cuts a rising label short.
    Frames(313);
    ASSERT_TRUE(s.CoinLabelVisible());
    Put(0, 2, 3);
    EXPECT_FALSE(s.CoinLabelVisible());
}

TEST_F(SlotTest, AnEmptySlotKeepsItsTimerForTheNextPotion) {
    cd().nCoinUpDelayTime[2] = 3000;
    Start();
    Frames(100);
    EXPECT_EQ(cd().nCoinUpDelayTime[2], 3000);
    const int64_t coins = cd().nCoin;
    Put(2, 1, 3);
    Frames(124);  // 4984 ms
    EXPECT_EQ(cd().nCoin, coins);
    Frames(1);  // exactly 5000: pays
    EXPECT_EQ(cd().nCoin, coins + 80);
}

TEST_F(SlotTest, AHeldSlotPaysWithoutLabelAndShowsItWhenPutBack) {
    Start();
    Put(0, 0, 2);
    Frames(1);
    ASSERT_TRUE(board->DoSelectItem(0));
    const int64_t coins = cd().nCoin;
    EXPECT_EQ(PayoutFrames(*this, cd(), 2), (std::vector<int>{312, 625}));  // every 5000 ms, no rise
    EXPECT_EQ(cd().nCoin, coins + 80);
    EXPECT_FALSE(Slot(0).CoinLabelVisible());
    Frames(10);
    board->DoDropItem(0);  // over nothing: back to its slot; the label shows and starts its rise
    EXPECT_TRUE(Slot(0).CoinLabelVisible());
    Frames(1);
    EXPECT_NEAR(Slot(0).txCoinUp->gameObject().localPosition().y, 80.0f * 16.0f / 800.0f, 1e-4f);
}

TEST_F(SlotTest, PressesForwardToTheBoardAndOnlyAPickUpsReleaseDrops) {
    Start();
    Put(0, 1, 2);
    Frames(1);
    // A press on an empty slot picks nothing up, and its release must not drop what automatic
    // play (here: a direct pick-up) carries.
    Press(SlotWorld(3));
    Frames(1);
    EXPECT_FALSE(Slot(3).bClick);
    ASSERT_TRUE(board->DoSelectItem(0));
    Release(SlotWorld(3));
    Frames(2);  // the proxy follows the pointer, then the physics reports what it touches
    EXPECT_EQ(board->nSelectIdx, 0);
    EXPECT_EQ(Slot(0).nState, 2);
    board->DoDropItem(0);  // the proxy followed the pointer onto slot 3
    EXPECT_EQ(Slot(0).nState, 0);
    EXPECT_EQ(View(3), (SlotView{1, 1, 2}));
    // A press on a filled slot picks it up and marks the slot for its release.
    Press(SlotWorld(3));
    Frames(1);
    EXPECT_TRUE(Slot(3).bClick);
    EXPECT_EQ(board->nSelectIdx, 3);
    Release(SlotWorld(3));
    Frames(1);
    EXPECT_FALSE(Slot(3).bClick);
    EXPECT_EQ(board->nSelectIdx, -1);
    EXPECT_EQ(Slot(3).nState, 1);
}

}  // namespace
}  // namespace workshop_test
