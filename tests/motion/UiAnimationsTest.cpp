/*
 * Runs each interface animation on a hand-built object, steps the engine by chosen frame lengths
 * and compares scale, position or colour with values worked out beforehand. Steps are sized to
 * land on the ends of phases, which is why many checks can ask for exact positions. Where a
 * behaviour reads its fields as it is enabled, the object is inactive while they are set, and
 * switching it on starts the animation.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "game/motion/Action_ObjAppear.h"
#include "game/motion/Action_ObjLoop_UpDown.h"
#include "game/motion/FadeInOutCtr.h"
#include "game/motion/ImgScaleConverter.h"
#include "game/motion/PopupOpenAction.h"
#include "tests/motion/MotionFixture.h"

namespace {

using UiAnimations = MotionFixture;

// Depth scale is expected to stay 1 in every pose, so a behaviour that scaled all three axes would
// fail here.
void ExpectScale(const eng::Object* o, float x, float y) {
    EXPECT_FLOAT_EQ(o->localScale().x, x);
    EXPECT_FLOAT_EQ(o->localScale().y, y);
    EXPECT_FLOAT_EQ(o->localScale().z, 1.0f);
}

TEST_F(UiAnimations, AppearRisesStretchedThenSettlesAndRemovesItself) {
    eng::Object* o = Make("Notice", {10.0f, 20.0f, 3.0f}, {80.0f, 100.0f});
    o->addComponent<Action_ObjAppear>();
    // No frame has run yet: adding the behaviour to an active object already applies the starting
    // pose.
    ExpectScale(o, 1.8f, 0.3f);  // flat and wide right after creation
    run(4, 50);                  // 200 of the rise's 250 ms
    EXPECT_GT(o->localPosition().y, 20.0f);
    EXPECT_LT(o->localPosition().y, 170.0f);
    run(1, 50);  // 250 ms: the rise is over, 1.5 heights up
    ExpectScale(o, 0.5f, 1.5f);
    // The top is 20 + 1.5 × 100 = 170, from the object's height and not its width of 80. The depth
    // of 3 given at creation has become 0.
    EXPECT_EQ(o->localPosition(), (eng::Vec3{10.0f, 170.0f, 0.0f}));
    ASSERT_NE(o->getComponent<Action_ObjAppear>(), nullptr);
    run(5, 50);  // 500 ms: settled at its place at normal size, and gone
    ExpectScale(o, 1.0f, 1.0f);
    EXPECT_EQ(o->localPosition(), (eng::Vec3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(o->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_EQ(o->componentCount(), 0u);
}

// 501 / 2 is 250 in whole milliseconds, so two frames of 250 ms finish both phases although they
// add up to only 500.
TEST_F(UiAnimations, AppearPhasesAreHalfThePlayTimeTruncated) {
    EXPECT_EQ(Action_ObjAppear::PhaseTime(500), 250);
    EXPECT_EQ(Action_ObjAppear::PhaseTime(501), 250);
    eng::Object* o = Make("Notice", {0.0f, 0.0f, 0.0f});
    o->addComponent<Action_ObjAppear>()->nPlayTime = 501;
    run(1, 250);
    ExpectScale(o, 0.5f, 1.5f);
    run(1, 250);
    EXPECT_EQ(o->getComponent<Action_ObjAppear>(), nullptr);
}

TEST_F(UiAnimations, AppearDisabledDuringItsRiseStillRestsWhereItStarted) {
    eng::Object* o = Make("Notice", {0.0f, 40.0f, 0.0f}, {100.0f, 100.0f});
    o->addComponent<Action_ObjAppear>();
    run(3, 50);  // partway up
    const float raised = o->localPosition().y;
    EXPECT_GT(raised, 40.0f);
    o->setActive(false);
    run(2, 50);  // paused while inactive
    o->setActive(true);
    // Switching the object on again must not move it: the rise goes on from the height it had
    // reached.
    EXPECT_FLOAT_EQ(o->localPosition().y, raised);
    // 600 ms covers both phases in full. Had the second enable taken the raised height as the
    // resting place, the object would end above 40.
    run(12, 50);
    EXPECT_EQ(o->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_EQ(o->localPosition(), (eng::Vec3{0.0f, 40.0f, 0.0f}));  // not 1.5 heights too high
}

TEST_F(UiAnimations, AppearOfAnotherKindKeepsItsSetUpPose) {
    eng::Object* o = Make("Notice", {0.0f, 0.0f, 0.0f});
    // The type is changed after the starting pose was applied, so that pose is what stays. The
    // 1000 ms that follow are twice the usual play time, yet nothing moves and the behaviour is
    // not removed.
    o->addComponent<Action_ObjAppear>()->nType = 1;
    run(20, 50);
    ExpectScale(o, 1.8f, 0.3f);
    EXPECT_NE(o->getComponent<Action_ObjAppear>(), nullptr);
}

TEST_F(UiAnimations, BobGoesUpAndDownAroundItsStartWithZeroDepth) {
    eng::Object* o = Make("Letter", {5.0f, 100.0f, 7.0f});
    auto* bob = o->addComponent<Action_ObjLoop_UpDown>();
    EXPECT_EQ(bob->nHarfTime, 250);
    struct Step {
        int64_t ms;
        float y;
    };
    // 125 ms: halfway up; 250: at the top (turns); 375: halfway down; 500: back at the start.
    for (const Step s :
         {Step{125, 115.0f}, Step{125, 130.0f}, Step{125, 115.0f}, Step{125, 100.0f}, Step{125, 115.0f}}) {
        // The bob covers 30 units in 250 ms, so each 125 ms step moves it 15: 100, 115, 130, 115,
        // 100, 115.
        run(1, s.ms);
        EXPECT_EQ(o->localPosition(), (eng::Vec3{5.0f, s.y, 0.0f}));
    }
    // Enabled again: back to rest, going up.
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(o->localPosition(), (eng::Vec3{5.0f, 100.0f, 7.0f}));
    // The last step before the restart had left the bob 125 ms into its rise. Kept time would
    // bring it to 130 here; 115 shows that it began again from zero.
    run(1, 125);
    EXPECT_FLOAT_EQ(o->localPosition().y, 115.0f);
}

TEST_F(UiAnimations, BounceDurationsFollowTheSpeed) {
    eng::Object* o = Make("Popup", {0.0f, 0.0f, 0.0f});
    o->setActive(false);
    auto* bounce = o->addComponent<PopupOpenAction>();
    // With 2 the bounce takes 100 ms to grow and 60 ms to settle, against 50 and 30 in the page
    // bounce below, which leaves this field alone.
    bounce->nSpeed = 2;
    bounce->fScale_Target = 2.0f;
    o->setActive(true);
    ExpectScale(o, 1.6f, 1.6f);  // 0.8 of the rest scale
    run(9, 10);
    EXPECT_EQ(bounce->nStep, 0);
    run(1, 10);  // 100 ms: grown to the overshoot
    EXPECT_EQ(bounce->nStep, 1);
    ExpectScale(o, 2.1f, 2.1f);
    run(5, 10);
    EXPECT_FALSE(bounce->GetActionEnd());
    run(1, 10);  // 60 ms more: settled
    EXPECT_TRUE(bounce->GetActionEnd());
    ExpectScale(o, 2.0f, 2.0f);
    run(10, 10);
    ExpectScale(o, 2.0f, 2.0f);
    // Every enable bounces again.
    o->setActive(false);
    o->setActive(true);
    EXPECT_FALSE(bounce->GetActionEnd());
    ExpectScale(o, 1.6f, 1.6f);
}

TEST_F(UiAnimations, PageBounceStartsAtFullSizeAndIgnoresTheRate) {
    eng::Object* o = Make("Page", {0.0f, 0.0f, 0.0f});
    o->setActive(false);
    auto* bounce = o->addComponent<PopupOpenAction>();
    bounce->bPageAction = true;
    // A rate of 3 makes any use of it visible at once, since the first check wants a scale of
    // exactly 1.
    bounce->fScaleRate = 3.0f;
    o->setActive(true);
    ExpectScale(o, 1.0f, 1.0f);
    run(1, 50);
    ExpectScale(o, 1.1f, 1.1f);
    run(1, 30);
    ExpectScale(o, 1.0f, 1.0f);
    EXPECT_TRUE(bounce->GetActionEnd());
}

TEST_F(UiAnimations, FadeInTakes34FramesAndNeverHandsOutAnAlphaOutsideZeroToOne) {
    eng::Object* o = Make("Fade", {0.0f, 0.0f, 0.0f});
    auto* img = o->addComponent<eng::Image>();
    // The image starts disabled to show that the fade switches it on itself.
    img->setEnabled(false);
    auto* fade = o->addComponent<FadeInOutCtr>();
    EXPECT_TRUE(img->enabled());
    EXPECT_EQ(img->color(), (eng::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // These counts fix the size of the step: 33 frames leave some black and the 34th passes zero,
    // so one step lies between 1/34 and 1/33.
    run(33, 16);
    EXPECT_TRUE(fade->bFadeIn);
    EXPECT_GT(img->color().a, 0.0f);
    run(1, 16);
    EXPECT_FALSE(fade->bFadeIn);
    EXPECT_LT(fade->fFadeAlpha, 0.0f);  // the step overshoots...
    EXPECT_EQ(img->color().a, 0.0f);    // ...the colour does not
    EXPECT_TRUE(img->enabled());
    run(5, 16);
    EXPECT_EQ(img->color().a, 0.0f);

    fade->SetFadeOut();
    run(33, 16);
    EXPECT_FALSE(fade->GetFadeOutEnd());
    run(1, 16);
    EXPECT_TRUE(fade->GetFadeOutEnd());
    run(10, 16);  // it keeps stepping, the overlay stays fully black
    EXPECT_GT(fade->fFadeAlpha, 1.0f);
    EXPECT_EQ(img->color(), (eng::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(UiAnimations, FadeEnabledWithoutFadeInShowsAClearOverlay) {
    eng::Object* o = Make("Fade", {0.0f, 0.0f, 0.0f});
    o->setActive(false);
    auto* img = o->addComponent<eng::Image>();
    auto* fade = o->addComponent<FadeInOutCtr>();
    // Cleared while the object is inactive, so the enable already finds no fade-in to start.
    fade->bFadeIn = false;
    o->setActive(true);
    run(10, 16);
    EXPECT_EQ(img->color().a, 0.0f);
    EXPECT_FALSE(fade->GetFadeOutEnd());
}

TEST_F(UiAnimations, PulseTurnsAtBothEnds) {
    eng::Object* o = Make("Brew", {0.0f, 0.0f, 0.0f});
    // The scale of 3 must be replaced by the minimum size on enabling, not used as the starting
    // point.
    o->setLocalScale({3.0f, 3.0f, 1.0f});
    o->setActive(false);
    auto* pulse = o->addComponent<ImgScaleConverter>();
    pulse->fConvertMinSize = 1.0f;
    pulse->fConvertMaxSize = 1.5f;
    pulse->fSpeed = 0.25f;
    o->setActive(true);
    ExpectScale(o, 1.0f, 1.0f);
    // Steps of 0.25 are exact in float, so the pulse meets 1.5 and 1.0 precisely and turns in the
    // next frame.
    for (const float want : {1.25f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f}) {
        run(1, 16);
        ExpectScale(o, want, want);
    }
}

}  // namespace
