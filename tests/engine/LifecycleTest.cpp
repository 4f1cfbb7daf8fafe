/*
 * Engine objects are driven through creation, activation, cloning, scene changes and quitting, and
 * the order of the hooks that fire is compared with an exact list. Recorder components append to
 * one shared log, and take() returns that log and empties it, so each check covers only what
 * happened since the previous one. Most destruction is deferred to the end of a frame, which is
 * why many steps run a frame between the request and the check. Later tests use several engines in
 * turn to check what carries over between them, and the last one checks transform arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

// Lives longer than any test's engine, so entries could carry from one test into the next; the
// fixture clears it for that reason.
std::vector<std::string> g_calls;

// Logs each hook as "<label>.<hook>".
class Recorder : public ComponentOf<Recorder> {
  public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void update() override {
        // Logged before the callback runs, so whatever the callback sets off appears after this
        // entry.
        log("update");
        // Most recorders set no callback, and calling an empty std::function throws.
        if (onUpdate) onUpdate(*this);
    }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }
    std::function<void(Recorder&)> onUpdate;
    Ref<Object> peer;  // for the cloning tests
    Ref<Image> image;

  private:
    void log(const char* hook) { g_calls.push_back(label_ + "." + hook); }
    std::string label_;
};

using Calls = std::vector<std::string>;

Calls take() {
    Calls out;
    // Swapping leaves the shared log empty. A test that doesn't care about setup hooks calls this
    // and drops the result.
    out.swap(g_calls);
    return out;
}

struct Lifecycle : ::testing::Test {
    test::EngineFixture f;
    // Runs after the fixture's engine is built, so anything logged up to then is discarded too.
    void SetUp() override { g_calls.clear(); }
};

TEST_F(Lifecycle, HooksComeInTheirOrder) {
    Object* o = Object::create("A");
    o->addComponent<Recorder>("a");
    // Both hooks fire inside addComponent, before any frame; start waits for the first frame.
    EXPECT_EQ(take(), (Calls{"a.awake", "a.onEnable"}));
    f.frames(2);
    EXPECT_EQ(take(), (Calls{"a.start", "a.update", "a.update"}));
    o->setActive(false);
    f.frames(1);  // an inactive object does not step
    o->setActive(true);
    // Coming back brings only onEnable: awake and start happen once in a component's life.
    EXPECT_EQ(take(), (Calls{"a.onDisable", "a.onEnable"}));
    Object::destroy(o);
    EXPECT_EQ(take(), Calls{});  // deferred
    f.frames(1);
    // The destroyed object still gets its update in that frame; the teardown follows at the
    // frame's end, onDisable before onDestroy.
    EXPECT_EQ(take(), (Calls{"a.update", "a.onDisable", "a.onDestroy"}));
}

TEST_F(Lifecycle, EveryStartOfAFrameRunsBeforeItsUpdates) {
    Object* o = Object::create("A");
    auto* first = o->addComponent<Recorder>("a");
    o->addComponent<Recorder>("b");
    (void)first;
    take();
    f.frames(1);
    EXPECT_EQ(take(), (Calls{"a.start", "b.start", "a.update", "b.update"}));
}

TEST_F(Lifecycle, ComponentAddedWhileInactiveAwakesWhenFirstActive) {
    Object* parent = Object::create("P");
    parent->setActive(false);
    Object* child = Object::create("C", parent);
    auto* r = child->addComponent<Recorder>("c");
    // Disabled before its first activation, to separate awake, which needs only an active object,
    // from onEnable and start, which need an enabled component too.
    r->setEnabled(false);
    f.frames(1);
    EXPECT_EQ(take(), Calls{});
    parent->setActive(true);
    EXPECT_EQ(take(), Calls{"c.awake"});  // awake even though disabled; no onEnable yet
    r->setEnabled(true);
    f.frames(1);
    EXPECT_EQ(take(), (Calls{"c.onEnable", "c.start", "c.update"}));
    // Never-active objects are destroyed without any hook.
    Object* sleeper = Object::create("S");
    sleeper->setActive(false);
    sleeper->addComponent<Recorder>("s");
    Object::destroy(sleeper);
    f.frames(1);
    EXPECT_EQ(take(), Calls{"c.update"});
}

TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryAncestor) {
    Object* a = Object::create("A");
    Object* b = Object::create("B", a);
    Object* c = Object::create("C", b);
    b->addComponent<Recorder>("b");
    c->addComponent<Recorder>("c");
    take();
    a->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // One switch at the top reaches the whole subtree, parents ahead of children.
    EXPECT_EQ(take(), (Calls{"b.onDisable", "c.onDisable"}));
    b->setActive(false);
    a->setActive(true);
    EXPECT_FALSE(c->activeInHierarchy());  // b itself is still off
    // Nothing is logged because nothing changed in effect: b was already inactive through a when
    // it was switched off, and a coming back on leaves b off.
    EXPECT_EQ(take(), Calls{});
    b->setActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(take(), (Calls{"b.onEnable", "c.onEnable"}));
    // Moving under an inactive parent deactivates; moving back reactivates.
    Object* off = Object::create("Off");
    off->setActive(false);
    c->setParent(off);
    EXPECT_FALSE(c->activeInHierarchy());
    c->setParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
    // Each move changes whether c is active in the hierarchy, so each fires one hook, without any
    // setActive call on c.
    EXPECT_EQ(take(), (Calls{"c.onDisable", "c.onEnable"}));
    EXPECT_EQ(f.engine.findObject("A/B"), b);
    // Paths start at a root object. C has moved out to the top level, so the old path fails and
    // its bare name now finds it.
    EXPECT_EQ(f.engine.findObject("A/B/C"), nullptr);
    EXPECT_EQ(f.engine.findObject("C"), c);
}

TEST_F(Lifecycle, DestroyedObjectsReadAsNullAfterTheFrame) {
    Object* root = Object::create("Root");
    Object* child = Object::create("Child", root);
    auto* img = child->addComponent<Image>();
    Ref<Object> rootRef = root, childRef = child;
    Ref<Image> imgRef = img;
    // A handle also converts to one of a base type, and must go null together with the original.
    Ref<Graphic> graphicRef = imgRef;
    Object::destroy(root);
    // Destroying the root marks its children at once, although the memory stays until the frame
    // ends.
    EXPECT_TRUE(child->isDestroyed());
    EXPECT_EQ(f.engine.findObject("Root"), nullptr);  // gone from lookups at once
    EXPECT_EQ(childRef.get(), child);                 // still readable this frame
    f.frames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(imgRef);
    EXPECT_FALSE(graphicRef);
    EXPECT_EQ(f.engine.rootCount(), 0u);
    // A new object reusing the slot does not revive an old handle.
    Object* fresh = Object::create("Fresh");
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Ref<Object>(fresh).get(), fresh);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
    Object* o = Object::create("O");
    auto* r = o->addComponent<Recorder>("r");
    Ref<Recorder> ref = r;
    f.frames(1);
    take();
    o->destroyComponent(r);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    f.frames(1);
    // There is no "r.update" here: a destroyed component stops stepping at once, unlike the
    // components of a destroyed object, which still get that frame's update.
    EXPECT_EQ(take(), (Calls{"r.onDisable", "r.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->componentCount(), 0u);
}

TEST_F(Lifecycle, DestroyDuringUpdateTakesEffectAtTheFrameEnd) {
    Object* a = Object::create("A");
    Ref<Object> b = Object::create("B");
    // The callback holds a handle and not a raw pointer, since it runs again in the second frame,
    // when b is gone and the handle reads null.
    a->addComponent<Recorder>("a")->onUpdate = [b](Recorder&) {
        if (b) Object::destroy(b.get());
    };
    b->addComponent<Recorder>("b");
    take();
    f.frames(2);
    // b was destroyed by a's update earlier in the same frame and still updates; only the frame's
    // end removes it.
    EXPECT_EQ(take(), (Calls{"a.start", "b.start", "a.update", "b.update", "b.onDisable", "b.onDestroy",
                             "a.update"}));
    EXPECT_FALSE(b);
    EXPECT_EQ(f.engine.rootCount(), 1u);
}

TEST_F(Lifecycle, CloneCopiesTheSubtreeAndRedirectsInnerRefs) {
    Object* outside = Object::create("Outside");
    Object* tmpl = Object::create("Slot");
    tmpl->setLocalPosition({5, 6, 0});
    tmpl->setTag("Inven_Space");
    Object* pic = Object::create("Picture", tmpl);
    auto* img = pic->addComponent<Image>();
    img->setColor({1, 0, 0, 1});
    Object* hidden = Object::create("Hidden", tmpl);
    hidden->setActive(false);
    auto* r = tmpl->addComponent<Recorder>("r");
    r->image = img;
    // Points outside the template, in contrast to image, which points at one of the template's own
    // children.
    r->peer = outside;
    take();

    Object* copy = Object::instantiate(*tmpl, outside);
    // The copy's hooks fire inside instantiate, under the label copied from the original.
    EXPECT_EQ(take(), (Calls{"r.awake", "r.onEnable"}));
    EXPECT_EQ(copy->name(), "Slot");
    EXPECT_EQ(copy->tag(), "Inven_Space");
    EXPECT_EQ(copy->localPosition(), (Vec3{5, 6, 0}));
    EXPECT_EQ(copy->parent(), outside);
    ASSERT_EQ(copy->childCount(), 2u);
    // The copy keeps the child's own inactive flag instead of waking it.
    EXPECT_FALSE(copy->findChild("Hidden")->activeSelf());
    auto* cr = copy->getComponent<Recorder>();
    ASSERT_NE(cr, r);
    Image* cimg = copy->findChild("Picture")->getComponent<Image>();
    ASSERT_NE(cimg, nullptr);
    EXPECT_NE(cimg, img);
    EXPECT_EQ(cimg->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(cr->image.get(), cimg);    // points into the copy
    EXPECT_EQ(cr->peer.get(), outside);  // outside the subtree: unchanged
    EXPECT_EQ(r->image.get(), img);
}

TEST_F(Lifecycle, SetParentCanKeepTheWorldPosition) {
    Object* a = Object::create("A");
    a->setLocalPosition({100, 0, 0});
    a->setLocalScale({2, 2, 1});
    Object* b = Object::create("B");
    b->setLocalPosition({50, 10, 0});
    // Passing true keeps the world position, so the local one is worked out anew: (50 - 100) / 2 =
    // -25.
    b->setParent(a, true);
    EXPECT_NEAR(b->worldPosition().x, 50.0f, 1e-4f);
    EXPECT_NEAR(b->localPosition().x, -25.0f, 1e-4f);
    Object* c = Object::create("C");
    c->setLocalPosition({50, 10, 0});
    c->setParent(a);
    // By default the local position is kept, so the object jumps: 100 + 50 x 2 = 200.
    EXPECT_NEAR(c->worldPosition().x, 200.0f, 1e-4f);
}

TEST_F(Lifecycle, ScenesLoadByBuildIndexAtTheEndOfTheFrame) {
    f.engine.registerScene(1, [](Engine&) {
        Object* o = Object::create("Second");
        o->addComponent<Recorder>("s");
    });
    Object* first = Object::create("First");
    first->addComponent<Recorder>("f")->onUpdate = [this](Recorder&) { f.engine.loadScene(1); };
    take();
    f.frames(1);
    // The request made in update waits for the frame's end. The old scene is torn down fully
    // before the new one is built, and the new object has no start yet, as that belongs to its
    // first frame.
    EXPECT_EQ(take(), (Calls{"f.start", "f.update", "f.onDisable", "f.onDestroy", "s.awake", "s.onEnable"}));
    EXPECT_EQ(f.engine.activeScene(), 1);
    EXPECT_NE(f.engine.findObject("Second"), nullptr);
    f.engine.loadScene(9);  // unknown: logged, nothing changes
    EXPECT_EQ(f.engine.activeScene(), 1);
    f.engine.quit();
    // Called between frames, quit tears the scene down at once, and runFrame reports false from
    // then on.
    EXPECT_EQ(take(), (Calls{"s.onDisable", "s.onDestroy"}));
    EXPECT_FALSE(f.engine.runFrame());
}

TEST_F(Lifecycle, ASceneAskingForAnotherWhileBuiltGetsItAfterwards) {
    // A start-up scene whose object, when woken, asks for the game scene (outside any frame).
    struct Loader : ComponentOf<Loader> {
        void awake() override { Engine::current().loadScene(2); }
    };
    f.engine.registerScene(1, [](Engine& e) {
        Object::create("Boot")->addComponent<Loader>();
        // The request doesn't cut the builder short: the object below is still created, then
        // dropped with the rest of scene 1.
        e.loadScene(2);  // also from the builder itself
        Object::create("AfterTheRequest");
    });
    f.engine.registerScene(2, [](Engine&) { Object::create("Game")->addComponent<Recorder>("g"); });
    take();
    f.engine.loadScene(1);
    EXPECT_EQ(f.engine.activeScene(), 2);
    EXPECT_NE(f.engine.findObject("Game"), nullptr);
    EXPECT_EQ(f.engine.findObject("Boot"), nullptr);
    // Only "Game" is left. Scene 2 was asked for twice, by the component and by the builder, but
    // is built once, as the single awake below confirms.
    EXPECT_EQ(f.engine.rootCount(), 1u);
    EXPECT_EQ(take(), (Calls{"g.awake", "g.onEnable"}));
}

TEST_F(Lifecycle, QuitFromABehaviourEndsTheFrameSafely) {
    Object* a = Object::create("A");
    a->addComponent<Recorder>("a")->onUpdate = [this](Recorder&) { f.engine.quit(); };
    a->addComponent<Recorder>("b");  // steps after the quit call: the frame's stage completes
    take();
    EXPECT_FALSE(f.engine.runFrame());
    EXPECT_TRUE(f.engine.quitRequested());
    // The second recorder still gets its update after the quit. In the teardown every onDisable
    // comes before the first onDestroy, so no component is destroyed while a sibling is still
    // enabled.
    EXPECT_EQ(take(), (Calls{"a.start", "b.start", "a.update", "b.update", "a.onDisable", "b.onDisable",
                             "a.onDestroy", "b.onDestroy"}));
    EXPECT_EQ(f.engine.rootCount(), 0u);
    EXPECT_TRUE(f.engine.drawList().commands.empty());
    EXPECT_FALSE(f.engine.runFrame());
}

TEST_F(Lifecycle, PauseReachesLiveComponents) {
    struct Pausable : ComponentOf<Pausable> {
        std::vector<bool> seen;
        void onAppPause(bool p) override { seen.push_back(p); }
    };
    auto* p = Object::create("P")->addComponent<Pausable>();
    f.platform.pending.push_back({InputEvent::Type::AppPause, {}, true});
    f.platform.pending.push_back({InputEvent::Type::AppPause, {}, false});
    f.frames(1);
    // Both events arrive in one frame and are passed on separately and in order, not merged into
    // the final state.
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

TEST(EngineCurrent, DestroyingAnOlderEngineKeepsTheNewerCurrent) {
    test::FakePlatform p1, p2;
    // Held by pointer so that the older engine can be destroyed first; plain locals would go in
    // reverse order.
    auto e1 = std::make_unique<Engine>(p1);
    {
        Engine e2(p2);
        e1.reset();
        EXPECT_TRUE(Engine::hasCurrent());
        EXPECT_EQ(&Engine::current(), &e2);
    }
    EXPECT_FALSE(Engine::hasCurrent());
}

// An engine made after the last one has gone starts as in a new process: the same handle slots
// (they order trigger contacts) and the same particle directions, while a handle kept from the
// earlier engine reads as null even though its slot is in use again.
TEST(EngineCurrent, AnEngineAfterAnotherRepeatsItsSlotsAndEffects) {
    // The registry is shared by the whole process, so a leftover object would shift the slots and
    // spoil the comparison.
    ASSERT_EQ(HandleRegistry::instance().liveCount(), 0u) << "an earlier test left objects behind";
    struct Seen {
        std::vector<uint32_t> slots;
        std::vector<float> directions;
    };
    auto play = [](Ref<Object>& kept) {
        test::EngineFixture f;
        // The handle from the previous run, copied before kept is overwritten. It is checked only
        // once six new objects exist, when its slot may be taken again; in the first run it is
        // simply empty.
        const Ref<Object> earlier = kept;
        Seen seen;
        std::vector<Object*> made;
        for (int i = 0; i < 6; ++i) {
            made.push_back(Object::create("o" + std::to_string(i)));
            seen.slots.push_back(made.back()->handleId().slot);
        }
        EXPECT_FALSE(earlier);
        kept = made[0];
        // Out-of-order destroys leave the free slots shuffled for whoever comes next.
        Object::destroy(made[4]);
        Object::destroy(made[1]);
        f.frames(1);
        // Shows which slots come next after the shuffle, for comparison between the two runs.
        for (int i = 0; i < 3; ++i) seen.slots.push_back(Object::create("n")->handleId().slot);
        auto* burst = Object::create("Burst")->addComponent<ParticleSystem>();
        seen.slots.push_back(burst->handleId().slot);
        burst->play();
        for (const ParticleSystem::Particle& p : burst->particles()) seen.directions.push_back(p.velocity.x);
        return seen;
    };
    Ref<Object> kept;
    const Seen first = play(kept);
    // The engine was local to the lambda and took its objects with it, so the handle that came out
    // is already null.
    EXPECT_FALSE(kept);
    const Seen second = play(kept);
    EXPECT_EQ(second.slots, first.slots);
    EXPECT_EQ(second.directions, first.directions);
    // Two empty lists would also compare equal, so this makes sure the burst produced particles.
    EXPECT_FALSE(first.directions.empty());
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(Transform, WorldPlacementComposesScaleRotationAndPosition) {
    test::EngineFixture f;
    Object* a = Object::create("A");
    a->setLocalPosition({100, 50, 1});
    a->setLocalScale({2, 3, 1});
    a->setLocalRotation(90);
    Object* b = Object::create("B", a);
    b->setLocalPosition({10, 0, 2});
    b->setLocalScale({-1, 1, 1});
    b->setLocalRotation(45);
    // (10, 0) scaled by (2, 3) is (20, 0), turned by 90 is (0, 20).
    EXPECT_NEAR(b->worldPosition().x, 100.0f, 1e-4f);
    EXPECT_NEAR(b->worldPosition().y, 70.0f, 1e-4f);
    // Depth just adds up, 1 + 2, with no scaling or turning.
    EXPECT_EQ(b->worldPosition().z, 3.0f);
    // Scales multiply axis by axis, 2 x -1 and 3 x 1, and the mirrored x doesn't flip the rotation
    // below, which is simply 90 + 45.
    EXPECT_EQ(b->worldScale(), (Vec2{-2, 3}));
    EXPECT_EQ(b->worldRotation(), 135.0f);
    // Round trips through world space.
    const Vec2 local = a->worldToLocal({100, 70});
    // The way back undoes the steps in reverse: (100, 70) less the position is (0, 20), turned
    // back by 90 is (20, 0), divided by the scale is (10, 0).
    EXPECT_NEAR(local.x, 10.0f, 1e-4f);
    EXPECT_NEAR(local.y, 0.0f, 1e-4f);
    b->setWorldPosition({-40, 20, 0});
    EXPECT_NEAR(b->worldPosition().x, -40.0f, 1e-3f);
    EXPECT_NEAR(b->worldPosition().y, 20.0f, 1e-3f);
    // Paths and sibling order.
    Object* c = Object::create("C", a);
    Object::create("D", c);
    // The path is relative to a's children, so a's own name is left out, while the engine's lookup
    // further down starts with it.
    EXPECT_EQ(a->find("C/D"), c->child(0));
    EXPECT_EQ(a->find("C/X"), nullptr);
    EXPECT_EQ(a->find(""), nullptr);
    EXPECT_EQ(c->siblingIndex(), 1);
    EXPECT_EQ(f.engine.findObject("A/C/D"), c->child(0));
    // A parent cannot move under its own child.
    a->setParent(c);
    // The request is refused and a stays a root; accepting it would make a loop that any walk up
    // the parents could not leave.
    EXPECT_EQ(a->parent(), nullptr);
}

}  // namespace
}  // namespace eng
