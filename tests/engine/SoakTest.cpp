// Random sequences of the scene operations the game uses (create, copy, move, (de)activate, destroy,
// press), checked against the activation rule after every frame. Run under the sanitizers this
// finds lifetime faults that single-purpose tests miss.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

// Does a random scene operation now and then from its own step, as behaviours do.
class Meddler : public ComponentOf<Meddler> {
  public:
    // update() dereferences both pointers unchecked, so a Meddler that steps needs a real pool and
    // generator that outlive its last step.
    explicit Meddler(std::vector<Ref<Object>>* pool = nullptr, Random* random = nullptr)
        : pool_(pool), random_(random) {}
    void update() override {
        // The maximum is exclusive, so one draw in ten goes on. The empty test guards the index
        // below: range(0, 0) gives 0, which is past the end of an empty pool.
        if (random_->range(0, 10) != 0 || pool_->empty()) return;
        Object* other =
            (*pool_)[static_cast<size_t>(random_->range(0, static_cast<int>(pool_->size())))].get();
        // The handle may be null, since objects freed during a frame stay in the pool until the
        // test prunes it. It may also be this component's own object.
        if (other) other->setActive(!other->activeSelf());
        if (random_->range(0, 4) == 0) Object::destroy(&gameObject());
    }
    void onDestroy() override { ++destroyed; }
    static inline int destroyed = 0;

  private:
    std::vector<Ref<Object>>* pool_;
    Random* random_;
};

// Reads the parent's reported state instead of walking up to the root. That is enough because
// checkTree() tests each parent before its children: under an inactive parent, a child with its
// own flag on must still report inactive.
bool expectedActive(const Object& o) {
    if (!o.activeSelf() || o.isDestroyed()) return false;
    return o.parent() ? o.parent()->activeInHierarchy() : true;
}

void checkTree(const Object& o) {
    EXPECT_EQ(o.activeInHierarchy(), expectedActive(o)) << o.name();
    for (size_t i = 0; i < o.childCount(); ++i) checkTree(*o.child(i));
}

TEST(Soak, RandomSceneOperationsKeepTheRules) {
    // Declared first, so destroyed last: pool, random and clicks are gone by then, and teardown
    // must not reach them. Meddler::onDestroy() keeps to this by touching only a static.
    test::EngineFixture f;
    Random random(77);
    std::vector<Ref<Object>> pool;
    int clicks = 0;
    // Null means either an empty pool or a handle whose object is gone, so the operations below
    // test for it or pass it on as "no parent".
    auto pick = [&]() -> Object* {
        if (pool.empty()) return nullptr;
        return pool[static_cast<size_t>(random.range(0, static_cast<int>(pool.size())))].get();
    };
    for (int frame = 0; frame < 1500; ++frame) {
        for (int op = 0; op < 3; ++op) {
            Object* a = pick();
            // Draws 0 to 7: creation takes two values in eight, each other operation one, and
            // default only 7.
            switch (random.range(0, 8)) {
                case 0:
                case 1: {
                    Object* o = Object::create("O", random.range(0, 2) ? a : nullptr);
                    o->setLocalPosition({random.range(-500.0f, 500.0f), random.range(-900.0f, 900.0f), 0});
                    o->addComponent<Image>();
                    if (random.range(0, 3) == 0) o->addComponent<Meddler>(&pool, &random);
                    if (random.range(0, 3) == 0) {
                        o->addComponent<Button>()->addListener([&clicks](Object&) { ++clicks; });
                    }
                    if (random.range(0, 3) == 0) {
                        auto* c = o->addComponent<CircleCollider2D>();
                        c->setTrigger(true);
                        if (random.range(0, 2)) o->addComponent<Rigidbody2D>();
                    }
                    pool.emplace_back(o);
                    break;
                }
                case 2:
                    if (a) pool.emplace_back(Object::instantiate(*a, random.range(0, 2) ? pick() : nullptr));
                    break;
                case 3:
                    // A null b makes a root. b may also lie beneath a, so setParent() meets
                    // requests that would close a loop.
                    if (Object* b = pick(); a && a != b) a->setParent(b, random.range(0, 2) == 0);
                    break;
                case 4:
                    if (a) a->setActive(!a->activeSelf());
                    break;
                case 5:
                    if (a) Object::destroy(a);
                    break;
                case 6:
                    if (a && a->componentCount() > 0)
                        a->destroyComponent(a->componentAt(
                            static_cast<size_t>(random.range(0, static_cast<int>(a->componentCount())))));
                    break;
                default: {
                    const Vec2 at{random.range(0.0f, 1080.0f), random.range(0.0f, 2170.0f)};
                    f.platform.press(at);
                    // Half the releases land 30 units to the right of the press.
                    f.platform.release(random.range(0, 2) ? at : Vec2{at.x + 30.0f, at.y});
                    break;
                }
            }
        }
        f.engine.runFrame();
        // Handles of freed objects read as null; live ones obey the activation rule.
        std::erase_if(pool, [](const Ref<Object>& r) { return !r; });
        for (size_t i = 0; i < f.engine.rootCount(); ++i) checkTree(*f.engine.root(i));
        if (::testing::Test::HasFailure()) break;
    }
    // Guards against an empty pass: the run must have destroyed Meddlers and landed clicks.
    EXPECT_GT(Meddler::destroyed, 0);
    EXPECT_GT(clicks, 0);
}

}  // namespace
}  // namespace eng
