// The letter, its typed lines, the delivery and the payment, frame by frame (16 ms a frame).
#include <string>

#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/TextLabel.h"
#include "game/core/G_Text.h"
#include "game/presentation/QuestSounds.h"
#include "tests/quests/QuestFixture.h"

namespace {

constexpr int kFramesPer1000Ms = 63;  // 63 x 16 = 1008
constexpr int kFramesPerChar = 4;     // 4 x 16 = 64, the first count at or above 50
constexpr int kFramesPer5000Ms = 313;

class QuestFlow : public QuestFixture {
  protected:
    eng::Object* ClickPoint() const { return Quest()->goClickPoint.get(); }
    eng::Object* Backdrop() const { return Quest()->goBackImg.get(); }
    bool ArrowOn() const { return Quest()->ImgArrow->enabled(); }
    const std::string& Shown() const { return Quest()->txMsg->text(); }
    // Lines read until WORK, each one tapped through.
    int LinesOfLetter() {
        QuestMgr* q = Quest();
        int lines = 0;
        FramesUntil([&] {
            if (q->eState == QuestMgr::WORK) return true;
            if (q->eState == QuestMgr::MAIL_OPEN && q->nStep == 3) {
                ++lines;
                q->OnClick_SkipMsg();
            } else if (q->eState == QuestMgr::MAIL_OPEN && q->nStep == 2) {
                q->OnClick_SkipMsg();
            } else if (q->eState == QuestMgr::SEND_MAIL) {
                q->OnClick_Event();
            }
            return false;
        });
        return lines;
    }
    // Opens the arrived letter and runs until its first line starts typing (MAIL_OPEN step 2).
    void OpenToFirstLine() {
        ASSERT_TRUE(UntilStep(QuestMgr::SEND_MAIL, 1));
        Quest()->OnClick_Event();
        ASSERT_TRUE(UntilStep(QuestMgr::MAIL_OPEN, 2));
    }
};

TEST_F(QuestFlow, TheLetterWaits1000msForItsTapAndOpensIn1000ms) {
    ArriveFirstLetter();
    QuestMgr* q = Quest();
    EXPECT_EQ(q->skaMail->state().currentName(0), QuestMgr::kAnimReceive);
    Frames(kFramesPer1000Ms - 1);
    EXPECT_FALSE(ClickPoint()->activeSelf());
    Frames(1);
    EXPECT_TRUE(ClickPoint()->activeSelf());
    EXPECT_EQ(q->skaMail->state().currentName(0), QuestMgr::kAnimRotate);  // 01_receive gave way

    Tap("letter");
    EXPECT_EQ(q->eState, QuestMgr::MAIL_OPEN);
    EXPECT_FALSE(ClickPoint()->activeSelf());
    EXPECT_EQ(q->skaMail->state().currentName(0), QuestMgr::kAnimOpen);
    // The tap's release frame counted 16 ms already.
    Frames(kFramesPer1000Ms - 2);
    EXPECT_FALSE(Backdrop()->activeSelf());
    Frames(1);
    EXPECT_TRUE(Backdrop()->activeSelf());
    EXPECT_EQ(q->ImgCharacter->sprite(),
              engine_->resources().sprite("Images/book/customer_0001"));  // customer 0's portrait
}

// Lines typed one UTF-16 code unit per tick, checked against lengths counted here.
struct TypedLine {
    const char* name;
    G_Defines::LANGUAGE language;
    std::u16string line;
};

class QuestTyping : public QuestFlow, public ::testing::WithParamInterface<TypedLine> {};

TEST_P(QuestTyping, OneCodeUnitPer50msOfFrameTime) {
    const TypedLine& t = GetParam();
    ArriveFirstLetter();
    Data()->eLanguage = t.language;
    OpenToFirstLine();
    const size_t units = t.line.size();
    ASSERT_EQ(G_Text::Utf16Length(Quest()->strNowMsg), units);
    EXPECT_EQ(Quest()->nMsgA_TotalWord, static_cast<int32_t>(units));
    for (size_t k = 1; k < units; ++k) {
        Frames(kFramesPerChar - 1);
        EXPECT_EQ(G_Text::Utf16Length(Shown()), k - 1) << k;
        Frames(1);
        ASSERT_EQ(G_Text::Utf16Length(Shown()), k) << k;
        EXPECT_FALSE(ArrowOn());
    }
    Frames(kFramesPerChar);
    EXPECT_EQ(Shown(), Quest()->strNowMsg);
    EXPECT_TRUE(ArrowOn());
}

INSTANTIATE_TEST_SUITE_P(
    Quests, QuestTyping,
    ::testing::Values(TypedLine{"Hangul", G_Defines::LANGUAGE::KOREAN,
                                u"안녕. 바르니?\r\n오달리스야. 날 기억하고\r\n있을지 모르겠네."},
                      TypedLine{"English", G_Defines::LANGUAGE::ENGLISH,
                                u"Hi, Varnie?\r\nIt's me. odalis.I don't\r\nknow if you remember me."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QuestFlow, ATapCompletesTheLineAndASecondMovesOn) {
    ArriveFirstLetter();
    OpenToFirstLine();
    Frames(5 * kFramesPerChar);
    Tap("letter_text");
    EXPECT_EQ(Shown(), Quest()->strNowMsg);
    EXPECT_TRUE(ArrowOn());
    EXPECT_EQ(Quest()->nStep, 3);
    Tap("letter_text");
    EXPECT_FALSE(ArrowOn());
    Frames(1);
    EXPECT_EQ(Quest()->nMsgIndex, 1);
    EXPECT_EQ(Shown(), "");  // the second line starts from nothing
}

TEST_F(QuestFlow, ATapWhileTheLetterOpensCompletesTheFirstLineAtOnce) {
    ArriveFirstLetter();
    ASSERT_TRUE(UntilStep(QuestMgr::SEND_MAIL, 1));
    Tap("letter");
    Frames(10);
    Tap("letter");  // the letter is still opening: nothing is typing yet
    EXPECT_EQ(Quest()->nStep, 0);
    ASSERT_TRUE(UntilStep(QuestMgr::MAIL_OPEN, 2, 100));
    Frames(1);
    EXPECT_EQ(Shown(), Quest()->strNowMsg);
    EXPECT_TRUE(ArrowOn());
}

TEST_F(QuestFlow, AFinishedLineRests5000msWithTheArrow) {
    ArriveFirstLetter();
    OpenToFirstLine();
    Quest()->OnClick_SkipMsg();
    Frames(1);
    ASSERT_TRUE(ArrowOn());
    Frames(kFramesPer5000Ms - 1);
    EXPECT_TRUE(ArrowOn());
    EXPECT_EQ(Quest()->nMsgIndex, 0);
    Frames(1);
    EXPECT_FALSE(ArrowOn());
    Frames(1);
    EXPECT_EQ(Quest()->nMsgIndex, 1);
}

TEST_F(QuestFlow, StoryLettersHaveFourAndThreeLinesANormalLetterOne) {
    QuestMgr* q = Quest();
    ArriveFirstLetter();
    EXPECT_EQ(LinesOfLetter(), 4);
    q->eState = QuestMgr::EMPTY;
    q->nStep = 0;
    Data()->nQuestProgress[0] = 1;
    q->nNormalTime = 8000;
    EXPECT_EQ(LinesOfLetter(), 3);
    EXPECT_EQ(q->nNormalQuest, -1);
    q->eState = QuestMgr::EMPTY;
    q->nStep = 0;
    q->nNormalQuest = 3;
    EXPECT_EQ(LinesOfLetter(), 1);
    EXPECT_EQ(Quest()->strNowMsg, G_Text::Instance()->strQuestMsg_Normal[1][3]);
}

TEST_F(QuestFlow, TheRequestIsAskedOnlyAtWorkStepOneAndOnlyTheRightPotionIsTaken) {
    QuestMgr* q = Quest();
    int type = -7, level = -7;
    ArriveFirstLetter();
    EXPECT_FALSE(q->GetNowQuestPotion(type, level));
    ASSERT_TRUE(FramesUntil([&] {
        if (q->eState == QuestMgr::WORK) return true;
        if (q->eState == QuestMgr::SEND_MAIL) q->OnClick_Event();
        if (q->eState == QuestMgr::MAIL_OPEN && q->nStep >= 2) q->OnClick_SkipMsg();
        EXPECT_FALSE(q->GetNowQuestPotion(type, level));
        return false;
    }));
    EXPECT_EQ(q->nStep, 0);
    EXPECT_FALSE(q->GetNowQuestPotion(type, level));
    EXPECT_EQ(type, -7);  // left as they were
    EXPECT_EQ(level, -7);
    Frames(1);
    ASSERT_TRUE(q->GetNowQuestPotion(type, level));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(q->goPotion->activeSelf());
    EXPECT_EQ(q->ImgPotion->sprite(), Data()->GetPotionSprite(2, 3));
    EXPECT_EQ(q->txPotionNum->text(), "3");

    // Another level, another colour: refused, back on the shelf, nothing changes.
    Put(4, 2, 2);
    Put(5, 1, 3);
    Drag("slot4", "customer");
    Drag("slot5", "customer");
    EXPECT_EQ(Slot(4)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(Slot(5)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(q->eState, QuestMgr::WORK);
    EXPECT_FALSE(q->bQuestSuccess);
    EXPECT_FALSE(q->OnTriggerPotion(2, 4));

    EXPECT_TRUE(Deliver(6));
    EXPECT_EQ(q->eState, QuestMgr::END);
    EXPECT_FALSE(q->OnTriggerPotion(2, 3));  // nothing more is awaited
}

TEST_F(QuestFlow, AcceptedAtStepZeroAlready) {
    QuestMgr* q = Quest();
    ArriveFirstLetter();
    ASSERT_TRUE(FramesUntil([&] {
        if (q->eState == QuestMgr::SEND_MAIL) q->OnClick_Event();
        if (q->eState == QuestMgr::MAIL_OPEN && q->nStep >= 2) q->OnClick_SkipMsg();
        return q->eState == QuestMgr::WORK;
    }));
    ASSERT_EQ(q->nStep, 0);
    EXPECT_TRUE(q->OnTriggerPotion(2, 3));
    Frames(2);
    EXPECT_EQ(q->eState, QuestMgr::END);
}

TEST_F(QuestFlow, PaidOnceAfterTheBurstAndTheCoinsHaveGone) {
    QuestMgr* q = Quest();
    ArriveFirstLetter();
    ReadLetter();
    const int64_t coins = Data()->nCoin;
    ASSERT_TRUE(Deliver(0));
    ASSERT_EQ(q->eState, QuestMgr::END);
    // Shrink 300 ms, regrow 200 ms, then the copy bursts for 500 ms.
    ASSERT_TRUE(UntilStep(QuestMgr::END, 2, 40));
    EXPECT_NE(q->goPotion_Copy.get(), nullptr);
    ASSERT_TRUE(UntilStep(QuestMgr::END, 4, 40));
    EXPECT_EQ(q->goPotion_Copy.get(), nullptr);
    EXPECT_FALSE(q->goPotion->activeSelf());
    EXPECT_TRUE(q->goRewardCoin->activeSelf());
    std::vector<eng::TextLabel*> labels;
    q->goRewardCoin->getComponentsInChildren(labels, true);
    ASSERT_FALSE(labels.empty());
    for (const eng::TextLabel* l : labels) EXPECT_EQ(l->text(), "2700");

    // The coins and hearts fly from the customer; the coin burst outlasts the 1000 ms.
    ASSERT_NE(q->goInputCoin.get(), nullptr);
    ASSERT_NE(q->goInputHart.get(), nullptr);
    EXPECT_EQ(q->goInputCoin->parent(), &q->gameObject());
    int frames = 0;
    while (q->goInputCoin && frames < 600) {
        EXPECT_EQ(q->eState, QuestMgr::END);
        EXPECT_EQ(Data()->nCoin, coins);
        Frames(1);
        ++frames;
    }
    EXPECT_GE(frames * 16, 1900);  // ten releases 100 ms apart, the last one's hop and flight
    // Paid in the manager's next frame after the spawner has gone, and only then.
    EXPECT_EQ(q->eState, QuestMgr::END);
    EXPECT_EQ(Data()->nCoin, coins);
    Frames(1);
    EXPECT_EQ(q->eState, QuestMgr::EMPTY);
    EXPECT_EQ(Data()->nCoin, coins + 2700);
    EXPECT_EQ(Data()->nHartPoint[0], 35);
    EXPECT_EQ(Data()->nQuestProgress[0], 1);
    EXPECT_FALSE(q->goRewardCoin->activeSelf());
    EXPECT_FALSE(q->cNowTargetPotion.has_value());
    WaitMs(3000);  // and not again
    EXPECT_EQ(Data()->nCoin, coins + 2700);
    EXPECT_EQ(Data()->nHartPoint[0], 35);
}

TEST_F(QuestFlow, HeartsStopAt100) {
    for (int start : {98, 100, INT32_MAX - 2, INT32_MAX}) {  // saved hearts may stand at the limit
        QuestMgr* q = Quest();
        Data()->nHartPoint[0] = start;
        Data()->nQuestProgress[0] = 0;
        Data()->nLastPotionLevel[2] = 2;
        q->nNormalTime = 0;
        ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL));
        ReadLetter();
        ASSERT_TRUE(Deliver(0));
        ASSERT_TRUE(UntilState(QuestMgr::EMPTY, 600));
        EXPECT_EQ(Data()->nHartPoint[0], 100) << start;
    }
}

TEST_F(QuestFlow, PaymentStopsTheCoinsAtTheirLimit) {
    for (int64_t coins : {INT64_MAX - 100, INT64_MAX}) {
        QuestMgr* q = Quest();
        Data()->nQuestProgress[0] = 0;
        Data()->nLastPotionLevel[2] = 2;
        q->nNormalTime = 0;
        ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL));
        ReadLetter();
        Data()->nCoin = coins;
        ASSERT_TRUE(Deliver(0));
        ASSERT_TRUE(UntilState(QuestMgr::EMPTY, 600));
        EXPECT_EQ(Data()->nCoin, INT64_MAX) << coins;
    }
}

TEST_F(QuestFlow, ANormalQuestPaysByItsLevelAndLeavesTheProgress) {
    QuestMgr* q = Quest();
    Data()->nQuestProgress[0] = 2;
    Data()->nHartPoint[3] = 50;
    q->nNormalQuest = 3;
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL, 3));
    ReadLetter();
    EXPECT_EQ(*q->cNowTargetPotion, (QuestMgr::TargetPotion{1, 5}));
    const int64_t coins = Data()->nCoin;
    ASSERT_TRUE(Deliver(0));
    ASSERT_TRUE(UntilState(QuestMgr::EMPTY, 600));
    EXPECT_EQ(Data()->nCoin, coins + 24300);
    EXPECT_EQ(Data()->nHartPoint[3], 55);
    EXPECT_EQ(Data()->nQuestProgress[0], 2);
    EXPECT_EQ(Data()->nQuestProgress[3], 0);
    EXPECT_EQ(q->nNormalQuest, -1);
}

}  // namespace

