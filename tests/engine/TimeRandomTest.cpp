/*
 * Checks the engine's clock, random generator and resource lookup, each through its public calls.
 * The clock and resource tests mostly run on a fixture with a fake platform, which supplies fixed
 * frame times and in-memory assets; the generator and the smoothing are driven directly. Expected
 * values are exact where the rule is exact, and bounds where only a tendency is promised.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

TEST(Time, FixedClockGivesSixtiethSecondFrames) {
    test::EngineFixture f;
    f.frames(60);
    const Time& t = f.engine.time();
    EXPECT_FLOAT_EQ(t.deltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(t.smoothDeltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 60.0f);
    // Sixty steps of 1/60 s add up to 1 s, within rounding.
    EXPECT_NEAR(t.realtimeSinceStartupAsDouble(), 1.0, 1e-6);
    EXPECT_EQ(t.frameCount(), 60);
    // Game time scales, real time does not; a negative scale clamps to a stop.
    f.engine.time().setTimeScale(0.5f);
    f.frames(1);
    EXPECT_FLOAT_EQ(t.deltaTime(), 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f / 60.0f);
    f.engine.time().setTimeScale(-3.0f);
    f.frames(1);
    EXPECT_EQ(t.deltaTime(), 0.0f);
    // The target frame rate reaches the platform.
    f.engine.time().setTargetFrameRate(60);
    // The new target is looked for only after a frame has run.
    f.frames(1);
    EXPECT_EQ(f.platform.targetFps, 60);
}

TEST(Time, SmoothedDeltaFollowsAChangeGradually) {
    Time t;
    t.advance(0.0, 0.1f);
    // One step from 0.1 to 0.2 must leave the smoothed value strictly between: neither stuck at
    // the old delta nor jumped to the new one.
    t.advance(0.1, 0.2f);
    EXPECT_GT(t.smoothDeltaTime(), 0.1f);
    EXPECT_LT(t.smoothDeltaTime(), 0.2f);
}

TEST(Random, RangesAndRepeatability) {
    Random r(42);
    std::set<int> ints;
    // Each starts beyond the far end of the range, so the first draw replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);  // the maximum is exclusive for integers
        ints.insert(v);
        const float x = r.range(0.25f, 0.75f);
        ASSERT_GE(x, 0.25f);
        ASSERT_LE(x, 0.75f);  // inclusive for reals
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_EQ(ints.size(), 5u);  // every value turns up
    // A draw falls within 0.01 of a given end about 2% of the time, some 400 times in 20000.
    EXPECT_LT(lo, 0.26f);
    EXPECT_GT(hi, 0.74f);
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(r.range(7, 7), 7);
    EXPECT_EQ(r.range(7, 3), 7);
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
    // The width of this range, 2^32 - 1, does not fit a signed 32-bit integer.
    EXPECT_EQ(r.range(INT32_MIN, INT32_MAX) < INT32_MAX, true);

    Random a(9), b(9), c(10);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t va = a.nextU32();
        EXPECT_EQ(va, b.nextU32());
        differs |= va != c.nextU32();
    }
    EXPECT_TRUE(differs);
    a.setSeed(9);
    b.setSeed(9);
    EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(Resources, ManifestSpritesAndTemplates) {
    test::EngineFixture f;
    // Mixes both line endings with a comment, a blank line and a line of too few fields; the good
    // entries around them must still load, with no carriage return left in the file name.
    f.platform.assets["sprites.txt"] =
        "# path width height file\r\nImages/potion/b1 120 140 art/b1.svg\r\n\r\nbroken line\nImages/ui/coin "
        "64 64 art/coin.svg\n";
    Resources& res = f.engine.resources();
    const Sprite* s = res.sprite("Images/potion/b1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nativeSize, (Vec2{120, 140}));
    EXPECT_EQ(s->file, "art/b1.svg");
    EXPECT_NE(res.sprite("Images/ui/coin"), nullptr);
    EXPECT_EQ(res.sprite("broken"), nullptr);
    EXPECT_EQ(res.sprite("Images/none"), nullptr);

    int builds = 0;
    res.registerTemplate("Pref/Potion_Obj", [&](Object& root) {
        ++builds;
        Object::create("Picture", &root);
    });
    EXPECT_EQ(res.loadTemplate("Pref/Nothing"), nullptr);
    const Object* t = res.loadTemplate("Pref/Potion_Obj");
    ASSERT_NE(t, nullptr);
    // The second load returns the same object without running the builder again.
    EXPECT_EQ(res.loadTemplate("Pref/Potion_Obj"), t);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(t->name(), "Potion_Obj");
    EXPECT_FALSE(t->activeInHierarchy());  // templates never run
    Object* copy = Object::instantiate(*t);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_NE(copy->findChild("Picture"), nullptr);
    // The copy is the only root, so the template is kept out of the scene.
    EXPECT_EQ(f.engine.rootCount(), 1u);

    // Valid JSON of the wrong shape, a number for the bones, gives null just as a missing file
    // does.
    f.platform.assets["Spine/bad.json"] = "{\"bones\": 3}";
    EXPECT_EQ(res.skeletonData("Spine/bad"), nullptr);
    EXPECT_EQ(res.skeletonData("Spine/missing"), nullptr);
}

}  // namespace
}  // namespace eng
