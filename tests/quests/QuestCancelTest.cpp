// Cancelling a quest through its popup, and what a save right after a delivery or a cancel keeps.
#include "engine/TextLabel.h"
#include "game/core/G_Text.h"
#include "tests/quests/QuestFixture.h"

namespace {

class QuestCancel : public QuestFixture {
  protected:
    void SetUp() override {
        ArriveFirstLetter();
        ReadLetter();
    }
    bool PopupOpen() const { return Quest()->goCancelPopup->activeSelf(); }
};

TEST_F(QuestCancel, ThePopupShowsTheRewardAsPriceAndTakesIt) {
    Data()->nCoin = 5000;
    Tap("quest_cancel");
    ASSERT_TRUE(PopupOpen());
    const eng::Object* panel = Quest()->goCancelPopup->findChild("Panel");
    EXPECT_LT(panel->localScale().x, 1.0f);  // bouncing open
    Frames(10);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.0f);
    EXPECT_EQ(Quest()->txCancelValeu->text(), "2700");
    EXPECT_EQ(Quest()->txCancelTitle->text(), "Aborting a Quest");
    EXPECT_FLOAT_EQ(Quest()->txCancelTitle->fontSize(), 70.0f);
    EXPECT_EQ(Quest()->goCancelPriceGroup->localPosition(), (eng::Vec3{-105.0f, -30.0f, 0.0f}));

    // While open the popup takes every press: the brew button under it does nothing.
    Tap("brew");
    EXPECT_EQ(Data()->nCoin, 5000);

    Tap("cancel_ok");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Data()->nCoin, 2300);
    EXPECT_EQ(Data()->nHartPoint[0], 15);
    EXPECT_EQ(Data()->nQuestProgress[0], 0);  // the story quest comes again
    EXPECT_FALSE(Quest()->goPotion->activeSelf());
    EXPECT_NE(Quest()->eState, QuestMgr::WORK);
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL, 3));  // quest 0 again, at once
    EXPECT_EQ(*Quest()->cNowTargetPotion, (QuestMgr::TargetPotion{2, 3}));
}

TEST_F(QuestCancel, HeartsHaveNoFloorTooFewCoinsDoNothingClosingKeepsTheQuest) {
    Data()->nHartPoint[0] = 10;
    Data()->nCoin = 2699;
    Tap("quest_cancel");
    Tap("cancel_ok");
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(Data()->nCoin, 2699);
    EXPECT_EQ(Quest()->eState, QuestMgr::WORK);

    Tap("cancel_close");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Quest()->eState, QuestMgr::WORK);
    EXPECT_TRUE(Quest()->goPotion->activeSelf());

    Data()->nCoin = 2700;
    Tap("quest_cancel");
    Tap("cancel_ok");
    EXPECT_EQ(Data()->nCoin, 0);
    EXPECT_EQ(Data()->nHartPoint[0], -5);
}

TEST_F(QuestCancel, HeartsStopAtTheirTypesLowestValue) {
    for (int32_t start : {INT32_MIN + 3, INT32_MIN}) {
        ASSERT_TRUE(UntilStep(QuestMgr::WORK, 1));
        Data()->nHartPoint[0] = start;
        Data()->nCoin = 2700;
        Tap("quest_cancel");
        Tap("cancel_ok");
        EXPECT_EQ(Data()->nHartPoint[0], INT32_MIN) << start;
        EXPECT_EQ(Data()->nCoin, 0);
        Data()->nLastPotionLevel[2] = 2;  // customer 0's letter comes back
        ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL));
        ReadLetter();
    }
}

TEST_F(QuestCancel, ThePopupOpensOnlyWhileThePotionIsAwaited) {
    QuestMgr* q = Quest();
    Data()->nCoin = 100000;
    ASSERT_TRUE(Deliver(0));
    ASSERT_EQ(q->eState, QuestMgr::END);
    for (int i = 0; i < 5; ++i) {
        q->OnClick_CancelPopup();
        EXPECT_FALSE(PopupOpen()) << "END step " << q->nStep;
        Frames(8);
    }
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL, 1500));  // story quest 1's letter
    q->OnClick_CancelPopup();
    EXPECT_FALSE(PopupOpen());
    q->OnClick_Event();
    q->OnClick_CancelPopup();
    EXPECT_FALSE(PopupOpen());
}

