// The game scene's motion, on the real scene: what moves, and that it takes nothing from the rules.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "game/motion/Action_ObjAppear.h"
#include "game/motion/Action_ObjLoop_UpDown.h"
#include "game/motion/ButtonDownSubImgPos.h"
#include "game/motion/ButtonDownTextPos.h"
#include "game/motion/CatCtr.h"
#include "game/motion/FadeInOutCtr.h"
#include "game/motion/ImgScaleConverter.h"
#include "game/motion/PopupOpenAction.h"
#include "game/quests/SpeakBubbleMgr.h"
#include "game/scenes/TitleScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using MotionInScene = SceneFixture;

TEST_F(MotionInScene, TheSceneFadesInFromBlackAndTakesPressesFromTheFirstFrame) {
    eng::Object* fade = Find("Fade");
    ASSERT_NE(fade, nullptr);
    const eng::Image* overlay = fade->getComponent<eng::Image>();
    EXPECT_GT(overlay->color().a, 0.9f);
    EXPECT_FALSE(overlay->raycastTarget());
    Data()->nCoin = 1000;
    Tap("brew");  // through the overlay
    EXPECT_EQ(Slot(0)->nState, 1);
    Frames(34);
    EXPECT_EQ(overlay->color().a, 0.0f);
    EXPECT_FALSE(fade->getComponent<FadeInOutCtr>()->bFadeIn);
}

