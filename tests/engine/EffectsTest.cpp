/*
 * Particle bursts and keyed animations are run for exact numbers of frames on the fake clock, and
 * the resulting positions, scales and alphas are checked. Each frame lasts 1/60 s, so 15 frames
 * stand for 0.25 s and the expected values follow from that by hand. Some results must hold before
 * any frame has run, since play() takes effect at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/TextLabel.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

TEST(ParticleSystem, BurstFliesFadesAndEndsWithoutTouchingSharedRandom) {
    test::EngineFixture f;
    f.engine.random().setSeed(7);
    // A twin generator with the same seed. If the burst drew even one number from the engine's
    // generator, the two would differ at the last check.
    Random reference(7);
    Object* o = Object::create("Burst");
    o->setLocalPosition({100.0f, 50.0f, 0.0f});
    auto* ps = o->addComponent<ParticleSystem>();
    ps->setBurst(8, 120.0f, 0.5f);
    ps->setStartColor({1.0f, 0.5f, 0.0f, 1.0f});
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    ASSERT_EQ(ps->particles().size(), 8u);
    f.frames(15);  // 0.25 s: every particle has moved 15..30 units out (half to full speed) and is half faded
    // Kept so the replay can be shown to refill the same buffer instead of allocating a new one.
    const auto* data = ps->particles().data();
    for (const auto& p : ps->particles()) {
        const float d = std::hypot(p.position.x, p.position.y);
        EXPECT_GE(d, 15.0f - 1e-3f);
        EXPECT_LE(d, 30.0f + 1e-3f);
    }
    size_t drawn = 0;
    for (const DrawCommand& c : f.engine.drawList().commands) {
        if (c.kind != DrawCommand::Kind::Solid) continue;
        ++drawn;
        EXPECT_NEAR(c.color.a, 0.5f, 0.02f);
        // Commands are in world space, so the object's own position is taken off before measuring
        // the distance.
        EXPECT_GT(std::hypot(c.position.x - 100.0f, c.position.y - 50.0f), 14.0f);
    }
    EXPECT_EQ(drawn, 8u);
    ps->play();  // a replay reuses the storage
    EXPECT_EQ(ps->particles().data(), data);
    EXPECT_EQ(ps->playCount(), 2);
    // 31 frames are about 0.517 s, just past the 0.5 s lifetime; 30 would land on the limit itself
    // and hang on float rounding.
    f.frames(31);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_EQ(f.engine.random().nextU32(), reference.nextU32());  // the game's sequence is untouched
}

TEST(ParticleSystem, PlayOnAwakeBurstsOnEachActivationOnlyWhenSet) {
    test::EngineFixture f;
    Object* o = Object::create("Effect");
    // Switched off before the component is added, so that the flag can be set ahead of the first
    // activation.
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->setPlayOnAwake(true);
    Object* quiet = Object::create("Quiet");
    quiet->setActive(false);
    auto* off = quiet->addComponent<ParticleSystem>();
    o->setActive(true);
    quiet->setActive(true);
    EXPECT_EQ(ps->playCount(), 1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(off->playCount(), 0);
    o->setActive(false);
    ps->setPlayOnAwake(false);  // switched off: the next activation stays quiet
    o->setActive(true);
    EXPECT_EQ(ps->playCount(), 1);
}

TEST(Animator, ScalesAndFadesByState) {
    test::EngineFixture f;
    Object* o = Object::create("Pop");
    auto* img = o->addComponent<Image>();
    auto* text = o->addComponent<TextLabel>();
    auto* anim = o->addComponent<Animator>();
    // Each key is time, scale and alpha, and the last argument says whether the state loops.
    anim->addState("pop", {{0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f}}, false);
    anim->addState("pulse", {{0.0f, 1.0f, 1.0f}, {0.5f, 2.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}, true);
    // A name with no state is ignored: nothing becomes current, and it is missing from the count
    // of 3 at the end, which is one "pop" and two "pulse".
    anim->play("nothing");
    EXPECT_EQ(anim->currentState(), "");
    anim->play("pop");
    EXPECT_EQ(o->localScale().x, 0.0f);  // the start shows before the first frame
    f.frames(15);
    EXPECT_NEAR(o->localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(o->localScale().y, 0.5f, 1e-4f);
    // One animator fades both graphics on its object, the image and the text.
    EXPECT_NEAR(img->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(text->color().a, 0.5f, 1e-4f);
    f.frames(60);
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-6f);  // held at the last key
    anim->play("pulse");
    f.frames(75);  // 1.25 s wraps to 0.25 s
    // At 0.25 s the state is half-way between the keys 1 and 2, hence 1.5.
    EXPECT_NEAR(o->localScale().x, 1.5f, 1e-3f);
    anim->play("pulse");  // restarts
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(anim->playCount(), 3);
}

TEST(Animator, OffsetKeysMoveFromTheRestAndGiveItBack) {
    test::EngineFixture f;
    Object* o = Object::create("Arrow");
    o->setLocalPosition({10.0f, -50.0f, 2.0f});
    auto* anim = o->addComponent<Animator>();
    // The fourth value of a key is an offset added to the position the object had when the
    // animation began, not a position in itself.
    anim->addState("bounce",
                   {{0.0f, 1.0f, 1.0f, {0.0f, 0.0f}},
                    {0.5f, 1.0f, 1.0f, {0.0f, 20.0f}},
                    {1.0f, 1.0f, 1.0f, {0.0f, 0.0f}}},
                   true);
    anim->addState("fade", {{0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}}, false);
    anim->play("bounce");
    f.frames(15);  // a quarter second: half-way up
    EXPECT_NEAR(o->localPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(o->localPosition().y, -40.0f, 1e-3f);
    EXPECT_EQ(o->localPosition().z, 2.0f);
    anim->play("bounce");  // restarted mid-way: the rest stays where it was, not where the offset put it
    f.frames(30);
    // Half a second reaches the top key: -50 + 20 = -30. Had the restart taken the shifted -40 as
    // the rest, this would read -20.
    EXPECT_NEAR(o->localPosition().y, -30.0f, 1e-3f);
    anim->play("fade");  // no offsets: back at the rest, and left alone from then on
    EXPECT_NEAR(o->localPosition().y, -50.0f, 1e-4f);
    o->setLocalPosition({0.0f, 5.0f, 0.0f});
    f.frames(10);
    EXPECT_EQ(o->localPosition().y, 5.0f);
}

}  // namespace
}  // namespace eng
