// Automatic play in the real game scene: the brew presses, letters, deliveries, the merge choice,
// clearing a full shelf, the moves on the drag proxy, the remaining-time label and its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "game/motion/G_Function.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/scenes/AdPages.h"
#include "tests/quests/QuestFixture.h"

namespace {

constexpr int64_t kFrameMs = 16;  // the headless clock's nElipsedTime
constexpr float kShelfY = 196.0f;
constexpr auto CaseName = [](const auto& p) { return std::string(p.param.name); };

class AutoPlayTest : public QuestFixture {
  protected:
    Potion_Merge* B() const { return Board(); }
    eng::Object* Proxy() const { return B()->goSelect.get(); }
    eng::Vec3 ProxyPos() const { return Proxy()->localPosition(); }
    eng::Vec3 SlotLocal(int i) const { return Slot(i)->gameObject().localPosition(); }

    // A customer waiting for this potion, the way a letter read to its end leaves the manager:
    // WORK, the request shown on the manager's next frame.
    void WantPotion(int32_t type, int32_t level) {
        QuestMgr* q = Quest();
        q->nEnableQuest = 3;
        q->nNormalQuest = 3;
        q->cNowTargetPotion = QuestMgr::TargetPotion{type, level};
        q->nRewardCoin = QuestMgr::RewardOf(level);
        q->bQuestSuccess = false;
        q->eState = QuestMgr::WORK;
        q->nStep = 0;
        Frames(1);
        ASSERT_EQ(q->nStep, 1);
    }

    // A shelf written as 16 tokens: colour letter (b blue, g green, o orange, p purple) and level,
    // or "-" for an empty slot.
    void PutShelf(const std::string& shelf) {
        std::istringstream in(shelf);
        std::string token;
        for (int i = 0; i < 16; ++i) {
            ASSERT_TRUE(in >> token) << shelf;
            if (token == "-") continue;
            const std::string colours = "bgop";
            Put(i, static_cast<int>(colours.find(token[0])), std::stoi(token.substr(1)));
        }
    }

    int FilledSlots() const {
        int n = 0;
        for (int i = 0; i < 16; ++i) n += Slot(i)->nState != InvenObjCtr::STATE_EMPTY;
        return n;
    }
    eng::Vec3 Expected(int from, eng::Vec3 to, int64_t ms) const {
        eng::Vec3 p = G_Function::Instance()->MoveObj(ms, SlotLocal(from), to, Potion_Merge::kAutoMoveMs, 0);
        p.y += kShelfY;
        return p;
    }
    void ExpectAt(eng::Vec3 got, eng::Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
};

TEST_F(AutoPlayTest, ThreeMinutesPressTheBrewButtonOncePerSecondThenStop) {
    Data()->nCoin = 10'000'000;
    Data()->nAutoPlayTime = 180'000;
    // The first press comes with the frame that reaches 1000 ms: 63 frames of 16 ms.
    Frames(62);
    EXPECT_EQ(FilledSlots(), 0);
    Frames(1);
    EXPECT_EQ(FilledSlots(), 1);

    int presses = 1;
    while (Data()->nAutoPlayTime > 0) {
        Frames(1);
        presses += B()->nAPMakeCtrTime == 0;
    }
    // 180000 ms is 11250 frames; a press every 63 of them.
    EXPECT_EQ(presses, 11250 / 63);

    // Over: the label hides and the shelf rests; no press, no move.
    const int sounds = B()->Audio_Pot->playCount();
    WaitMs(5000);
    EXPECT_FALSE(B()->BufTimeShown());
    EXPECT_EQ(B()->Audio_Pot->playCount(), sounds);
    EXPECT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::None);
    EXPECT_GT(Data()->nQuestProgress[0], 0);  // the magic served customer 0 on its way
}

TEST_F(AutoPlayTest, AnArrivedLetterIsOpened1500msIntoItsWaitOnlyWhileTheMagicRuns) {
    Data()->nCoin = 0;  // no brewing, nothing on the shelf to move
    ArriveFirstLetter();
    WaitMs(3000);
    EXPECT_EQ(Quest()->eState, QuestMgr::SEND_MAIL);  // no magic: the letter waits for a tap

    Data()->nAutoPlayTime = 60'000;
    Data()->nLastPotionLevel[2] = 2;
    Quest()->eState = QuestMgr::EMPTY;  // the next letter arrives with the magic running
    Quest()->nStep = 0;
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL));
    // The board sees the letter from the next frame on; 94 frames make the first 16 ms step >= 1500.
    Frames(93);
    EXPECT_EQ(Quest()->eState, QuestMgr::SEND_MAIL);
    Frames(1);
    EXPECT_EQ(Quest()->eState, QuestMgr::MAIL_OPEN);
    EXPECT_EQ(B()->nAutoSendMailTime, 94 * kFrameMs);
    Frames(1);
    EXPECT_EQ(B()->nAutoSendMailTime, 0);
}

