/*
 * Checks the two ways ClickReturnBT switches to scene 1: two back presses close together, or a
 * touch that began on the object and is released. The gap between presses is measured on the
 * platform's wall clock, so the tests move that clock by hand. Input is queued first and takes
 * effect in the frame run after it.
 */
#include "game/pages/ClickReturnBT.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "tests/pages/PagesFixture.h"

namespace {

struct ReturnTest : PagesFixture {
    ReturnTest() {
        eng::Object* o = eng::Object::create("Return");
        o->addComponent<eng::Image>()->setColor({1, 1, 1, 0.01f});
        o->setSize({200.0f, 200.0f});
        o->setLocalPosition({0.0f, 0.0f, 0.0f});
        ret = o->addComponent<ClickReturnBT>();
        engine.runFrame();
    }
    // Advances the wall clock by ms, then presses the back key (seen on the next frame).
    void backAfter(double ms) {
        // The clock has to move before the frame runs, because the press is timed when that frame
        // handles it.
        platform.clock = platform.clock.addMilliseconds(ms);
        platform.pending.push_back({eng::InputEvent::Type::BackKey, {}, false});
        engine.runFrame();
    }
    ClickReturnBT* ret = nullptr;
};

TEST_F(ReturnTest, DoublePressWindow) {
    const struct {
        double gapMs;
        int loads;
    } cases[] = {{0.0, 1}, {500.0, 1}, {1000.0, 1}, {1000.1, 0}, {1200.0, 0}, {-5000.0, 0}};
    for (const auto& c : cases) {
        engine.loadScene(0);
        scene1Loads = 0;
        eng::Object* o = eng::Object::create("Return");
        ret = o->addComponent<ClickReturnBT>();
        engine.runFrame();
        backAfter(10'000.0);
        EXPECT_EQ(scene1Loads, 0) << "a single press never switches";
        backAfter(c.gapMs);
        EXPECT_EQ(scene1Loads, c.loads) << c.gapMs;
    }
}

TEST_F(ReturnTest, PressesApartNeverSwitch) {
    // Each press comes 1200 ms after the one before, so none of them completes a pair, however
    // many follow.
    for (int i = 0; i < 5; ++i) backAfter(1200.0);
    EXPECT_EQ(scene1Loads, 0);
}

TEST_F(ReturnTest, ThreePressesSwitchOnTheSecond) {
    // The stored press time starts at the smallest date. The first press is therefore far from it
    // and cannot count as a second one, even with the clock not moved at all.
    EXPECT_EQ(ret->dExitClickTime.ticks, eng::DateTime::minValue().ticks);
    backAfter(0.0);
    EXPECT_EQ(scene1Loads, 0);
    backAfter(800.0);
    EXPECT_EQ(scene1Loads, 1);
    EXPECT_EQ(engine.activeScene(), 1);
}

TEST_F(ReturnTest, ReleaseOnTheObjectSwitchesAtOnce) {
    const eng::Vec2 centre = engine.worldToScreen({0.0f, 0.0f, 0.0f});
    platform.press(centre);
    engine.runFrame();
    EXPECT_EQ(scene1Loads, 0);
    platform.release({10.0f, 10.0f});  // released elsewhere: still the press that began here
    engine.runFrame();
    EXPECT_EQ(scene1Loads, 1);
}

}  // namespace
