#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/TextLabel.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

struct Pointer : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine and the listeners that write to it
    test::EngineFixture f;

    // Without a camera one world unit is one pixel, origin at the screen's centre, y up.
    static Vec2 screenOf(Vec2 w) { return {w.x + 540.0f, 1085.0f - w.y}; }
    Object* panel(const char* name, Vec2 at, Vec2 size, Object* parent = nullptr) {
        Object* o = Object::create(name, parent);
        o->setLocalPosition({at.x, at.y, 0});
        o->setSize(size);
        o->addComponent<Image>();
        return o;
    }
    void trigger(Object* o) {
        auto* t = o->addComponent<EventTrigger>();
        t->onDown([this](Object& self) { log.push_back(self.name() + ".down"); });
        t->onUp([this](Object& self) { log.push_back(self.name() + ".up"); });
    }
    Button* button(Object* o) {
        auto* b = o->addComponent<Button>();
        b->addListener([this](Object& self) { log.push_back(self.name() + ".click"); });
        return b;
    }
    void tap(Vec2 down, Vec2 up) {
        f.platform.press(screenOf(down));
        f.frames(1);
        f.platform.release(screenOf(up));
        f.frames(1);
    }
};

TEST_F(Pointer, PressGoesToTheTopmostTargetAndClicksOnlyWhenReleasedOverIt) {
    // Back spans -200 to 200 on x and Front 50 to 150, so 100 hits both, -100 hits Back alone and
    // 300 misses both.
    Object* back = panel("Back", {0, 0}, {400, 400});
    trigger(back);
    Object* front = panel("Front", {100, 0}, {100, 100});
    button(front);
    trigger(front);
    tap({100, 0}, {110, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"Front.down", "Front.up", "Front.click"}));
    log.clear();
    // The release point misses Front, so its up comes without a click, and Back hears nothing of a
    // press it did not get.
    tap({100, 0}, {-100, 0});  // released over the back panel: the release still goes to Front
    EXPECT_EQ(log, (std::vector<std::string>{"Front.down", "Front.up"}));
    log.clear();
    tap({-100, 0}, {-100, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Back.down", "Back.up"}));
    log.clear();
    tap({300, 0}, {300, 0});  // nothing there
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(f.engine.raycast(screenOf({100, 0})), front);
}

TEST_F(Pointer, ChildTargetsBubbleToTheButtonAndNonTargetsAreTransparent) {
    Object* btn = panel("Brew", {0, 0}, {200, 100});
    Button* b = button(btn);
    // The label lies over the button and takes the hit, but has no listener of its own, so the
    // press climbs to the parent.
    Object* label = Object::create("Price", btn);
    label->setSize({200, 100});
    label->addComponent<TextLabel>()->setText("100");
    // Created last and larger, Glass would win the hit if its image were still a raycast target.
    Object* glass = panel("Glass", {0, 0}, {500, 500});
    glass->getComponent<Image>()->setRaycastTarget(false);
    tap({0, 0}, {0, 0});
    EXPECT_EQ(log, std::vector<std::string>{"Brew.click"});
    log.clear();
    b->setInteractable(false);
    tap({0, 0}, {0, 0});
    EXPECT_TRUE(log.empty());
    b->setInteractable(true);
    btn->setActive(false);
    tap({0, 0}, {0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, CanvasOrderDecidesWhatIsOnTop) {
    Object* popup = panel("Popup", {0, 0}, {300, 300});
    auto* canvas = popup->addComponent<Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(5);
    trigger(popup);
    Object* board = panel("Board", {0, 0}, {300, 300});  // later in the hierarchy, lower order
    trigger(board);
    tap({0, 0}, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Popup.down", "Popup.up"}));
    // Rotation and scale of the target count in the hit test.
    EXPECT_EQ(f.engine.raycast(screenOf({140, 140})), popup);
    // Seen from the popup turned by 45 degrees, (140, 140) lies about 198 out along one axis,
    // beyond its half size of 150, so the board is hit instead. Doubling the scale halves that to
    // 99 and brings the popup back.
    popup->setLocalRotation(45.0f);
    EXPECT_EQ(f.engine.raycast(screenOf({140, 140})), board);
    popup->setLocalScale({2, 2, 1});
    EXPECT_EQ(f.engine.raycast(screenOf({140, 140})), popup);
}

// A button that shows where the finger just tapped takes the next tap at once; only one guarded
// against double taps waits kArmingMs, and it can be armed again where it stands.
TEST_F(Pointer, OnlyAGuardedButtonShownUnderTheFingerWaitsBeforeItTakesATap) {
    for (const bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "guarded" : "plain");
        log.clear();
        Object* below = panel("Below", {0, 0}, {200, 100});
        button(below);
        Object* shown = panel(guarded ? "Guarded" : "Plain", {0, 0}, {200, 100});
        button(shown)->setArmsUnderPointer(guarded);
        shown->setActive(false);
        tap({0, 0}, {0, 0});  // the first tap shows the other button in its place
        below->setActive(false);
        shown->setActive(true);
        tap({0, 0}, {0, 0});  // 33 ms later
        f.frames(18);         // 300 ms after it showed
        tap({0, 0}, {0, 0});
        const std::string name = shown->name();
        if (guarded) {
            EXPECT_EQ(log, (std::vector<std::string>{"Below.click", name + ".click"}));
            // Armed again where it stands: the next quick tap waits too.
            log.clear();
            shown->getComponent<Button>()->armIfUnderPointer();
            tap({0, 0}, {0, 0});
            EXPECT_TRUE(log.empty());
        } else {
            EXPECT_EQ(log, (std::vector<std::string>{"Below.click", name + ".click", name + ".click"}));
        }
        Object::destroy(below);
        Object::destroy(shown);
        f.frames(1);
    }
}

TEST_F(Pointer, BackKeyHoldsForOneFrame) {
    f.platform.pending.push_back({InputEvent::Type::BackKey, {}, false});
    f.frames(1);
    EXPECT_TRUE(f.engine.backKeyDown());
    f.frames(1);
    EXPECT_FALSE(f.engine.backKeyDown());
    f.platform.pending.push_back({InputEvent::Type::Quit, {}, false});
    // Quit takes effect in the frame that polls it: this same runFrame returns false.
    EXPECT_FALSE(f.engine.runFrame());
    EXPECT_TRUE(f.engine.quitRequested());
}

TEST(Camera, ScreenAndWorldConvertBothWaysThroughTheViewport) {
    test::EngineFixture f;
    f.platform.screen = {800, 1000};
    Object* camObj = Object::create("Main Camera");
    camObj->setLocalPosition({10, 20, -10});
    auto* cam = camObj->addComponent<Camera>();
    cam->setHalfHeight(500);
    // The view covers pixels 100 to 900 in y. Its 800 pixels show 1000 world units, so a pixel is
    // 1.25 units.
    cam->setViewport({0.0f, 0.1f, 1.0f, 0.8f});  // letterboxed: 800 x 800 pixels of view
    // The viewport's centre pixel is the camera's position.
    const Vec3 c = f.engine.screenToWorld({400, 500});
    EXPECT_NEAR(c.x, 10.0f, 1e-3f);
    EXPECT_NEAR(c.y, 20.0f, 1e-3f);
    // Its top edge is halfHeight above; aspect 1 makes the right edge halfHeight to the right.
    const Vec3 corner = f.engine.screenToWorld({800, 100});
    EXPECT_NEAR(corner.x, 510.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 520.0f, 1e-2f);
    // The offset from the camera, (-133, 57), divided by 1.25 lands at about pixel (293.6, 454.4),
    // and the way back must return the starting point.
    const Vec2 back = f.engine.worldToScreen({-123, 77, 0});
    const Vec3 again = f.engine.screenToWorld(back);
    EXPECT_NEAR(again.x, -123.0f, 1e-2f);
    EXPECT_NEAR(again.y, 77.0f, 1e-2f);
    EXPECT_EQ(f.engine.mainCamera(), cam);
    f.frames(1);
    EXPECT_EQ(f.engine.drawList().cameraCenter, (Vec2{10, 20}));
    EXPECT_EQ(f.engine.drawList().viewport, (Rect{0.0f, 0.1f, 1.0f, 0.8f}));
    camObj->setActive(false);
    EXPECT_EQ(f.engine.mainCamera(), nullptr);
}

}  // namespace
}  // namespace eng