namespace {

// The chime sounds once per arriving letter, the fanfare once per payment, as the player sees them.
TEST_F(QuestFlow, EachLetterChimesOnceAndEachPaymentSoundsOnce) {
    QuestMgr* q = Quest();
    auto* sounds = q->gameObject().getComponent<QuestSounds>();
    ASSERT_NE(sounds, nullptr);
    const eng::AudioSource* chime = sounds->Audio_Letter.get();
    const eng::AudioSource* fanfare = sounds->Audio_Reward.get();
    ASSERT_TRUE(chime && fanfare);
    EXPECT_EQ(chime->clip(), QuestSounds::kLetterClip);
    EXPECT_EQ(fanfare->clip(), QuestSounds::kRewardClip);

    ArriveFirstLetter();
    Frames(1);
    EXPECT_EQ(chime->playCount(), 1);
    ReadLetter();
    EXPECT_EQ(chime->playCount(), 1);
    ASSERT_TRUE(Deliver(0));
    EXPECT_EQ(fanfare->playCount(), 0);  // not before the burst is over
    ASSERT_TRUE(UntilStep(QuestMgr::END, 4, 80));
    Frames(1);
    EXPECT_EQ(fanfare->playCount(), 1);
    ASSERT_TRUE(UntilState(QuestMgr::EMPTY));
    // Story quest 1 comes 8000 ms later: a second chime, and the fanfare does not repeat.
    ASSERT_TRUE(UntilState(QuestMgr::SEND_MAIL, 600));
    Frames(1);
    EXPECT_EQ(chime->playCount(), 2);
    EXPECT_EQ(fanfare->playCount(), 1);
}

}  // namespace

