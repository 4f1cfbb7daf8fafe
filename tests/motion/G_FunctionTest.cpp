/*
 * Checks the tween curves, time texts, elapsed-time test, pointer position and object placement
 * offered by one shared G_Function instance. The plain tests pass elapsed milliseconds directly
 * and need no engine, while the WithEngine tests set the platform's wall clock, queue pointer
 * input or load a small scene first. Most float results are compared exactly, so expected values
 * are either exact in float or computed with matching float arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/motion/G_Function.h"
#include "tests/core/TestPlatform.h"

namespace {

const G_Function& F() {
    return *G_Function::Instance();
}

// From the duration onwards the end value itself is returned, even for options without a curve.
// Evaluating 0.7 + (0.3 - 0.7) * 1 in float could miss 0.3 by a rounding error, which the exact
// comparison would catch.
TEST(Tween, EndTestGivesTheEndValueExactly) {
    const eng::Vec3 start{1.0f, 2.0f, 5.0f}, end{0.1f, 1000.3f, 9.0f};
    for (int option : {0, 1, 2, 3, -1}) {
        for (int64_t t : {int64_t{300}, int64_t{301}, int64_t{100000}}) {
            EXPECT_EQ(F().ScaleObj(t, 0.7f, 0.3f, 300, option), 0.3f) << option << " " << t;
            EXPECT_EQ(F().MoveObj(t, start, end, 300, option), end) << option << " " << t;
        }
        // A zero duration ends at once, without dividing.
        EXPECT_EQ(F().ScaleObj(0, 0.7f, 0.3f, 0, option), 0.3f);
    }
}

TEST(Tween, CurvesInSinglePrecision) {
    struct Row {
        int option;
        int64_t t;
        float expected;  // of the way from 0 to 1
    };
    // 100 / 300 rounds to the same float as 1 / 3, so the linear and cubic rows can be compared
    // exactly.
    const float third = 1.0f / 3.0f;
    const Row rows[] = {
        {0, 150, 0.5f},
        {1, 150, 0.125f},                       // cubic ease-in at half: one eighth
        {2, 150, std::sin(0.5f * 1.5707964f)},  // sine ease-out at half: sin(pi/4)
        {0, 100, third},
        {1, 100, third * third * third},
        {0, -150, -0.5f},  // negative times are not clamped
        {1, -150, -0.125f},
        {2, -150, std::sin(-0.5f * 1.5707964f)},
        {3, 150, 0.0f},  // unknown options give 0 until the end
        {-1, 150, 0.0f},
    };
    for (const Row& r : rows)
        EXPECT_EQ(F().ScaleObj(r.t, 0.0f, 1.0f, 300, r.option), r.expected) << r.option << " " << r.t;
    EXPECT_NEAR(F().ScaleObj(150, 0.0f, 1.0f, 300, 2), 0.70710678f, 1e-6f);
    // fStart + (fEnd - fStart) * w, in float.
    EXPECT_EQ(F().ScaleObj(150, 70.0f, 0.0f, 300, 1), 70.0f + (0.0f - 70.0f) * 0.125f);
    // An unknown option gives a plain 0, not the start value 5.
    EXPECT_EQ(F().ScaleObj(150, 5.0f, 9.0f, 300, 3), 0.0f);
}

// The end test has no tolerance: at 299 of 300 ms the linear curve is still at about 0.9967 and
// the cubic one at about 0.990.
TEST(Tween, OneMillisecondBeforeTheEndIsStillTheCurve) {
    EXPECT_NE(F().ScaleObj(299, 0.0f, 1.0f, 300, 1), 1.0f);
    EXPECT_LT(F().ScaleObj(299, 0.0f, 1.0f, 300, 0), 1.0f);
    EXPECT_EQ(F().ScaleObj(299, 0.0f, 1.0f, 300, 0), 299.0f / 300.0f);
}

// x and y follow the curve, but z stays at 5 and jumps to 9 when the duration is reached. Halfway,
// y is 0 + (-40 - 0) * 0.5 = -20.
TEST(Tween, MoveKeepsStartZUntilTheEnd) {
    const eng::Vec3 start{0.0f, 0.0f, 5.0f}, end{100.0f, -40.0f, 9.0f};
    const eng::Vec3 half = F().MoveObj(250, start, end, 500, 0);
    EXPECT_EQ(half, (eng::Vec3{50.0f, -20.0f, 5.0f}));
    EXPECT_EQ(F().MoveObj(499, start, end, 500, 2).z, 5.0f);
    EXPECT_EQ(F().MoveObj(500, start, end, 500, 2).z, 9.0f);
    // An unknown option zeroes the whole vector, so even the start z of 5 is lost until the end.
    EXPECT_EQ(F().MoveObj(250, start, end, 500, 7), (eng::Vec3{0.0f, 0.0f, 0.0f}));
}

// The leading unit is unpadded and the following ones take two digits. Turning seconds off drops
// them only when there are hours: 3725000 ms becomes "1:02", but 125000 ms of type 1 still gives
// "2m05s". Milliseconds are cut towards zero, so 9999 gives 9 and -1500 gives -1. Types other than
// 0, 1 and 2 give an empty text.
TEST(TimeString, Rows) {
    struct Row {
        int32_t ms, type;
        bool sec;
        const char* text;
    };
    const int32_t h1m2s5 = 3600000 + 2 * 60000 + 5000, m2s5 = 2 * 60000 + 5000;
    const Row rows[] = {
        {h1m2s5, 0, true, "1:02:05"},
        {h1m2s5, 0, false, "1:02"},
        {m2s5, 0, true, "2:05"},
        {9999, 0, true, "9"},
        {h1m2s5, 1, true, "1h02m05s"},
        {h1m2s5, 1, false, "1h02m"},
        {m2s5, 1, false, "2m05s"},
        {9999, 1, true, "9s"},
        {h1m2s5, 2, true, "1시간02분05초"},
        {h1m2s5, 2, false, "1시간02분"},
        {m2s5, 2, true, "2분05초"},
        {9999, 2, true, "9초"},
        {3600000, 0, false, "1:00"},
        {3599999, 0, false, "59:59"},
        {60000, 1, true, "1m00s"},
        {0, 2, true, "0초"},
        {45000, 0, false, "45"},
        {-1500, 0, true, "-1"},
        {36000000 + 59999, 0, true, "10:00:59"},
        {h1m2s5, 3, true, ""},
        {5000, -1, true, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(F().GetTimeString(r.ms, r.type, r.sec), r.text) << r.ms << " " << r.type;
}

class WithEngine : public ::testing::Test {
  protected:
    // Declared before the engine, which is constructed from it and is destroyed first.
    TestPlatform platform;
    eng::Engine engine{platform};
};

TEST_F(WithEngine, DateTimeFormsMeasureTheWallClock) {
    const eng::DateTime start = platform.wallClock;
    platform.wallClock = start.addMilliseconds(150.0);
    EXPECT_EQ(F().ScaleObj(start, 0.0f, 1.0f, 300, 1), 0.125f);
    // Half the time gives a cubic weight of 0.125, so x and y are 8 * 0.125 = 1 while z keeps its
    // start value.
    EXPECT_EQ(F().MoveObj(start, {0, 0, 5}, {8, 8, 9}, 300, 1), (eng::Vec3{1.0f, 1.0f, 5.0f}));
    EXPECT_FALSE(F().CheckTimeOver(start, 151));
    // The limit is inclusive: exactly 150 ms elapsed counts as over for 150, but not for 151.
    EXPECT_TRUE(F().CheckTimeOver(start, 150));
    // A fraction of a millisecond still counts: 299.9 ms of 300 is not the end yet.
    platform.wallClock = start.addMilliseconds(299.9);
    EXPECT_NE(F().ScaleObj(start, 0.0f, 1.0f, 300, 0), 1.0f);
    platform.wallClock = start.addMilliseconds(300.0);
    EXPECT_EQ(F().ScaleObj(start, 0.0f, 1.0f, 300, 0), 1.0f);
    EXPECT_EQ(F().MoveObj(start, {0, 0, 5}, {8, 8, 9}, 300, 1), (eng::Vec3{8.0f, 8.0f, 9.0f}));
}

TEST_F(WithEngine, MousePositionThroughTheMainCamera) {
    engine.registerScene(
        0, [](eng::Engine&) { eng::Object::create("Main Camera")->addComponent<eng::Camera>(); });
    engine.loadScene(0);
    platform.pending.push_back({eng::InputEvent::Type::PointerMove, {540.0f + 100.0f, 1085.0f - 50.0f}});
    // The queued move takes effect only when a frame processes it, so this must come before the
    // pointer is read.
    engine.runFrame();
    const eng::Vec3 expected = engine.screenToWorld(engine.pointerScreen());
    const eng::Vec3 p = F().GetMousePos();
    EXPECT_EQ(p, (eng::Vec3{expected.x, expected.y, 0.0f}));
    EXPECT_NEAR(p.x, 100.0f, 0.01f);
    // Screen y grows downwards and world y upwards: 50 pixels above the middle at 1085 becomes
    // +50.
    EXPECT_NEAR(p.y, 50.0f, 0.01f);
}

TEST_F(WithEngine, ChangePosTakesWorldXYAndLocalZ) {
    engine.registerScene(0, [](eng::Engine&) {
        eng::Object* parent = eng::Object::create("Parent");
        parent->setLocalPosition({100.0f, 200.0f, 3.0f});
        eng::Object::create("Child", parent);
    });
    engine.loadScene(0);
    eng::Object* child = engine.findObject("Parent/Child");
    F().Change_Pos(child, {150.0f, 180.0f, 7.0f});
    // The parent's offset is removed from x and y, 150 - 100 = 50 and 180 - 200 = -20, but z is
    // stored as given; treated as a world value it would become 7 - 3 = 4.
    EXPECT_EQ(child->localPosition(), (eng::Vec3{50.0f, -20.0f, 7.0f}));
    EXPECT_FLOAT_EQ(child->worldPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(child->worldPosition().y, 180.0f);
}

}  // namespace
