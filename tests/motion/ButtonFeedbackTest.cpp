/*
 * Drives a button with simulated pointer presses and checks that its inner picture and caption
 * drop by 20 units while it is held, and that a long enough hold is recognised. The fixture
 * creates both children before adding the three feedback components, then runs one frame. Each
 * step follows the same path: inject a pointer event or change the button's state, run frames
 * where the effect needs them, then compare local positions or flags.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/TextLabel.h"
#include "game/motion/ButtonDownSubImgPos.h"
#include "game/motion/ButtonDownTextPos.h"
#include "game/motion/ButtonHoldCheck.h"
#include "tests/motion/MotionFixture.h"

namespace {

// A button at (100, 200): its own background image, an inner picture and a caption.
struct ButtonFeedback : MotionFixture {
    ButtonFeedback() {
        button = Make("Button", {100.0f, 200.0f, 0.0f}, {200.0f, 100.0f});
        button->addComponent<eng::Image>();
        bt = button->addComponent<eng::Button>();
        bt->addListener([this](eng::Object&) { ++clicks; });
        icon = Make("Icon", {-50.0f, 10.0f, 2.0f}, {40.0f, 40.0f}, button);
        icon->addComponent<eng::Image>()->setRaycastTarget(false);
        caption = Make("Caption", {30.0f, 0.0f, 0.0f}, {100.0f, 50.0f}, button);
        // With sizes centred on positions, the caption spans local x -20 to 80 and so covers the
        // point that Down presses; not being a raycast target, it leaves that press to the
        // button's background.
        caption->addComponent<eng::TextLabel>()->setRaycastTarget(false);
        image = button->addComponent<ButtonDownSubImgPos>();
        text = button->addComponent<ButtonDownTextPos>();
        hold = button->addComponent<ButtonHoldCheck>();
        run(1, 16);
    }
    // Includes one frame with the pointer down, and that frame counts towards a hold: Down
    // followed by run(23, 16) makes 24 held frames.
    void Down() {
        platform.press(Screen(100.0f, 200.0f));
        run(1, 16);
    }
    void Up() {
        platform.release(Screen(100.0f, 200.0f));
        run(1, 16);
    }
    eng::Object* button = nullptr;
    eng::Object* icon = nullptr;
    eng::Object* caption = nullptr;
    eng::Button* bt = nullptr;
    ButtonDownSubImgPos* image = nullptr;
    ButtonDownTextPos* text = nullptr;
    ButtonHoldCheck* hold = nullptr;
    int clicks = 0;
};

const eng::Vec3 kIconRest{-50.0f, 10.0f, 2.0f};
// Only y changes, 10 - 20 = -10; x and z must survive the press.
const eng::Vec3 kIconDown{-50.0f, -10.0f, 2.0f};
const eng::Vec3 kCaptionRest{30.0f, 0.0f, 0.0f};
const eng::Vec3 kCaptionDown{30.0f, -20.0f, 0.0f};

TEST_F(ButtonFeedback, FindsTheInnerPictureAndTheCaptionThroughOneEventTrigger) {
    EXPECT_EQ(image->SubImg.get(), icon->getComponent<eng::Image>());  // the second image
    EXPECT_EQ(text->tx.get(), caption->getComponent<eng::TextLabel>());
    EXPECT_EQ(image->bt.get(), bt);
    EXPECT_EQ(image->vStdPos, kIconRest);
    std::vector<eng::EventTrigger*> triggers;
    button->getComponentsInChildren<eng::EventTrigger>(triggers);
    // A count of 1 over the button and its children means the feedback components share a trigger
    // instead of each adding one.
    EXPECT_EQ(triggers.size(), 1u);
}

TEST_F(ButtonFeedback, PressMovesDownAndReleaseReturnsExactly) {
    Down();
    EXPECT_EQ(icon->localPosition(), kIconDown);
    EXPECT_EQ(caption->localPosition(), kCaptionDown);
    Up();
    EXPECT_EQ(icon->localPosition(), kIconRest);
    EXPECT_EQ(caption->localPosition(), kCaptionRest);
    EXPECT_EQ(clicks, 1);  // the button still clicks
}

TEST_F(ButtonFeedback, ANonInteractableButtonDoesNotMove) {
    bt->setInteractable(false);
    Down();
    EXPECT_EQ(icon->localPosition(), kIconRest);
    EXPECT_EQ(caption->localPosition(), kCaptionRest);
    // A release without a shown press must not move anything either; blindly adding 20 would lift
    // the icon to y 30.
    Up();
    EXPECT_EQ(icon->localPosition(), kIconRest);
}

TEST_F(ButtonFeedback, AButtonThatStopsTakingPressesWhileHeldShowsReleasedNextFrame) {
    struct Case {
        const char* what;
        void (*off)(eng::Button&);
    };
    const Case cases[] = {
        {"made not interactable", [](eng::Button& b) { b.setInteractable(false); }},
        {"button component disabled", [](eng::Button& b) { b.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        // The previous case left the button switched off, so both switches are restored before the
        // next press.
        bt->setInteractable(true);
        bt->setEnabled(true);
        Down();
        // Without a visible press first, the rest checks below would pass without proving
        // anything.
        ASSERT_EQ(icon->localPosition(), kIconDown) << c.what;
        c.off(*bt);
        run(1, 16);  // the pointer is still down
        EXPECT_EQ(icon->localPosition(), kIconRest) << c.what;
        EXPECT_EQ(caption->localPosition(), kCaptionRest) << c.what;
        Up();
    }
}

TEST_F(ButtonFeedback, AButtonHiddenWhileHeldComesBackReleased) {
    Down();
    ASSERT_EQ(icon->localPosition(), kIconDown);
    button->setActive(false);
    Up();  // the release never reaches the hidden button
    button->setActive(true);
    // Checked before any frame runs, so the reset can't depend on a per-frame update.
    EXPECT_EQ(icon->localPosition(), kIconRest);
    EXPECT_EQ(caption->localPosition(), kCaptionRest);
    run(1, 16);
    EXPECT_EQ(icon->localPosition(), kIconRest);
}

TEST_F(ButtonFeedback, HoldIsRecognisedAfterHalfASecondUntilTheRelease) {
    // Frames of 1/60 s of engine time: 24 frames are 0.4 s, 36 are 0.6 s.
    Down();
    run(23, 16);
    EXPECT_FALSE(hold->bDown);
    Up();
    EXPECT_FALSE(hold->bDown);
    EXPECT_EQ(hold->fDownTime, 0.0f);

    Down();
    // Starts at 1 for the frame inside Down. The limit of 36 ends the loop even if the hold is
    // never recognised.
    int framesHeld = 1;
    while (!hold->bDown && framesHeld < 36) {
        run(1, 16);
        ++framesHeld;
    }
    EXPECT_TRUE(hold->bDown);
    // 30 frames of 1/60 s make 0.5 s; the 31st allows for a float sum that lands just short of it.
    EXPECT_GE(framesHeld, 30);
    EXPECT_LE(framesHeld, 31);
    run(36 - framesHeld, 16);
    EXPECT_TRUE(hold->bDown);  // stays set while held
    // bLocalDown is already clear while bDown is still set, so the two flags can't be used
    // interchangeably.
    EXPECT_FALSE(hold->bLocalDown);
    Up();
    EXPECT_FALSE(hold->bDown);

    // A new press counts from 0 again.
    Down();
    run(23, 16);
    EXPECT_FALSE(hold->bDown);
    Up();
}

TEST_F(ButtonFeedback, AHoldCutShortByHidingTheButtonIsOver) {
    Down();
    run(10, 16);
    button->setActive(false);
    Up();
    button->setActive(true);
    // The 11 frames before hiding plus these 40 would pass half a second if the count carried on
    // after the button returned.
    run(40, 16);
    EXPECT_FALSE(hold->bDown);
    EXPECT_FALSE(hold->bLocalDown);
}

TEST_F(ButtonFeedback, AClonedButtonPressesItsOwnElements) {
    eng::Object* copy = eng::Object::instantiate(*button);
    copy->setLocalPosition({-200.0f, -300.0f, 0.0f});
    run(1, 16);
    // This point lies outside the original button, so a moving original icon would mean that the
    // copy still refers to the original's children.
    platform.press(Screen(-200.0f, -300.0f));
    run(1, 16);
    EXPECT_EQ(copy->findChild("Icon")->localPosition(), kIconDown);
    EXPECT_EQ(icon->localPosition(), kIconRest);  // the original stays up
    platform.release(Screen(-200.0f, -300.0f));
    run(1, 16);
    EXPECT_EQ(copy->findChild("Icon")->localPosition(), kIconRest);
}

}  // namespace
