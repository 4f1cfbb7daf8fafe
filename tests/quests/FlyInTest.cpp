/*
 * Checks bursts of reward icons: a spawner releases up to ten child icons one after another, each
 * icon hops aside (unless it is alone), moves to its target and destroys itself, and then the
 * spawner goes too. Game time comes from the shared G_CommonData, one value per frame, so the
 * tests pick frame lengths that land on or beside the durations. Most run whole frames; the two
 * that follow an icon's phases call its update() directly, which ages that icon alone.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "game/quests/Input_ItemCtr.h"
#include "game/quests/Input_Item_Action.h"
#include "tests/quests/FlyInFixture.h"

namespace {

using FlyIn = FlyInFixture;

// Released icons are children named Item0, Item1 and so on. Null means either not released yet or
// already gone, so a caller that needs the difference must look at the spawner's nMoveActionIndex
// or nStep.
eng::Object* Icon(const eng::Object& spawner, int n) {
    return spawner.findChild("Item" + std::to_string(n));
}

TEST_F(FlyIn, TemplateCarriesTheSpawnerAndNoImage) {
    const eng::Object* tmpl = engine.resources().loadTemplate("Pref/InputItemCtr");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_NE(tmpl->getComponent<Input_ItemCtr>(), nullptr);
    EXPECT_EQ(tmpl->getComponentInChildren<eng::Image>(true), nullptr);
    EXPECT_EQ(tmpl->localPosition(), (eng::Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(tmpl->localScale(), (eng::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(FlyIn, TenIconsReleasedAtLeast100msApartFirstAtOnce) {
    Input_ItemCtr* s = Burst(Input_ItemCtr::TYPE_COIN, 10, 2.0f, 0);
    eng::Object& o = s->gameObject();
    ASSERT_NE(Icon(o, 0), nullptr);  // in the same call as SetInput
    EXPECT_EQ(o.childCount(), 1u);
    EXPECT_EQ(s->nInputCount, 10);

    // Frames of 30 ms: an icon every fourth frame (120 ms), the excess dropped each time.
    std::vector<int> releasedAt(10, -1);
    releasedAt[0] = 0;
    // The wait grows 30, 60, 90, 120 and passes 100 on the fourth frame. If the extra 20 ms were
    // carried on, Item2 would come on frame 7 and not 8. Item9 is due on frame 36, and 40 frames
    // are enough to catch an eleventh icon.
    for (int frame = 1; frame <= 40; ++frame) {
        Run(1, 30);
        // The first sighting is kept, because early icons end while later ones are still to come.
        for (int n = 1; n < 10; ++n)
            if (releasedAt[n] < 0 && Icon(o, n)) releasedAt[n] = frame;
    }
    for (int n = 1; n < 10; ++n) EXPECT_EQ(releasedAt[n], 4 * n) << "Item" << n;
    EXPECT_EQ(s->nMoveActionIndex, 10);
    EXPECT_EQ(s->nStep, 1);
    EXPECT_EQ(Icon(o, 10), nullptr);
}

TEST_F(FlyIn, CountsWithTheLift) {
    const struct {
        double count;
        int32_t released;
    } cases[] = {{10, 10},     {1, 1},      {2.5, 2},
                 {2.99995, 3}, {2.9998, 2}, {0, 1},
                 {-4, 1},      {12, 10},    {std::numeric_limits<double>::quiet_NaN(), 1},
                 {-1e300, 1}};
    // The count is cut to a whole number after a small lift, so 2.99995 gives 3 but 2.9998 gives
    // 2, and it is held between 1 and 10. Zero, negative numbers and NaN still release one icon.
    // Converting NaN or -1e300 straight to an integer is undefined in C++, so they must be dealt
    // with before the conversion.
    for (const auto& c : cases) {
        eng::Ref<Input_ItemCtr> s = Burst(Input_ItemCtr::TYPE_HEART, c.count, 1.0f, 1);
        int32_t released = 0;
        for (int frame = 0; frame < 400 && s; ++frame) {
            // Read before the frame runs, since the spawner may be gone after it. 400 frames of 16
            // ms are 6400 ms, far more than ten icons need.
            released = s->nMoveActionIndex;
            Run(1, 16);
        }
        EXPECT_FALSE(s) << c.count << ": the burst ends";
        EXPECT_EQ(released, c.released) << c.count;
    }
}

TEST_F(FlyIn, SingleIconSkipsTheHop) {
    const eng::Vec3 start{355.0f, 810.0f, 0.0f};
    Input_ItemCtr* s = Burst(Input_ItemCtr::TYPE_COIN, 1, 2.0f, 0, start);
    eng::Object* icon = Icon(s->gameObject(), 0);
    ASSERT_NE(icon, nullptr);
    auto* a = icon->getComponent<Input_Item_Action>();
    // A lone icon begins in step 1, the flight, with its hop point set to the start and its full
    // scale kept; in a larger burst the hop first halves the scale.
    EXPECT_FALSE(a->bMidlePos);
    EXPECT_EQ(a->nStep, 1);
    EXPECT_EQ(a->vMidlePos, start);
    EXPECT_FLOAT_EQ(a->fScale, 2.0f);

    // Straight from the start towards the coin target: every point on that line, scale shrinking
    // from the starting 2.0 (not from the hop's 1.0).
    Run(1, 350);
    const eng::Vec3 p = icon->localPosition();
    const eng::Vec3 t = Input_ItemCtr::kCoinTarget;
    // The cross product of the way flown and the way to the target is 0 for a point on the line.
    // The tolerance of 1 allows for float rounding in products of this size.
    const float cross = (p.x - start.x) * (t.y - start.y) - (p.y - start.y) * (t.x - start.x);
    EXPECT_NEAR(cross, 0.0f, 1.0f);
    EXPECT_NE(p.x, start.x);
    // At 350 of 700 ms the scale is still above 1.0, which a flight that began at 1.0 and shrank
    // could not show.
    EXPECT_GT(icon->localScale().x, 1.0f);
    EXPECT_LT(icon->localScale().x, 2.0f);
}

TEST_F(FlyIn, HopPointsLie70To200AwayOnRandomSides) {
    int left = 0, right = 0, down = 0, up = 0;
    for (int burst = 0; burst < 8; ++burst) {
        const eng::Vec3 start{10.0f * static_cast<float>(burst), -20.0f, 0.0f};
        Input_ItemCtr* s = Burst(Input_ItemCtr::TYPE_COIN, 10, 1.0f, 0, start);
        eng::Ref<eng::Object> o = &s->gameObject();
        // A frame of 100 ms releases exactly one icon, so Item n is there when round n looks for
        // it.
        for (int n = 0; n < 10; ++n) {
            eng::Object* icon = Icon(*o, n);
            ASSERT_NE(icon, nullptr);
            const auto* a = icon->getComponent<Input_Item_Action>();
            EXPECT_TRUE(a->bMidlePos);
            EXPECT_EQ(a->vStartPos, start);
            const float dx = a->vMidlePos.x - start.x, dy = a->vMidlePos.y - start.y;
            EXPECT_GE(std::fabs(dx), 70.0f);
            EXPECT_LE(std::fabs(dx), 200.0f);
            EXPECT_GE(std::fabs(dy), 70.0f);
            EXPECT_LE(std::fabs(dy), 200.0f);
            (dx < 0 ? left : right)++;
            (dy < 0 ? down : up)++;
            Run(1, 100);
        }
        // These 3200 ms let the last icons finish; the Ref then turns false because the spawner is
        // gone.
        Run(200, 16);
        EXPECT_FALSE(o);
    }
    // Eight bursts of ten give 80 hops, about 40 to a side if both are equally likely. More than
    // 10 leaves wide room for chance but fails if a side is fixed.
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
    EXPECT_GT(down, 10);
    EXPECT_GT(up, 10);
}

// One icon driven step by step, its phases ending exactly on their durations.
TEST_F(FlyIn, CoinHopsToHalfScaleThenEndsOnTheCoinTargetAt03) {
    Input_ItemCtr* s = Burst(Input_ItemCtr::TYPE_COIN, 10, 2.0f, 0);
    eng::Object* o = Icon(s->gameObject(), 0);
    auto* a = o->getComponent<Input_Item_Action>();
    EXPECT_EQ(a->Img->color(), (eng::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(a->nActionTime, 700);

    // At exactly 300 ms the hop ends and the age starts again at 0, so the flight gets its full
    // 700 ms: 699 must not end it and 1 more must.
    G_CommonData::Instance()->nElipsedTime = 300;
    a->update();
    EXPECT_EQ(a->nStep, 1);
    EXPECT_EQ(a->nTimeCtr, 0);
    EXPECT_FLOAT_EQ(a->fScale, 1.0f);  // exactly half the starting scale
    EXPECT_FLOAT_EQ(o->localPosition().x, a->vMidlePos.x);
    EXPECT_FLOAT_EQ(o->localPosition().y, a->vMidlePos.y);

    G_CommonData::Instance()->nElipsedTime = 699;
    a->update();
    EXPECT_FALSE(o->isDestroyed());
    G_CommonData::Instance()->nElipsedTime = 1;
    a->update();
    // No frame runs after the destruction, so the final place and scale can still be read. 0.3 is
    // a fixed end scale; the starting 2.0 does not enter into it.
    EXPECT_TRUE(o->isDestroyed());
    EXPECT_EQ(o->localPosition(), (eng::Vec3{-200.0f, 755.0f, 0.0f}));
    EXPECT_EQ(o->localScale(), (eng::Vec3{0.3f, 0.3f, 1.0f}));
    EXPECT_EQ(a->Img->color().a, 1.0f);  // style 0 keeps its colour
}

TEST_F(FlyIn, HeartRises100AboveItsHopPointFadingTo13) {
    // Whatever target Init receives, style 1 ends 100 above the hop point.
    Input_ItemCtr* s = Burst(Input_ItemCtr::TYPE_COIN, 10, 1.0f, 1);
    auto* a = Icon(s->gameObject(), 0)->getComponent<Input_Item_Action>();
    eng::Object* o = &a->gameObject();
    // The coin type would aim at the coin target; style 1 replaces that with a point measured from
    // the icon's own hop point.
    EXPECT_EQ(a->vTargetPos, (eng::Vec3{a->vMidlePos.x, a->vMidlePos.y + 100.0f, a->vMidlePos.z}));
    EXPECT_EQ(a->nActionTime, 1000);

    G_CommonData::Instance()->nElipsedTime = 300;
    a->update();
    G_CommonData::Instance()->nElipsedTime = 500;
    a->update();
    // Halfway through the 1000 ms the alpha has lost 0.5 cubed, 0.125, so the fade starts slowly
    // and the other 0.875 goes in the second half.
    EXPECT_FLOAT_EQ(a->Img->color().a, 1.0f - 0.125f);
    G_CommonData::Instance()->nElipsedTime = 500;
    a->update();
    EXPECT_TRUE(o->isDestroyed());
    EXPECT_FLOAT_EQ(o->localPosition().x, a->vMidlePos.x);
    EXPECT_FLOAT_EQ(o->localPosition().y, a->vMidlePos.y + 100.0f);
    EXPECT_EQ(o->localScale(), (eng::Vec3{1.3f, 1.3f, 1.0f}));
    EXPECT_EQ(a->Img->color(), (eng::Color{1.0f, 1.0f, 1.0f, 0.0f}));
}

TEST_F(FlyIn, IconsBySpriteKind) {
    const struct {
        int32_t type;
        const char* sprite;
        eng::Vec2 size;
        eng::Vec3 target;
    } cases[] = {{0, "Images/coin/coin", {90.0f, 90.0f}, {-200.0f, 755.0f, 0.0f}},
                 {1, "Images/book/heart", {84.0f, 76.0f}, {355.0f, 810.0f, 0.0f}},
                 {7, nullptr, {100.0f, 100.0f}, {0.0f, 0.0f, 0.0f}}};
    // Type 7 is neither coin nor heart: it gets no picture, its size is 100 by 100 and its target
    // is the origin. The two known types take the size of their registered sprite.
    for (const auto& c : cases) {
        Input_ItemCtr* s = Burst(c.type, 2, 1.0f, 0);
        const eng::Object* icon = Icon(s->gameObject(), 0);
        const auto* img = icon->getComponent<eng::Image>();
        const auto* a = icon->getComponent<Input_Item_Action>();
        if (c.sprite)
            EXPECT_EQ(img->sprite(), engine.resources().sprite(c.sprite)) << c.type;
        else
            EXPECT_EQ(img->sprite(), nullptr);
        EXPECT_EQ(icon->size(), c.size) << c.type;
        EXPECT_EQ(a->vTargetPos, c.target) << c.type;
        EXPECT_FALSE(img->raycastTarget()) << "presses go through the icons";
    }
}

TEST_F(FlyIn, SpawnerGoesOnlyAfterItsLastIcon) {
    eng::Ref<Input_ItemCtr> s = Burst(Input_ItemCtr::TYPE_COIN, 10, 2.0f, 0);
    eng::Ref<eng::Object> o = &s->gameObject();
    int64_t ms = 0;
    int lastIconGoneAt = -1;
    int spawnerGoneAt = -1;
    for (int frame = 1; frame <= 200 && spawnerGoneAt < 0; ++frame) {
        Run(1, 16);
        ms += 16;
        // Tested before s is used below, as the spawner component goes with its object.
        if (!o) {
            spawnerGoneAt = frame;
            break;
        }
        // Having no children is not enough: nStep must also be 1, which means that no icon is
        // still to be released.
        if (lastIconGoneAt < 0 && s->nStep == 1 && o->childCount() == 0) lastIconGoneAt = frame;
    }
    ASSERT_GT(lastIconGoneAt, 0);
    EXPECT_EQ(spawnerGoneAt, lastIconGoneAt + 1);
    // Nine releases 112 ms apart, then the last icon's 300 ms hop and 700 ms flight, each ending on
    // whole 16 ms frames.
    EXPECT_GE(ms, 900 + 300 + 700);
    // On 16 ms frames the durations round up to whole frames: 112 is 7 frames, 304 is 19 and 704
    // is 44. With two frames to spare the limit is 1008 + 304 + 704 + 32 = 2048 ms.
    EXPECT_LE(ms, 9 * 112 + 304 + 704 + 32);
}

}  // namespace
