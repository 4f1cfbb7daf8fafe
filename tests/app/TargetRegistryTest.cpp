// Named targets: the centre of the object's rectangle, names that read as missing once their object
// is gone, and the installed registry.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TargetRegistry.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

struct Scene {
    headless::HeadlessPlatform platform;
    eng::Engine engine{platform};
    Scene() {
        engine.registerScene(0, [](eng::Engine&) {});
        engine.loadScene(0);
    }
};

TEST(TargetRegistry, TargetPointIsTheWorldCentreOfTheRectangle) {
    Scene s;
    eng::Object* parent = eng::Object::create("Parent");
    parent->setLocalPosition({100.0f, 200.0f, 0.0f});
    parent->setLocalScale({2.0f, 2.0f, 1.0f});
    eng::Object* box = eng::Object::create("Box", parent);
    box->setLocalPosition({10.0f, 0.0f, 0.0f});
    box->setSize({40.0f, 20.0f});
    box->setPivot({0.0f, 1.0f});  // top-left corner at the position
    eng::TargetRegistry r;
    r.add("box", box);
    const auto c = r.worldCentre("box");
    ASSERT_TRUE(c.has_value());
    // Position (120, 200); the rectangle runs 80 wide and 40 down from there, doubled by the parent.
    EXPECT_FLOAT_EQ(c->x, 160.0f);
    EXPECT_FLOAT_EQ(c->y, 180.0f);
}

TEST(TargetRegistry, DestroyedOrUnknownNamesAreNotAvailable) {
    Scene s;
    eng::Object* o = eng::Object::create("O");
    eng::TargetRegistry r;
    r.add("o", o);
    EXPECT_TRUE(r.available("o"));
    EXPECT_FALSE(r.available("p"));
    eng::Object::destroy(o);
    EXPECT_FALSE(r.available("o"));  // pending destroy already reads as gone
    s.engine.runFrame();
    EXPECT_FALSE(r.worldCentre("o").has_value());
    r.add("o", nullptr);
    EXPECT_EQ(r.size(), 0u);
}

TEST(TargetRegistry, CurrentIsTheInstalledOneUntilItGoes) {
    eng::TargetRegistry& fallback = eng::TargetRegistry::current();
    {
        eng::TargetRegistry mine;
        eng::TargetRegistry::setCurrent(&mine);
        EXPECT_EQ(&eng::TargetRegistry::current(), &mine);
    }
    EXPECT_EQ(&eng::TargetRegistry::current(), &fallback);
}

}  // namespace