namespace {

// The bursting copy fades every part from its own alpha: the cancel control's invisible press
// area stays invisible instead of showing as a dark square.
TEST_F(QuestFlow, TheBurstFadesEachPartFromItsOwnAlpha) {
    QuestMgr* q = Quest();
    ArriveFirstLetter();
    ReadLetter();
    ASSERT_TRUE(Deliver(0));
    ASSERT_TRUE(UntilStep(QuestMgr::END, 2, 40));
    Frames(8);  // half-way through the 500 ms
    eng::Object* copy = q->goPotion_Copy.get();
    ASSERT_NE(copy, nullptr);
    const float alpha = copy->getComponent<eng::Image>()->color().a;
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.9f);
    const eng::Object* cancel = copy->findChild("Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->getComponent<eng::Image>()->color().a, 0.0f);
    EXPECT_FLOAT_EQ(copy->findChild("Level")->getComponent<eng::TextLabel>()->color().a, alpha);
}

}  // namespace

// A press and its release in one frame, after a refused drop on the customer, leave the tapped
// potion on the shelf even when it is the very potion the customer waits for.
TEST_F(QuestFlow, ASameFrameTapAfterARefusedDropDeliversNothing) {
    QuestMgr* q = Quest();
    ArriveFirstLetter();
    ReadLetter();
    Put(0, 2, 3);  // what the letter asks for
    Put(1, 1, 2);
    Frames(1);
    Drag("slot1", "customer");
    ASSERT_EQ(Slot(1)->nState, InvenObjCtr::STATE_FILLED);  // refused, back on its slot
    WaitMs(700);
    const eng::Vec2 at = ScreenOf("slot0");
    platform_->pointerDown(at);
    platform_->pointerUp(at);
    Frames(3);
    EXPECT_EQ(Slot(0)->nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(Data()->cPotionData[0], (G_CommonData::SavePotionData{true, 2, 3}));
    EXPECT_EQ(q->eState, QuestMgr::WORK);
    EXPECT_FALSE(q->bQuestSuccess);
}
