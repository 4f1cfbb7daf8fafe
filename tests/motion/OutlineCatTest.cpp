/*
 * Drives ImgOutLine and CatCtr frame by frame on the fake platform and checks what they leave in
 * the material, the draw list and the animation state. The outline tests change public fields,
 * then run a frame, because new values reach the material with the frame step and not on
 * assignment. The cat test steps game time in 10 ms frames and compares the frame of the meow with
 * the random delay the component drew for itself.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/SkeletonAnimation.h"
#include "game/motion/CatCtr.h"
#include "game/motion/ImgOutLine.h"
#include "tests/motion/MotionFixture.h"

namespace {

using OutlineAndCat = MotionFixture;

struct Props {
    float outline, size, enable;
    eng::Color color;
};

// Gives -1 for a float that was never written and for an image without a material, so neither can
// pass for the 0 or 1 the tests expect.
Props Read(const eng::Image* img) {
    const eng::Material* m = img->materialIfAny();
    if (!m) return {-1, -1, -1, {}};
    return {m->getFloat("_Outline", -1), m->getFloat("_OutlineSize", -1), m->getFloat("_OutlineEnable", -1),
            m->getColor("_OutlineColor", {-1, -1, -1, -1})};
}

TEST_F(OutlineAndCat, OutlineWritesAllFourPropertiesOnEnableChangeAndDisable) {
    eng::Object* o = Make("Cauldron", {0, 0, 0});
    auto* img = o->addComponent<eng::Image>();
    // Inactive while the fields are filled in, so that turning the object active is what writes
    // red and size 4 to the material, with no frame in between.
    o->setActive(false);
    auto* outline = o->addComponent<ImgOutLine>();
    outline->color = {1, 0, 0, 1};
    outline->outlineSize = 4;
    o->setActive(true);
    Props p = Read(img);
    EXPECT_EQ(p.outline, 1.0f);  // active...
    EXPECT_EQ(p.enable, 0.0f);   // ...but not switched on
    EXPECT_EQ(p.size, 4.0f);
    EXPECT_EQ(p.color, (eng::Color{1, 0, 0, 1}));
    EXPECT_FALSE(outline->CheckChangeData());

    outline->bOutLineRender = true;
    // CheckChangeData only reports the difference between fields and material. The write itself
    // waits for the frame step, so the material still holds 0 on the next line.
    EXPECT_TRUE(outline->CheckChangeData());
    EXPECT_EQ(Read(img).enable, 0.0f);  // not before the next frame
    run(1, 16);
    EXPECT_EQ(Read(img).enable, 1.0f);
    outline->color = {0, 1, 0, 0.5f};
    outline->outlineSize = 6;
    run(1, 16);
    p = Read(img);
    EXPECT_EQ(p.color, (eng::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(p.size, 6.0f);
    EXPECT_FALSE(outline->CheckChangeData());
    // A change far below any visible difference is no change.
    outline->color.r += 1e-7f;
    // Red is 0 at this point, so adding 1e-7 really changes the float. The result is false because
    // the comparison has a tolerance, not because the sum was rounded away.
    EXPECT_FALSE(outline->CheckChangeData());

    // Disabled: "_Outline" off, the other three written again from the fields.
    outline->outlineSize = 9;
    // No frame runs between setting size 9 and this call, so the 9 read back can only come from
    // the write made on disabling.
    outline->setEnabled(false);
    p = Read(img);
    EXPECT_EQ(p.outline, 0.0f);
    EXPECT_EQ(p.size, 9.0f);
    EXPECT_EQ(p.enable, 1.0f);
}

TEST_F(OutlineAndCat, TheOutlineReachesTheDrawListOnlyWhileActiveAndSwitchedOn) {
    engine.resources().addSprite("Images/test", {40, 40}, "test.svg");
    eng::Object* o = Make("Cauldron", {0, 0, 0});
    auto* img = o->addComponent<eng::Image>();
    img->setSprite(engine.resources().sprite("Images/test"));
    auto* outline = o->addComponent<ImgOutLine>();
    outline->bOutLineRender = true;
    outline->outlineSize = 5;
    run(1, 16);
    ASSERT_EQ(engine.drawList().commands.size(), 1u);
    EXPECT_TRUE(engine.drawList().commands[0].spriteOutline);
    EXPECT_EQ(engine.drawList().commands[0].spriteOutlineSize, 5.0f);
    outline->setEnabled(false);
    run(1, 16);
    EXPECT_FALSE(engine.drawList().commands[0].spriteOutline);
}

TEST_F(OutlineAndCat, CatMeowsAfterFifteenToThirtySecondsAndAgainAfterANewDelay) {
    const std::string data = R"({"bones":[{"name":"root"}],"slots":[],
        "animations":{"idle":{"duration":3},"meow":{"duration":1.5}}})";
    platform.assets["Spine/cat.json"] = data;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        engine.random().setSeed(seed);
        eng::Object* o = Make("Cat", {0, 0, 0});
        auto* ska = o->addComponent<eng::SkeletonAnimation>();
        ASSERT_TRUE(ska->setSkeletonDataPath("Spine/cat"));
        ska->setInitial("idle", true);
        auto* cat = o->addComponent<CatCtr>();
        const int64_t first = cat->nTimeDelay;
        EXPECT_GE(first, 15000);
        EXPECT_LT(first, 30000);
        // 10 ms frames: the meow comes on the frame the counter reaches the delay.
        int64_t waited = 0;
        // The 40 s limit lies above the longest delay of 30 s. A cat that never meows ends the
        // loop and fails the check below instead of hanging the test.
        while (ska->state().currentName(0) != "meow" && waited < 40000) {
            run(1, 10);
            waited += 10;
        }
        // Rounds the delay up to whole 10 ms frames: 15001 gives 15010, while 15000 stays 15000.
        EXPECT_EQ(waited, (first + 9) / 10 * 10) << "seed " << seed;
        EXPECT_EQ(cat->nTimeCtr, 0);
        EXPECT_GE(cat->nTimeDelay, 15000);
        EXPECT_LT(cat->nTimeDelay, 30000);
        // Back to idle two seconds of animation time (120 frames of 1/60 s) after the meow began.
        run(115, 10);
        // 115 frames are about 1.92 s of animation time. The 1.5 s clip has run out by then, yet
        // meow stays current until the two seconds are over. The 1250 ms of game time spent here
        // are far below the shortest delay, so no second meow can interfere.
        EXPECT_EQ(ska->state().currentName(0), "meow");
        run(10, 10);
        EXPECT_EQ(ska->state().currentName(0), "idle");
        eng::Object::destroy(o);
        run(1, 10);
    }
}

}  // namespace
