/*
 * Feeds lists of draw commands to DrawListDamage and checks which output pixels it says must be
 * drawn again. update() compares the list with the one from the call before, so a test first calls
 * it to set the starting picture, then changes the list and calls it again; the first result is
 * the whole output. covers() asks whether one pixel lies in the reported rectangles, with px() and
 * py() turning world points into pixels. The last test leaves the fixture and reads real frames
 * from the engine.
 */
#include "engine/DrawListDamage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

// A 200 × 400 output seeing 200 × 400 world units: one unit a pixel, origin at the centre.
struct DamageFixture : ::testing::Test {
    static constexpr int kW = 200, kH = 400;
    Sprite art{"Images/a", "a.svg", {20, 20}, 0};
    // Stand-ins for the objects that drew the commands: only their addresses are used.
    std::vector<Object*> owners{reinterpret_cast<Object*>(0x1000), reinterpret_cast<Object*>(0x2000),
                                reinterpret_cast<Object*>(0x3000), reinterpret_cast<Object*>(0x4000)};
    DrawList list;
    DrawListDamage damage;

    // A half height of 200 makes 400 world units fill the 400 output pixels; px() and py() rely on
    // that scale.
    DamageFixture() { list.cameraHalfHeight = 200.0f; }
    // The box is centred on the point given: at x 50 it spans 40 to 60. The command keeps a
    // pointer to art, which therefore has to live as long as the list.
    DrawCommand picture(int owner, Vec2 at) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        c.sprite = &art;
        c.position = at;
        c.size = {20, 20};
        c.object = owners[static_cast<size_t>(owner)];
        return c;
    }
    const std::vector<PixelRect>& update() { return damage.update(list, kW, kH); }
    // Reads the rectangles of the latest update(). Their right and bottom edges are outside, so
    // neighbours may touch without sharing a pixel.
    bool covers(int x, int y) const {
        for (const PixelRect& r : damage.rects())
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        return false;
    }
    // Output pixel of a world point.
    static int px(float wx) { return static_cast<int>(kW / 2 + wx); }
    // World y grows upwards and pixel y downwards: world 100 is pixel 200 - 100 = 100, and world
    // -100 is pixel 300.
    static int py(float wy) { return static_cast<int>(kH / 2 - wy); }
};

TEST_F(DamageFixture, TheFirstFrameIsWholeAnUnchangedOneIsNothingAMoveIsItsOldAndNewPlace) {
    list.commands = {picture(0, {-50, 100}), picture(1, {50, -100})};
    ASSERT_EQ(update().size(), 1u);
    EXPECT_TRUE(damage.whole());
    EXPECT_EQ(damage.rects()[0], (PixelRect{0, 0, kW, kH}));
    EXPECT_TRUE(update().empty());
    EXPECT_FALSE(damage.touches(0));

    list.commands[1].position = {60, -100};
    update();
    EXPECT_FALSE(damage.whole());
    EXPECT_TRUE(covers(px(40), py(-100)));   // where it was
    EXPECT_TRUE(covers(px(69), py(-100)));   // where it is
    EXPECT_FALSE(covers(px(-50), py(100)));  // the other picture did not move
    EXPECT_FALSE(damage.touches(0));
    EXPECT_TRUE(damage.touches(1));
    // The old and new places overlap by half and together fill 30 by 20, 600 pixels. The limit of
    // 1200 leaves room for a margin and still rules out a whole redraw.
    EXPECT_LT(damage.pixels(), 40 * 30);
}

TEST_F(DamageFixture, ALabelWhoseTextChangesInItsOwnBufferIsDamaged) {
    std::string text = "12", font = "Font/Any";
    DrawCommand label;
    label.kind = DrawCommand::Kind::Text;
    label.text = &text;
    label.font = &font;
    label.fontSize = 20;
    label.size = {100, 30};
    label.object = owners[0];
    list.commands = {label};
    update();
    // The second call, on an unchanged list, gives the quiet state that the change of letters is
    // measured against.
    update();
    EXPECT_TRUE(damage.nothing());
    text = "13";  // same pointer, new letters
    update();
    EXPECT_TRUE(covers(px(0), py(0)));
    // A label without wrapping may run past its box: the damage reaches as far as its letters can.
    list.commands[0].wrap = false;
    // 30 wide letters at size 20 run far past the box, which ends at -50 and 50; the points tested
    // sit at the edges of the 200 wide output.
    text = std::string(30, 'W');
    update();
    EXPECT_TRUE(covers(px(-99), py(0)));
    EXPECT_TRUE(covers(px(99), py(0)));
}

