// The game's invariants on the live shop scene: a played shelf passes, and each kind of breakage
// is caught with a message that names it.
#include <gmock/gmock.h>

#include "app/headless/GameInvariants.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using GameInvariantsTest = SceneFixture;

TEST_F(GameInvariantsTest, APlayedShelfHoldsEveryRule) {
    Data()->nCoin = 5000;
    for (int i = 0; i < 6; ++i) Tap("brew");
    WaitMs(500);
    Put(0, 2, 3);
    Put(1, 2, 3);
    Drag("slot0", "slot1");  // a merge in flight: both slots held
    EXPECT_EQ(GameInvariants::check(*engine_), std::nullopt);
    Frames(3);
    EXPECT_EQ(GameInvariants::check(*engine_), std::nullopt);
    EXPECT_EQ(GameInvariants::checkSaveRoundTrip(), std::nullopt);
    WaitMs(600);
    EXPECT_EQ(GameInvariants::check(*engine_), std::nullopt);
    EXPECT_EQ(Slot(1)->nLevel, 4);

    // The magic's moves keep them too, frame by frame.
    Data()->nAutoPlayTime = 20'000;
    Put(6, 0, 1);
    Put(9, 0, 1);
    bool moved = false;
    for (int i = 0; i < 1300 && Data()->nAutoPlayTime > 0; ++i) {
        Frames(1);
        moved = moved || Board()->AutoMoveKind() != Potion_Merge::AutoMove::None;
        ASSERT_EQ(GameInvariants::check(*engine_), std::nullopt) << "frame " << i;
    }
    EXPECT_TRUE(moved);
}

TEST_F(GameInvariantsTest, EachBreakageIsNamed) {
    const struct {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"coins below 0: nCoin = -1", [] { Data()->nCoin = -1; }},
        {"hearts above 100: nHartPoint[3] = 101", [] { Data()->nHartPoint[3] = 101; }},
        {"saved quest state out of 0..4: 5", [] { Data()->nSaveData_QuestState = 5; }},
        {"slot 2 (state 1, colour 1, level 3) does not match its record {true, 1, 4}",
         [] { Data()->cPotionData[2].nLevel = 4; }},
        {"slot 5 (state 0, colour 0, level 0) is empty but its record is {true, 0, 0}",
         [] { Data()->cPotionData[5].bEnable = true; }},
        {"slot 2 (state 1, colour 7, level 3) holds a colour or level out of range",
         [this] { Board()->Slot(2)->nType = 7; }},
        {"slot 2 takes part in two merges at once",
         [this] {
             Potion_Merge::MergeAction_Info twice;
             twice.nTargetIdx = 2;
             twice.nSelIdx = 3;
             Board()->Slot(2)->SetState(InvenObjCtr::STATE_HELD);
             Board()->Slot(3)->SetState(InvenObjCtr::STATE_HELD);
             Board()->listMerge.push_back(twice);
             twice.nSelIdx = 4;
             Board()->listMerge.push_back(twice);
         }},
        {"the automatic move carries slot 3 but the proxy holds slot -1",
         [this] {
             Board()->cAutoMergeObj.nSelIdx = 3;
             Board()->cAutoMergeObj.nTargetIdx = 2;
         }},
    };
    for (const auto& c : cases) {
        // A fresh start: the last case's broken state (saved when it stopped) goes with its folders.
        Stop();
        const std::string folder = saveDir_.substr(0, saveDir_.size() - 1);
        for (const char* suffix : {"", ".saving", ".previous"}) std::filesystem::remove_all(folder + suffix);
        Start();
        Put(2, 1, 3);
        Put(3, 1, 3);
        ASSERT_EQ(GameInvariants::check(*engine_), std::nullopt) << c.what;
        c.breakIt();
        EXPECT_EQ(GameInvariants::check(*engine_).value_or("(nothing broke)"), c.what);
        Board()->listMerge.clear();  // no merge of the test's own left to run
        Board()->cAutoMergeObj.nSelIdx = -1;
    }
}

}  // namespace
