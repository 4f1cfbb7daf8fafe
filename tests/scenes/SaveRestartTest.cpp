// A full save and restart: what the player had on the shelf, the coins and the coin timers come
// back in a new process on the same save folder.
#include "tests/scenes/SceneFixture.h"

namespace {

using SaveRestart = SceneFixture;

struct SlotSnapshot {
    int32_t state, type, level;
    friend bool operator==(const SlotSnapshot&, const SlotSnapshot&) = default;
};

std::vector<SlotSnapshot> Shelf(const Potion_Merge* board) {
    std::vector<SlotSnapshot> out;
    for (int i = 0; i < 16; ++i) {
        const InvenObjCtr* s = board->Slot(i);
        out.push_back({s->nState, s->nState ? s->nType : 0, s->nState ? s->nLevel : 0});
    }
    return out;
}

TEST_F(SaveRestart, QuitAndStartAgainGivesBackShelfCoinsAndTimers) {
    Tap("brew");
    Tap("brew");
    Put(7, 3, 6);
    WaitMs(3000);
    const auto shelf = Shelf(Board());
    const int64_t coins = Data()->nCoin;
    const int64_t price = Data()->nMakePrice;
    const std::vector<int64_t> timers = Data()->nCoinUpDelayTime;
    ASSERT_EQ(price, 120);
    ASSERT_GT(timers[0], 2500);
    ASSERT_EQ(timers[3], 0);  // an empty slot's timer stands

    Restart();
    EXPECT_EQ(Shelf(Board()), shelf);
    EXPECT_EQ(Data()->nCoin, coins);
    EXPECT_EQ(Data()->nMakePrice, price);
    EXPECT_EQ(Board()->txMakePrice->text(), "120");
    // The first frame of the new run has advanced the filled slots' timers by one frame.
    for (int i = 0; i < 16; ++i) {
        const int64_t advanced = shelf[i].state ? 16 : 0;
        EXPECT_EQ(Data()->nCoinUpDelayTime[i], timers[i] + advanced) << i;
    }
    EXPECT_TRUE(Data()->bMakeGuideEnd);
}

TEST_F(SaveRestart, SavedTimerPaysOnScheduleAfterTheRestart) {
    Put(0, 1, 1);
    WaitMs(4000);
    Restart();
    const int64_t before = Data()->nCoin;
    const int64_t waited = Data()->nCoinUpDelayTime[0];
    ASSERT_GE(waited, 4000);
    WaitMs(5000 - waited - 16);
    EXPECT_EQ(Data()->nCoin, before);
    WaitMs(32);
    EXPECT_EQ(Data()->nCoin, before + 20);
}

TEST_F(SaveRestart, PauseWritesTheSaveFiles) {
    Put(4, 2, 3);
    Data()->nCoin = 777;
    platform_->appPause(true);
    Frames(1);
    EXPECT_EQ(G_SaveCtr::BinaryDeserialize<int64_t>(saveDir_ + "Coin.df"), 777);
    auto potions =
        G_SaveCtr::BinaryDeserialize<std::vector<G_CommonData::SavePotionData>>(saveDir_ + "PotionData.df");
    ASSERT_TRUE(potions.has_value());
    ASSERT_EQ(potions->size(), 16u);
    EXPECT_EQ((*potions)[4], (G_CommonData::SavePotionData{true, 2, 3}));
}

TEST_F(SaveRestart, LeavingForTheTitleSavesToo) {
    Put(9, 0, 8);
    Tap("return");
    ASSERT_EQ(engine_->activeScene(), 1);
    auto potions =
        G_SaveCtr::BinaryDeserialize<std::vector<G_CommonData::SavePotionData>>(saveDir_ + "PotionData.df");
    ASSERT_TRUE(potions.has_value());
    EXPECT_EQ((*potions)[9], (G_CommonData::SavePotionData{true, 0, 8}));
}

}  // namespace
