#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

// Logs trigger calls as "<object>:<kind>:<other object>".
class TriggerLog : public ComponentOf<TriggerLog> {
  public:
    explicit TriggerLog(std::vector<std::string>* log = nullptr) : log_(log) {}
    void onTriggerBegin(Collider2D& o) override { add("begin", o); }
    void onTriggerStay(Collider2D& o) override { add("stay", o); }
    void onTriggerEnd(Collider2D& o) override { add("end", o); }
    bool wantsUpdate() const override { return false; }

  private:
    void add(const char* kind, Collider2D& other) {
        log_->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
    }
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

struct Physics : ::testing::Test {
    Log log;  // outlives the engine, whose teardown may still report
    test::EngineFixture f;
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    Object* body(const char* name, Vec3 at) {
        Object* o = Object::create(name);
        o->setLocalPosition(at);
        o->addComponent<Rigidbody2D>();
        auto* c = o->addComponent<CircleCollider2D>();
        c->setRadius(10.0f);
        c->setTrigger(true);
        o->addComponent<TriggerLog>(&log);
        return o;
    }
    Object* box(const char* name, Vec3 at, Vec2 size, float rotation = 0.0f) {
        Object* o = Object::create(name);
        o->setLocalPosition(at);
        o->setLocalRotation(rotation);
        o->addComponent<BoxCollider2D>()->setSize(size);
        o->addComponent<TriggerLog>(&log);
        return o;
    }
};

TEST_F(Physics, BeginStayEndAsABodyMovesThroughABox) {
    Object* mover = body("Potion", {-100, 0, 0});
    box("Bin", {0, 0, 0}, {50, 50});
    f.frames(1);
    EXPECT_EQ(take(), Log{});
    mover->setLocalPosition({-30, 0, 0});  // circle edge at -20, box edge at -25: touching
    f.frames(1);
    EXPECT_EQ(take(), (Log{"Potion:begin:Bin", "Bin:begin:Potion"}));
    f.frames(1);
    EXPECT_EQ(take(), (Log{"Potion:stay:Bin", "Bin:stay:Potion"}));
    EXPECT_EQ(f.engine.physics().contactCount(), 1u);
    mover->setLocalPosition({100, 0, 0});
    f.frames(1);
    EXPECT_EQ(take(), (Log{"Potion:end:Bin", "Bin:end:Potion"}));
    f.frames(1);
    EXPECT_EQ(take(), Log{});
    // Deactivating the other side ends the contact; only the live side hears of it.
    Object* bin = f.engine.findObject("Bin");
    mover->setLocalPosition({0, 0, 0});
    f.frames(1);
    take();
    bin->setActive(false);
    f.frames(1);
    EXPECT_EQ(take(), Log{"Potion:end:Bin"});
}

TEST_F(Physics, OverlapUsesWorldTransforms) {
    Object* mover = body("Potion", {0, 0, 0});
    // A long thin box across the diagonal, its centre 85 units from the origin: its bounding box
    // covers the circle, the box itself does not.
    box("Bar", {60, 60, 0}, {200, 10}, -45.0f);
    f.frames(1);
    EXPECT_EQ(take(), Log{});
    mover->setLocalPosition({55, 55, 0});
    f.frames(1);
    EXPECT_EQ(take(), (Log{"Potion:begin:Bar", "Bar:begin:Potion"}));
    // Scale of a parent grows a child's circle.
    Object* parent = Object::create("Scaled");
    parent->setLocalPosition({-300, 0, 0});
    parent->setLocalScale({3, 3, 1});
    Object* child = body("Child", {0, 0, 0});
    child->setParent(parent);
    box("Near", {-265, 0, 0}, {10, 10});  // 35 away: inside 30 + 5 only because of the scale
    f.frames(1);
    const Log l = take();
    EXPECT_NE(std::find(l.begin(), l.end(), "Child:begin:Near"), l.end());
}

TEST_F(Physics, CollidersOfOneBodyIgnoreEachOtherAndNonTriggersDoNotReport) {
    Object* b = body("Body", {0, 0, 0});
    Object* part = Object::create("Part", b);
    part->addComponent<CircleCollider2D>()->setTrigger(true);
    part->addComponent<TriggerLog>(&log);
    Object* solid = Object::create("Solid");
    solid->addComponent<Rigidbody2D>();
    solid->addComponent<CircleCollider2D>()->setRadius(5);
    solid->setLocalPosition({500, 0, 0});
    box("Wall", {500, 0, 0}, {10, 10});  // neither is a trigger
    f.frames(1);
    EXPECT_EQ(take(), Log{});
    // Two bodies touching report the pair once.
    body("Other", {5, 0, 0});
    f.frames(1);
    const Log l = take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "Body:begin:Other"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "Other:begin:Body"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "Part:begin:Other"), 1);
}

TEST_F(Physics, DestroyedColliderEndsTheContactForTheOtherSide) {
    body("Potion", {0, 0, 0});
    Object* bin = box("Bin", {0, 0, 0}, {50, 50});
    f.frames(1);
    take();
    Object::destroy(bin);
    f.frames(2);
    // The stay of the frame it goes in (the bin, already on its way out, hears nothing), then the
    // end, to the potion only.
    EXPECT_EQ(take(), (Log{"Potion:stay:Bin", "Potion:end:Bin"}));
    EXPECT_EQ(f.engine.physics().contactCount(), 0u);
    // A collider component removed on its own ends its contacts too.
    Object* area = box("Area", {0, 0, 0}, {50, 50});
    f.frames(1);
    take();
    area->destroyComponent(area->getComponent<BoxCollider2D>());
    f.frames(1);
    EXPECT_EQ(take(), (Log{"Potion:end:Area", "Area:end:Potion"}));
}

}  // namespace
}  // namespace eng
