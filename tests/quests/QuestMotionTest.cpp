// The quest's moments in the real scene: the open letter and the customer's request bounce open
// each time they show, and the payment's own scaling still runs from the request's place.
#include "game/motion/PopupOpenAction.h"
#include "tests/quests/QuestFixture.h"

namespace {

using QuestMotion = QuestFixture;

TEST_F(QuestMotion, TheOpenLetterAndTheRequestBounceOpenAndThePaymentStillScalesFromThere) {
    ArriveFirstLetter();
    ASSERT_TRUE(UntilStep(QuestMgr::SEND_MAIL, 1));
    Tap("letter");
    eng::Object* backdrop = Quest()->goBackImg.get();
    ASSERT_TRUE(FramesUntil([&] { return backdrop->activeSelf(); }));
    Frames(1);
    EXPECT_FALSE(backdrop->getComponent<PopupOpenAction>()->GetActionEnd());
    EXPECT_NE(backdrop->localScale().x, 1.0f);
    Frames(6);
    EXPECT_EQ(backdrop->localScale(), (eng::Vec3{1, 1, 1}));

    ASSERT_TRUE(FramesUntil([&] {
        if (Quest()->eState != QuestMgr::MAIL_OPEN) return true;
        if (Quest()->nStep == 2 || Quest()->nStep == 3) Tap("letter_text");
        return false;
    }));
    eng::Object* request = Quest()->goPotion.get();
    ASSERT_TRUE(FramesUntil([&] { return request->activeSelf(); }));
    const eng::Vec3 place = request->localPosition();
    Frames(1);
    auto* bounce = request->getComponent<PopupOpenAction>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_FALSE(bounce->GetActionEnd());
    EXPECT_NE(request->localScale().x, 1.0f);
    EXPECT_EQ(request->localPosition(), place);  // in place: the cancel control on it keeps still
    Frames(12);                                  // 160 ms
    EXPECT_TRUE(bounce->GetActionEnd());
    EXPECT_EQ(request->localScale(), (eng::Vec3{1, 1, 1}));

    // The payment shrinks the request from its full size, as without the bounce.
    ASSERT_TRUE(Deliver(3));
    ASSERT_EQ(Quest()->eState, QuestMgr::END);
    Frames(10);
    EXPECT_LT(request->localScale().x, 1.0f);
    EXPECT_TRUE(UntilState(QuestMgr::EMPTY));
}

}  // namespace