TEST_F(DamageFixture, TwoOverlappingPicturesThatSwapPlacesInTheOrderAreDamagedWhereTheyMeet) {
    list.commands = {picture(0, {0, 0}), picture(1, {5, 0}), picture(2, {-80, -150})};
    update();
    // No picture moves, yet between x -5 and 10 the other one now lies on top. The third keeps its
    // place and must stay undamaged.
    std::swap(list.commands[0], list.commands[1]);
    update();
    EXPECT_TRUE(covers(px(2), py(0)));
    EXPECT_FALSE(covers(px(-80), py(-150)));
}

TEST_F(DamageFixture, AGoneOrNewCommandIsDamagedAndANewScreenIsWhole) {
    list.commands = {picture(0, {0, 0}), picture(1, {-60, 150})};
    update();
    // A command that is gone has to be wiped off the place it held in the earlier list, so its old
    // box must be remembered.
    list.commands.pop_back();
    update();
    EXPECT_TRUE(covers(px(-60), py(150)));
    EXPECT_FALSE(covers(px(0), py(0)));
    list.commands.push_back(picture(3, {60, -150}));
    update();
    EXPECT_TRUE(covers(px(60), py(-150)));
    EXPECT_FALSE(damage.whole());

    struct Case {
        const char* what;
        void (*change)(DrawList&, DrawListDamage&);
    };
    const Case cases[] = {
        {"camera", [](DrawList& l, DrawListDamage&) { l.cameraCenter.x += 1.0f; }},
        {"clear colour", [](DrawList& l, DrawListDamage&) { l.clearColor.g = 0.5f; }},
        {"viewport", [](DrawList& l, DrawListDamage&) { l.viewport.w = 0.9f; }},
        {"scene", [](DrawList& l, DrawListDamage&) { ++l.scene; }},
        {"invalidated", [](DrawList&, DrawListDamage& d) { d.invalidate(); }},
    };
    for (const Case& c : cases) {
        // An unchanged frame between the cases, so that a whole one is due to the change under
        // test and not left over from the case before.
        update();
        c.change(list, damage);
        update();
        EXPECT_TRUE(damage.whole()) << c.what;
    }
    update();
    damage.update(list, kW + 1, kH);
    EXPECT_TRUE(damage.whole()) << "a new output size";
    damage.setWholeEveryFrame(true);
    // Nothing changed since the last call, so the setting alone makes this frame whole.
    damage.update(list, kW + 1, kH);
    EXPECT_TRUE(damage.whole()) << "drawn whole every frame";
}

TEST_F(DamageFixture, ManyScatteredChangesMergeIntoFewDisjointRectangles) {
    for (int i = 0; i < 40; ++i) {
        DrawCommand c = picture(
            i % 4, {static_cast<float>((i * 37) % 180 - 90), static_cast<float>((i * 53) % 380 - 190)});
        // picture() has four owners to give; the 40 commands here get an address each, so that
        // they can be told apart.
        c.object = reinterpret_cast<Object*>(0x1000 + 0x10 * i);
        list.commands.push_back(c);
    }
    update();
    for (DrawCommand& c : list.commands) c.position.x += 3.0f;
    update();
    ASSERT_FALSE(damage.nothing());
    EXPECT_LE(damage.rects().size(), DrawListDamage::kMaxRects);
    // Overlapping rectangles would count their shared pixels twice. Touching edges pass, as the
    // comparisons are strict.
    for (size_t a = 0; a < damage.rects().size(); ++a)
        for (size_t b = a + 1; b < damage.rects().size(); ++b) {
            const PixelRect& p = damage.rects()[a];
            const PixelRect& q = damage.rects()[b];
            EXPECT_FALSE(p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h)
                << a << " " << b;
        }
    for (const DrawCommand& c : list.commands) EXPECT_TRUE(covers(px(c.position.x), py(c.position.y)));
}