TEST_F(QuestCancel, APopupLeftOpenClosesAtTheDeliveryAndTheQuestIsStillPaid) {
    QuestMgr* q = Quest();
    Data()->nCoin = 100000;
    Tap("quest_cancel");
    ASSERT_TRUE(PopupOpen());
    // Delivered while the popup is open (automatic play carries potions under it).
    Put(0, 2, 3);
    ASSERT_TRUE(q->OnTriggerPotion(2, 3));
    Slot(0)->SetState(InvenObjCtr::STATE_EMPTY);
    Frames(1);
    ASSERT_EQ(q->eState, QuestMgr::END);
    EXPECT_FALSE(PopupOpen());
    // A confirm that still arrives charges nothing and leaves the payment to come.
    q->OnClick_Cancel();
    EXPECT_EQ(Data()->nCoin, 100000);
    EXPECT_EQ(Data()->nHartPoint[0], 30);
    EXPECT_EQ(q->eState, QuestMgr::END);
    ASSERT_TRUE(UntilState(QuestMgr::EMPTY, 600));
    EXPECT_EQ(Data()->nCoin, 100000 + 2700);
    EXPECT_EQ(Data()->nHartPoint[0], 35);
    EXPECT_EQ(Data()->nQuestProgress[0], 1);
}

TEST_F(QuestCancel, ASaveRightAfterTheDeliveryKeepsThePayment) {
    const int64_t coins = Data()->nCoin;
    Put(0, 2, 3);
    ASSERT_TRUE(Quest()->OnTriggerPotion(2, 3));
    Slot(0)->SetState(InvenObjCtr::STATE_EMPTY);  // what the board does on true
    // Before the manager's next frame: the mirror already says the quest is being paid.
    EXPECT_EQ(Data()->nSaveData_QuestState, QuestMgr::END);
    Restart();  // the board saves as the scene goes
    EXPECT_EQ(Slot(0)->nState, InvenObjCtr::STATE_EMPTY);
    ASSERT_EQ(Quest()->eState, QuestMgr::END);
    ASSERT_TRUE(UntilState(QuestMgr::EMPTY, 600));
    EXPECT_EQ(Data()->nCoin, coins + 2700);
    EXPECT_EQ(Data()->nQuestProgress[0], 1);
}

TEST_F(QuestCancel, ASaveRightAfterACancelKeepsItCancelled) {
    Data()->nCoin = 5000;
    Quest()->OnClick_CancelPopup();
    Quest()->OnClick_Cancel();
    EXPECT_EQ(Data()->nSaveData_QuestState, QuestMgr::EMPTY);
    EXPECT_EQ(Data()->nSaveData_NormalQuest, -1);
    Restart();
    EXPECT_EQ(Data()->nCoin, 2300);
    EXPECT_EQ(Data()->nHartPoint[0], 15);
    EXPECT_NE(Quest()->eState, QuestMgr::WORK);
}

using QuestCancelLayout = QuestFixture;

TEST_F(QuestCancelLayout, ThePopupIsLaidOutForKorean) {
    Data()->eLanguage = G_Defines::LANGUAGE::KOREAN;
    QuestMgr* q = Quest();
    q->awake();  // created again, in Korean
    EXPECT_EQ(q->txCancelTitle->text(), "의뢰 취소");
    EXPECT_FLOAT_EQ(q->txCancelTitle->fontSize(), 100.0f);
    EXPECT_EQ(q->txCancelMsg->text(), G_Text::Instance()->strQuestCancel_Msg[0]);
    EXPECT_EQ(q->txCancelMsg2->text(), "소비");
    EXPECT_EQ(q->goCancelPriceGroup->localPosition(), (eng::Vec3{-250.0f, -30.0f, 0.0f}));
}

}  // namespace