TEST_F(AutoPlayTest, TheLowestMatchingSlotIsCarriedToTheCustomerIn500ms) {
    Data()->nCoin = 0;
    Put(9, 1, 4);
    Put(12, 1, 4);
    Put(3, 1, 3);
    WantPotion(1, 4);  // green level 4
    Data()->nAutoPlayTime = 60'000;

    Frames(1);  // picked up at once, standing on its slot
    EXPECT_EQ(B()->nAutoQuestObj, 9);
    EXPECT_EQ(Slot(9)->nState, InvenObjCtr::STATE_HELD);
    EXPECT_TRUE(Proxy()->activeSelf());
    ExpectAt(ProxyPos(), Expected(9, Potion_Merge::kCustomerPos, 0));
    EXPECT_EQ(Section("autoplay"),
              "{\"nAutoPlayTime\":59984,\"active\":true,\"label\":true,\"text\":\"59\",\"move\":\"deliver\","
              "\"nSlot\":9,\"nTarget\":-1,\"nTimeCtr\":0}");

    Frames(15);
    ExpectAt(ProxyPos(), Expected(9, Potion_Merge::kCustomerPos, 15 * kFrameMs));
    Frames(16);  // 496 ms: one step short
    EXPECT_EQ(Slot(9)->nState, InvenObjCtr::STATE_HELD);
    EXPECT_FALSE(Quest()->bQuestSuccess);
    Frames(1);
    EXPECT_EQ(Slot(9)->nState, InvenObjCtr::STATE_EMPTY);
    EXPECT_FALSE(Data()->cPotionData[9].bEnable);
    EXPECT_EQ(Slot(12)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_TRUE(Quest()->bQuestSuccess);
    EXPECT_FALSE(Proxy()->activeSelf());
    EXPECT_EQ(B()->nSelectIdx, -1);
    ExpectAt(ProxyPos(), {350.0f, 590.0f + kShelfY, 0.0f});  // ended on the delivery area
    Frames(1);
    EXPECT_EQ(Quest()->eState, QuestMgr::END);
}

TEST_F(AutoPlayTest, ARequestThatChangedOnTheWaySendsThePotionBack) {
    Data()->nCoin = 0;
    Put(2, 3, 3);
    WantPotion(3, 3);
    Data()->nAutoPlayTime = 60'000;
    Frames(1);
    ASSERT_EQ(B()->nAutoQuestObj, 2);
    Quest()->cNowTargetPotion = QuestMgr::TargetPotion{3, 4};
    WaitMs(Potion_Merge::kAutoMoveMs);
    EXPECT_EQ(B()->nAutoQuestObj, -1);
    EXPECT_EQ(Slot(2)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_FALSE(Quest()->bQuestSuccess);
}

TEST_F(AutoPlayTest, ADeliveryUnderWayArrivesAfterTheMagicEnds) {
    Data()->nCoin = 0;
    Put(5, 1, 4);
    Put(0, 2, 1);
    Put(1, 2, 1);  // a pair: nothing new may start once the time is up
    WantPotion(1, 4);
    Data()->nAutoPlayTime = 100;
    Frames(1);
    ASSERT_EQ(B()->nAutoQuestObj, 5);
    Frames(7);
    EXPECT_EQ(Data()->nAutoPlayTime, 0);
    Frames(1);
    EXPECT_FALSE(B()->BufTimeShown());
    EXPECT_EQ(B()->nAutoQuestObj, 5);  // still on its way
    WaitMs(Potion_Merge::kAutoMoveMs);
    EXPECT_EQ(B()->nAutoQuestObj, -1);
    EXPECT_EQ(Slot(5)->nState, InvenObjCtr::STATE_EMPTY);
    EXPECT_TRUE(Quest()->bQuestSuccess);
    WaitMs(2000);
    EXPECT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::None);
    EXPECT_EQ(Slot(0)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(Slot(1)->nState, InvenObjCtr::STATE_FILLED);
}

TEST_F(AutoPlayTest, ClosingTheAppMidMoveLosesNoPotionAndKeepsTheTime) {
    Data()->nCoin = 0;
    Put(4, 1, 4);
    WantPotion(1, 4);
    Data()->nAutoPlayTime = 60'000;
    Frames(10);
    ASSERT_EQ(B()->nAutoQuestObj, 4);
    Restart();
    EXPECT_EQ(Slot(4)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(Slot(4)->nType, 1);
    EXPECT_EQ(Slot(4)->nLevel, 4);
    EXPECT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::None);
    // The first frame after the start already counted the time down and showed it.
    EXPECT_EQ(Data()->nAutoPlayTime, 60'000 - 11 * kFrameMs);
    EXPECT_TRUE(B()->BufTimeShown());
    EXPECT_EQ(B()->txBufTime->text(), "59");
}

struct MergeCase {
    const char* name;
    const char* shelf;
    int source, target;
};

class AutoMergeChoice : public AutoPlayTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(AutoMergeChoice, TheLowestSourceAndItsLowestPartnerMergeFirst) {
    const MergeCase& c = GetParam();
    Data()->nCoin = 0;
    PutShelf(c.shelf);
    Data()->nAutoPlayTime = 60'000;
    // The first check is at 600 ms: 38 frames.
    Frames(37);
    EXPECT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::None);
    Frames(1);
    ASSERT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::Merge);
    EXPECT_EQ(B()->cAutoMergeObj.nSelIdx, c.source);
    EXPECT_EQ(B()->cAutoMergeObj.nTargetIdx, c.target);
    // Carried over 500 ms from its slot onto the partner, then merged there.
    ExpectAt(ProxyPos(), Expected(c.source, SlotLocal(c.target), kFrameMs));
    const int32_t type = Slot(c.target)->nType, level = Slot(c.target)->nLevel;
    Frames(31);
    EXPECT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::None);
    EXPECT_FALSE(Proxy()->activeSelf());
    ExpectAt(ProxyPos(), Expected(c.source, SlotLocal(c.target), Potion_Merge::kAutoMoveMs));
    ASSERT_EQ(B()->listMerge.size(), 1u);
    WaitMs(500);
    EXPECT_EQ(Slot(c.source)->nState, InvenObjCtr::STATE_EMPTY);
    EXPECT_EQ(Slot(c.target)->nType, type);
    EXPECT_EQ(Slot(c.target)->nLevel, level + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, AutoMergeChoice,
    ::testing::Values(MergeCase{"OneFourteenBeforeThreeSeven", "- b2 - g3 - - - g3 - - - - - - b2 -", 1, 14},
                      MergeCase{"LowestPartnerOfTheSource", "- - o1 - o4 - o1 - o1 - - - - - - -", 2, 6},
                      MergeCase{"LevelNineNeverMerges", "p9 p9 - g3 - - - g3 - - - - - - - -", 3, 7}),
    CaseName);

// Clearing a full shelf: which colour and which potion go to the bin.
struct ClearCase {
    const char* name;
    const char* shelf;
    int wanted;          // the colour a waiting customer asks for, -1 none
    int mergeA, mergeB;  // a merge already running on these slots, -1 none
    int discarded;       // the slot carried to the bin, -1 none
};

class AutoClearChoice : public AutoPlayTest, public ::testing::WithParamInterface<ClearCase> {};

// Blue up to 5, green up to 2, orange up to 4, purple up to 2; the weakest greens in 13 and 15.
constexpr const char* kMixedShelf = "b5 b4 b3 b2 b1 g2 o4 o3 o2 o1 p2 p1 b1 g1 o1 g1";

TEST_P(AutoClearChoice, TheLeastDevelopedColourGivesUpItsWeakestPotion) {
    const ClearCase& c = GetParam();
    PutShelf(c.shelf);
    if (c.wanted >= 0) WantPotion(c.wanted, 9);
    if (c.mergeA >= 0) B()->DoMergeItem(c.mergeA, c.mergeB);
    B()->Check_AutoPlay_FullInven();
    EXPECT_EQ(B()->nAutoDeleteObj, c.discarded);
    if (c.discarded < 0) {
        EXPECT_FALSE(Proxy()->activeSelf());
        return;
    }
    EXPECT_EQ(B()->nSelectIdx, c.discarded);
    const int32_t count = Data()->nGarbageCount;
    const int32_t level = Slot(c.discarded)->nLevel;
    // The discard is carried on without the magic too, and lands in the bin after 500 ms.
    Frames(31);
    ExpectAt(ProxyPos(), Expected(c.discarded, Potion_Merge::kAutoBinPos, 31 * kFrameMs));
    Frames(1);
    EXPECT_EQ(B()->nAutoDeleteObj, -1);
    EXPECT_EQ(Slot(c.discarded)->nState, InvenObjCtr::STATE_EMPTY);
    EXPECT_EQ(Data()->nGarbageCount, count + (1 << (level - 1)));
    EXPECT_FALSE(Proxy()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Shelves, AutoClearChoice,
                         ::testing::Values(
                             // Green and purple tie at 2 (green the lower colour); blue is asked for anyway.
                             ClearCase{"BlueAskedGreenGoes", kMixedShelf, 0, -1, -1, 13},
                             ClearCase{"GreenAskedPurpleGoes", kMixedShelf, 1, -1, -1, 11},
                             // A merge under way is about to free a slot: nothing goes to the bin meanwhile.
                             ClearCase{"AMergeUnderWayLeavesTheShelfAlone", kMixedShelf, 0, 13, 15, -1},
                             ClearCase{"AnEmptySlotLeavesTheShelfAlone",
                                       "b5 b4 b3 b2 b1 g2 o4 - o2 o1 p2 p1 b1 g1 o1 g1", 0, -1, -1, -1},
                             // Only the colour asked for: colour 0 is chosen; absent, slot 0 goes.
                             ClearCase{"OnlyAskedColourNoBlueSlotZeroGoes",
                                       "o3 o1 o2 o4 o5 o6 o7 o8 o9 o1 o2 o3 o4 o5 o6 o7", 2, -1, -1, 0},
                             ClearCase{"OnlyBlueAskedItsWeakestGoes",
                                       "b3 b2 b2 b4 b5 b6 b1 b8 b9 b2 b2 b3 b4 b5 b6 b7", 0, -1, -1, 6}),
                         CaseName);

// The magic's own merge on a full shelf: the check that comes while the two potions fly apart and back
// throws nothing away, and once the merge has freed a slot the shelf is not full.
TEST_F(AutoPlayTest, AFullShelfKeepsItsPotionsWhileTheMagicsMergeIsUnderWay) {
    Data()->nCoin = 0;                                            // no brews refill the freed slot
    PutShelf("b5 b4 b3 g4 b1 g2 o4 o3 o2 o1 p2 p1 b1 g1 p3 g3");  // one pair; its blue 2 pairs with nothing
    Data()->nAutoPlayTime = 60'000;
    const int32_t count = Data()->nGarbageCount;
    WaitMs(1200);  // the first check starts the merge move (b1 in 4 onto b1 in 12); it lands at 1100 ms
    ASSERT_EQ(B()->listMerge.size(), 1u);
    WaitMs(1800);  // a check during the merge animation, then two with a free slot
    EXPECT_EQ(B()->nAutoDeleteObj, -1);
    EXPECT_EQ(Data()->nGarbageCount, count);
    EXPECT_EQ(FilledSlots(), 15);
    EXPECT_EQ(Slot(12)->nLevel, 2);
}

TEST_F(AutoPlayTest, ThePlayerAndTheMagicNeverCarryAtOnce) {
    Data()->nCoin = 100'000;
    Put(0, 0, 1);  // merged to level 2: no new-potion card to cover the shelf
    Put(1, 0, 1);
    Put(5, 1, 3);
    Data()->nAutoPlayTime = 60'000;
    ASSERT_TRUE(FramesUntil([&] { return B()->AutoMoveKind() == Potion_Merge::AutoMove::Merge; }, 60));

    // During the move: a press picks nothing up and the brew button does nothing.
    const int sounds = B()->Audio_Pot->playCount();
    const int64_t coins = Data()->nCoin;
    platform_->pointerDown(ScreenOf("slot5"));
    Frames(1);
    EXPECT_EQ(Slot(5)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(B()->nSelectIdx, 0);
    platform_->pointerUp(ScreenOf("slot5"));
    Frames(1);
    Tap("brew");
    EXPECT_EQ(B()->Audio_Pot->playCount(), sounds);
    EXPECT_EQ(Data()->nCoin, coins);
    EXPECT_EQ(B()->cAutoMergeObj.nSelIdx, 0);  // the move goes on
    ASSERT_TRUE(FramesUntil([&] { return Slot(1)->nLevel == 2; }, 60));

    // While the player carries: the timers run, but no press brews and no move starts. The pair
    // takes the lowest slots, so whatever a later brew adds, it is the next one carried.
    Put(0, 2, 1);
    Put(2, 2, 1);
    platform_->pointerDown(ScreenOf("slot5"));
    Frames(1);
    ASSERT_EQ(B()->nSelectIdx, 5);
    const int filled = FilledSlots();
    const int pressed = B()->Audio_Pot->playCount();
    WaitMs(3000);
    EXPECT_EQ(B()->AutoMoveKind(), Potion_Merge::AutoMove::None);
    EXPECT_EQ(FilledSlots(), filled);
    EXPECT_EQ(B()->Audio_Pot->playCount(), pressed);
    EXPECT_EQ(Slot(0)->nState, InvenObjCtr::STATE_FILLED);
    platform_->pointerUp(ScreenOf("slot5"));
    Frames(1);
    EXPECT_EQ(Slot(5)->nState, InvenObjCtr::STATE_FILLED);  // back in its slot
    // Free again: the next check carries the orange pair.
    ASSERT_TRUE(FramesUntil([&] { return B()->AutoMoveKind() == Potion_Merge::AutoMove::Merge; }, 40));
    EXPECT_EQ(B()->cAutoMergeObj.nSelIdx, 0);
    EXPECT_EQ(B()->cAutoMergeObj.nTargetIdx, 2);
}

TEST_F(AutoPlayTest, TheLabelShowsMinutesAndSecondsThenWholeSecondsThenHides) {
    const struct {
        int64_t before;  // remaining time before one 16 ms frame
        const char* text;
    } cases[] = {
        {180'000, "2:59"},         {60'016, "1:00"}, {60'015, "59"}, {1'016, "1"}, {1'015, "0"},
        {3'600'016, "1:00"},        // an hour and more: hours and minutes
        {3'000'000'000, "596:31"},  // beyond 32 bits (a damaged save): the largest shown
    };
    Data()->nCoin = 0;
    for (const auto& c : cases) {
        Data()->nAutoPlayTime = c.before;
        Frames(1);
        EXPECT_TRUE(B()->BufTimeShown()) << c.before;
        EXPECT_EQ(B()->txBufTime->text(), c.text) << c.before;
        EXPECT_EQ(B()->txBufTimeRealValue->text(), c.text) << c.before;
    }

    // Running out: stops at 0 (its last frame still shows "0"), then the label hides.
    Data()->nAutoPlayTime = 10;
    Frames(1);
    EXPECT_EQ(Data()->nAutoPlayTime, 0);
    EXPECT_EQ(B()->txBufTime->text(), "0");
    Frames(1);
    EXPECT_FALSE(B()->BufTimeShown());
    EXPECT_EQ(Section("autoplay"),
              "{\"nAutoPlayTime\":0,\"active\":false,\"label\":false,\"text\":\"\",\"move\":\"none\","
              "\"nSlot\":-1,\"nTarget\":-1,\"nTimeCtr\":0}");
}

TEST_F(AutoPlayTest, ALongFrameEndsTheMagicAtZeroAndTheNextRewardGivesThreeFullMinutes) {
    Data()->nCoin = 0;
    Data()->nAutoPlayTime = 3000;
    Data()->nTest_MultiSpeed = 500;  // one frame of 8 s, as the first after the app comes back
    Frames(1);
    ASSERT_GE(Data()->nElipsedTime, 3000);
    EXPECT_EQ(Data()->nAutoPlayTime, 0);
    Data()->nTest_MultiSpeed = 1;
    Frames(1);
    EXPECT_FALSE(B()->BufTimeShown());

    auto* reward =
        Find(GameScene::kRootName)->findChild(AdPages::kRewardName)->getComponent<Popup_AD_Reward>();
    reward->gameObject().setActive(true);
    reward->OpenPopup(Popup_AD_Reward::kMagic);
    reward->OnClick_RewardClose();
    EXPECT_EQ(Data()->nAutoPlayTime, 180'000);
    Frames(1);
    EXPECT_EQ(B()->txBufTime->text(), "2:59");
}

}  // namespace