TEST_F(DamageFixture, CrossingPicturesAreDamagedAsTheirUnionNotAsTheBoxAroundThem) {
    // A cross: a bar across and a bar up and down, both fading (a turning figure's limbs cross so).
    DrawCommand across = picture(0, {0, 0}), upright = picture(1, {0, 0});
    across.size = {160, 10};
    upright.size = {10, 300};
    list.commands = {across, upright};
    damage.setCutAround(true);
    update();
    // Fading changes each bar in place, so there is no second position to add to its damage.
    for (DrawCommand& c : list.commands) c.color.a = 0.5f;
    update();
    const PixelRect a = DrawListDamage::bounds(list, list.commands[0], kW, kH);
    const PixelRect b = DrawListDamage::bounds(list, list.commands[1], kW, kH);
    for (const PixelRect& box : {a, b})
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x) ASSERT_TRUE(covers(x, y)) << x << ", " << y;
    long long overlapping = 0;
    for (size_t i = 0; i < damage.rects().size(); ++i)
        for (size_t j = i + 1; j < damage.rects().size(); ++j) {
            const PixelRect& p = damage.rects()[i];
            const PixelRect& q = damage.rects()[j];
            overlapping += p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
        }
    EXPECT_EQ(overlapping, 0);
    // The crossing belongs to both bounds and is taken off once. It is 14 by 14 as each 10 wide
    // bar reaches 2 pixels further on either side. With that margin, 164 x 14 + 14 x 304 - 196 =
    // 6356 pixels, against 164 x 304 = 49856 for the box around both.
    const long long both = a.area() + b.area() - 14LL * 14LL;
    EXPECT_EQ(damage.pixels(), both) << "the box around them would be " << a.w * b.h;

    // Not cut: the box around them, one rectangle.
    damage.setCutAround(false);
    // Setting the alpha back is a new change; without it the update would have nothing to report.
    for (DrawCommand& c : list.commands) c.color.a = 1.0f;
    update();
    ASSERT_EQ(damage.rects().size(), 1u);
    EXPECT_EQ(damage.pixels(), static_cast<long long>(a.w) * b.h);
}

TEST_F(DamageFixture, ACommandLeftOutForATestLeavesItsMoveUndamaged) {
    list.commands = {picture(0, {0, 0}), picture(1, {-60, 150})};
    update();
    damage.leaveOutCommandForTest(1);
    // The picture does move by 10, but its command is left out of the comparison, so update()
    // reports nothing. This is how a missed change looks to a caller.
    list.commands[1].position.y = 140;
    update();
    EXPECT_TRUE(damage.nothing());
}

TEST(DamageAfterAStillStretch, APressIsDrawnInTheFrameThatTakesIt) {
    test::EngineFixture f;
    Object* lamp = Object::create("Lamp");
    lamp->setSize({100, 100});
    auto* image = lamp->addComponent<Image>();
    image->setSprite(f.engine.resources().addSprite("lamp", {100, 100}));
    lamp->addComponent<Button>()->addListener([image](Object&) { image->setColor({1, 0, 0, 1}); });
    DrawListDamage damage;
    const int w = 1080, h = 2170;  // the fake screen, one world unit a pixel
    f.frames(1);
    // Takes up the first, whole frame so that the loop starts from a drawn picture.
    damage.update(f.engine.drawList(), w, h);
    // Ten seconds in which nothing changes: nothing to draw in any frame.
    for (int i = 0; i < 600; ++i) {
        f.frames(1);
        ASSERT_TRUE(damage.update(f.engine.drawList(), w, h).empty()) << "frame " << i;
    }
    // The lamp stands at the world's origin, which is this pixel. Press, click and recolouring
    // must fit in the single frame below, or its draw list would still hold the old colour.
    f.platform.press({540, 1085});
    f.platform.release({540, 1085});
    f.frames(1);
    damage.update(f.engine.drawList(), w, h);
    bool covered = false;
    for (const PixelRect& r : damage.rects())
        covered = covered || (r.x <= 540 && r.x + r.w > 540 && r.y <= 1085 && r.y + r.h > 1085);
    EXPECT_TRUE(covered);
}

}  // namespace
}  // namespace eng