TEST_F(MotionInScene, PagesBounceOpenAndNoticesSpringIntoView) {
    Tap("menu_book");
    eng::Object* book = Pages()->goPage[0].get();
    auto* bounce = book->getComponent<PopupOpenAction>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_TRUE(bounce->bPageAction);
    EXPECT_GT(book->localScale().x, 1.0f);  // swelling
    Frames(6);
    EXPECT_TRUE(bounce->GetActionEnd());
    EXPECT_EQ(book->localScale().x, 1.0f);
    Tap("menu_book");

    eng::Object* popup = &Popup()->gameObject();
    const eng::Vec3 rest = popup->localPosition();
    Data()->nCoin = 0;
    Tap("brew");  // "Lack of coins"
    ASSERT_EQ(Section("message"), "\"Lack of coins\"");
    EXPECT_NE(popup->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_FLOAT_EQ(popup->localScale().x, 1.8f);  // flat and wide first...
    Frames(3);
    EXPECT_GT(popup->localPosition().y, rest.y);  // ...then up
    // A second notice while the first is springing starts again from the popup's place.
    Frames(5);
    Tap("brew");
    Frames(40);
    EXPECT_EQ(popup->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_EQ(popup->localPosition(), (eng::Vec3{rest.x, rest.y, 0.0f}));
    EXPECT_EQ(popup->localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(MotionInScene, TheBrewButtonPulsesUntilTheFirstBrew) {
    eng::Object* brew = Find("GameRoot/Workshop/BrewButton");
    auto* pulse = brew->getComponent<ImgScaleConverter>();
    ASSERT_NE(pulse, nullptr);
    Frames(5);
    EXPECT_TRUE(pulse->enabled());
    EXPECT_GT(brew->localScale().x, 1.0f);
    Data()->nCoin = 1000;
    Tap("brew");
    Frames(1);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(brew->localScale(), (eng::Vec3{1, 1, 1}));
    // After a restart with the hint over, it stays still.
    Restart();
    Frames(5);
    EXPECT_FALSE(Find("GameRoot/Workshop/BrewButton")->getComponent<ImgScaleConverter>()->enabled());
}

TEST_F(MotionInScene, EveryButtonPressesItsPictureOrCaptionDown) {
    struct Case {
        const char* target;
        const char* moved;  // the element, below the button
    };
    const Case cases[] = {{"brew", "Caption"}, {"menu_shop", "Picture"}};
    for (const Case& c : cases) {
        eng::Object* button = targets_.find(c.target);
        ASSERT_NE(button, nullptr) << c.target;
        eng::Object* element = button->findChild(c.moved);
        ASSERT_NE(element, nullptr) << c.target;
        const eng::Vec3 rest = element->localPosition();
        const eng::Vec2 at = ScreenOf(c.target);
        platform_->pointerDown(at);
        Frames(1);
        EXPECT_FLOAT_EQ(element->localPosition().y, rest.y - 20.0f) << c.target;
        platform_->pointerMove({0.0f, 0.0f});  // released elsewhere: no click
        platform_->pointerUp({0.0f, 0.0f});
        Frames(1);
        EXPECT_EQ(element->localPosition(), rest) << c.target;
    }
    EXPECT_EQ(Pages()->nNowPage, -1);
    EXPECT_EQ(engine_->activeScene(), ShopScene::kBuildIndex);
    // The brew button's icon presses too; the menu keeps its page pictures on the pressed face.
    EXPECT_NE(Find("GameRoot/Workshop/BrewButton")->getComponent<ButtonDownSubImgPos>(), nullptr);
    Tap("menu_shop");
    EXPECT_EQ(Pages()->ImgBTMenu[1]->sprite()->path, PageCtr::MenuSpritePath(1, true));
    EXPECT_EQ(Pages()->ImgBTMenu[1]->gameObject().name(), "Picture");
    EXPECT_NE(Find("GameRoot/Pages/Page_Shop/Close")->getComponent<ButtonDownSubImgPos>(), nullptr);
    EXPECT_NE(Find("GameRoot/Pages/Page_Shop/Cat")->getComponent<CatCtr>(), nullptr);

    // The exit key's picture presses too (its release leaves for the title screen).
    eng::Object* exitPicture = targets_.find("return")->findChild("Picture");
    const float restY = exitPicture->localPosition().y;
    platform_->pointerDown(ScreenOf("return"));
    Frames(1);
    EXPECT_FLOAT_EQ(exitPicture->localPosition().y, restY - 20.0f);
}

TEST_F(MotionInScene, TheWitchSpeaksWhenALetterShowsAndStopsWhenItGoes) {
    eng::Object* bubbleObj = Find("GameRoot/Quest/SpeechBubble");
    ASSERT_NE(bubbleObj, nullptr);
    auto* bubble = bubbleObj->getComponent<SpeakBubbleMgr>();
    Frames(3);
    EXPECT_FALSE(bubbleObj->findChild("Top")->activeSelf());
    Data()->nLastPotionLevel[2] = 1;  // the first orange merge: customer 0's letter comes
    Frames(2 + 63);                   // it arrives, and after 1000 ms asks for its tap
    Frames(10);                       // seen, laid out, then 100 ms of popping open
    EXPECT_TRUE(bubbleObj->findChild("Top")->activeSelf());
    EXPECT_TRUE(bubble->GetState());
    EXPECT_EQ(bubble->txMsg->text(), "Oh, a letter!");
    EXPECT_FLOAT_EQ(bubbleObj->localScale().x, 0.5f);
    Tap("letter");  // opened
    Frames(10);
    EXPECT_FALSE(bubbleObj->findChild("Top")->activeSelf());
    EXPECT_EQ(bubbleObj->localScale().x, 0.0f);
}

// The letter's "!" bobs while it waits, the cancel popup bounces open, its buttons press down.
TEST_F(MotionInScene, TheQuestsPartsMove) {
    eng::Object* mark = Find("GameRoot/Quest/ClickPoint/Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(mark->getComponent<Action_ObjLoop_UpDown>(), nullptr);
    Data()->nLastPotionLevel[2] = 1;
    Frames(2 + 63 + 1);
    const float rest = mark->localPosition().y;
    Frames(8);
    EXPECT_GT(mark->localPosition().y, rest);

    eng::Object* panel = Find("GameRoot/Quest/QuestCancelPopup/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getComponent<PopupOpenAction>(), nullptr);
    for (const char* button : {"Confirm", "Close"})
        EXPECT_NE(panel->findChild(button)->getComponent<ButtonDownSubImgPos>(), nullptr) << button;
    EXPECT_NE(Find("GameRoot/Quest/RequestPotion/Cancel")->getComponent<ButtonDownSubImgPos>(), nullptr);
}

TEST_F(MotionInScene, TheTitleFadesInAndItsButtonPresses) {
    engine_->loadScene(TitleScene::kBuildIndex);
    Frames(1);
    EXPECT_NE(Find("Fade"), nullptr);
    EXPECT_NE(Find("Title/OpenShop")->getComponent<ButtonDownTextPos>(), nullptr);
    EXPECT_NE(Find("Title/Cat")->getComponent<CatCtr>(), nullptr);
}

}  // namespace
