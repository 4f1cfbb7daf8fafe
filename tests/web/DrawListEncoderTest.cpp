// The browser backend's draw list encoding: where things land in canvas pixels (the page only
// copies pictures there), what is left out, and the string table shared with the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Sprite.h"
#include "platform/web/DrawListEncoder.h"

namespace {

using E = webbackend::DrawListEncoder;

// 540 × 1085 pixels for the 2170-unit-high camera: half a pixel per unit, centre (270, 542.5).
constexpr int kW = 540, kH = 1085;

// Path and file get the same text, so a test names its picture once, whichever of the two fields
// is read.
eng::Sprite Art(const std::string& file) {
    eng::Sprite s;
    s.path = file;
    s.file = file;
    return s;
}

// The command keeps only the address of the art, so the sprite must be a named local that outlives
// every encode of the list. A temporary passed here would leave the pointer dangling. Fields not
// set here, such as pivot, scale, uv and object, stay at their defaults until a test overrides
// them.
eng::DrawCommand SpriteAt(const eng::Sprite& art, eng::Vec2 position, eng::Vec2 size) {
    eng::DrawCommand c;
    c.kind = eng::DrawCommand::Kind::Sprite;
    c.sprite = &art;
    c.position = position;
    c.size = size;
    return c;
}

// Points into the encoder's own flat buffer, kStride floats per command. The index is not checked
// here, so tests assert commandCount() first and take a fresh pointer after each encode.
const float* Command(const E& e, int i) {
    return e.commands().data() + i * E::kStride;
}

// World y grows upwards and canvas y downwards. The plain sprite at (100, 200) has its pivot at
// 270 + 100 × 0.5 = 320 and 542.5 - 200 × 0.5 = 442.5. Its 200 × 100 units become 100 × 50 pixels,
// and with the default centre pivot the top left corner is (320 - 50, 442.5 - 25) = (270, 417.5).
TEST(DrawListEncoder, PlacesASpriteInCanvasPixels) {
    const eng::Sprite art = Art("Images/a.svg");
    eng::DrawList list;
    list.commands.push_back(SpriteAt(art, {100, 200}, {200, 100}));
    eng::DrawCommand mirrored = SpriteAt(art, {100, 200}, {200, 100});
    mirrored.pivot = {0.0f, 0.5f};
    mirrored.scale = {-1.0f, 1.0f};
    mirrored.uv = {0.0f, 0.0f, 0.5f, 1.0f};  // half filled
    list.commands.push_back(mirrored);
    E e;
    e.encode(list, kW, kH);
    ASSERT_EQ(e.commandCount(), 2);
    const float* c = Command(e, 0);
    EXPECT_EQ(c[E::kKind], E::kSprite);
    EXPECT_FLOAT_EQ(c[E::kPivotX], 320.0f);
    EXPECT_FLOAT_EQ(c[E::kPivotY], 442.5f);
    EXPECT_FLOAT_EQ(c[E::kX], 270.0f);
    EXPECT_FLOAT_EQ(c[E::kY], 417.5f);
    EXPECT_FLOAT_EQ(c[E::kW], 100.0f);
    EXPECT_FLOAT_EQ(c[E::kH], 50.0f);
    EXPECT_EQ(c[E::kRasterW], 100.0f);
    EXPECT_EQ(c[E::kRasterH], 50.0f);
    // Mirrored about its left-edge pivot and half filled: 50 pixels to the left of the pivot.
    const float* m = Command(e, 1);
    // The flip is a flag of its own, and kX is already the left edge after mirroring: the pivot
    // stays at 320, the half-filled width is 100 × 0.5 = 50, and so the box runs from 270 to 320.
    EXPECT_EQ(m[E::kFlipX], 1.0f);
    EXPECT_FLOAT_EQ(m[E::kX], 270.0f);
    EXPECT_FLOAT_EQ(m[E::kW], 50.0f);
    EXPECT_FLOAT_EQ(m[E::kU1], 0.5f);
    EXPECT_EQ(c[E::kString], m[E::kString]) << "one art file, one string id";
}

TEST(DrawListEncoder, HeaderCarriesTheViewportBarsAndClearColour) {
    eng::DrawList list;
    list.viewport = {0.1f, 0.0f, 0.8f, 1.0f};  // bars left and right
    list.clearColor = {0.2f, 0.4f, 2.0f, 1.0f};
    E e;
    e.encode(list, 1000, 1000);
    const std::vector<float>& h = e.header();
    // Fatal on purpose, because the lines below index the header without a bounds check.
    ASSERT_EQ(h.size(), static_cast<size_t>(E::kHeaderSize));
    EXPECT_EQ(h[E::kViewX], 100.0f);
    EXPECT_EQ(h[E::kViewY], 0.0f);
    EXPECT_EQ(h[E::kViewW], 800.0f);
    EXPECT_EQ(h[E::kViewH], 1000.0f);
    EXPECT_FLOAT_EQ(h[E::kClearB], 1.0f) << "colours clamped for the page";
    // The scale follows the height, 1000 pixels for 2170 units; the bars that narrow the view to
    // 800 pixels do not change it.
    EXPECT_FLOAT_EQ(h[E::kPixelsPerUnit], 1000.0f / 2170.0f);
}

// The damage object remembers the list from its previous update, so each frame calls update first
// and then encode, with the same list and canvas size. Swapping the two would encode a frame
// against the changes of the one before.
TEST(DrawListEncoder, WithDamageOnlyWhatReachesIntoItGoesToThePageWithItsRectangles) {
    const eng::Sprite art = Art("Images/a.svg");
    eng::DrawList list;
    eng::DrawCommand still = SpriteAt(art, {-300, 600}, {100, 100});
    eng::DrawCommand moving = SpriteAt(art, {300, -600}, {100, 100});
    // Two different identities for the damage tracking. No object lives at these addresses, so the
    // pointers may be compared but must never be followed.
    still.object = reinterpret_cast<const eng::Object*>(0x10);
    moving.object = reinterpret_cast<const eng::Object*>(0x20);
    list.commands = {still, moving};
    eng::DrawListDamage damage;
    E e;
    damage.update(list, kW, kH);
    e.encode(list, kW, kH, &damage);
    EXPECT_EQ(e.commandCount(), 2) << "the first frame is whole";
    EXPECT_EQ(e.header()[E::kDamageWhole], 1.0f);
    // Rectangles are flat runs of four floats: left, top, width, height.
    EXPECT_EQ(e.damageRects(), (std::vector<float>{0, 0, kW, kH}));

    damage.update(list, kW, kH);
    e.encode(list, kW, kH, &damage);
    EXPECT_EQ(e.header()[E::kDamageRects], 0.0f) << "nothing changed: nothing to draw";
    EXPECT_EQ(e.commandCount(), 0);

    // Ten units are five pixels, so the picture's old and new places overlap and a single
    // rectangle is expected.
    list.commands[1].position.x += 10.0f;
    damage.update(list, kW, kH);
    e.encode(list, kW, kH, &damage);
    ASSERT_EQ(e.header()[E::kDamageRects], 1.0f);
    EXPECT_EQ(e.header()[E::kDamageWhole], 0.0f);
    ASSERT_EQ(e.commandCount(), 1);
    EXPECT_FLOAT_EQ(Command(e, 0)[E::kPivotX], 270.0f + 310.0f * 0.5f);
    // The rectangle holds where it was and where it is, and not the picture that stood still.
    const std::vector<float>& r = e.damageRects();
    // The picture is 100 units wide about its centre. Its old left edge was at 300 - 50 = 250
    // units, pixel 395, and its new right edge is at 310 + 50 = 360 units, pixel 450. The
    // inequalities leave room for a margin around that span.
    EXPECT_LE(r[0], 270.0f + 250.0f * 0.5f);
    EXPECT_GE(r[0] + r[2], 270.0f + 360.0f * 0.5f);
    // The still picture sits in the upper half, centred at 542.5 - 300 = 242.5, so a rectangle
    // starting below the middle cannot touch it.
    EXPECT_GT(r[1], 542.5f);
    EXPECT_EQ(Command(e, 0)[E::kReach], 1.0f);

    // Both moving, far apart: two rectangles, each command drawn inside its own only.
    list.commands[0].position.x += 10.0f;
    list.commands[1].position.x += 10.0f;
    damage.update(list, kW, kH);
    e.encode(list, kW, kH, &damage);
    ASSERT_EQ(e.header()[E::kDamageRects], 2.0f);
    ASSERT_EQ(e.commandCount(), 2);
    const float a = Command(e, 0)[E::kReach], b = Command(e, 1)[E::kReach];
    // The order of the rectangles is left open, so either pairing passes, as long as the two
    // commands do not share one.
    EXPECT_TRUE((a == 1.0f && b == 2.0f) || (a == 2.0f && b == 1.0f)) << a << " " << b;
}

// Each command has one reason of its own to be dropped, so a lost check shows up as a count above
// 0.
TEST(DrawListEncoder, LeavesOutWhatCannotShow) {
    const eng::Sprite art = Art("Images/a.svg");
    const eng::Sprite noFile = Art("");
    eng::DrawList list;
    eng::DrawCommand transparent = SpriteAt(art, {0, 0}, {10, 10});
    transparent.color.a = 0.0f;
    eng::DrawCommand flat = SpriteAt(art, {0, 0}, {10, 10});
    flat.scale = {1.0f, 0.0f};
    eng::DrawCommand emptyFill = SpriteAt(art, {0, 0}, {10, 10});
    emptyFill.uv.w = 0.0f;
    eng::DrawCommand noText;
    noText.kind = eng::DrawCommand::Kind::Text;
    list.commands = {transparent, flat, emptyFill, SpriteAt(noFile, {0, 0}, {10, 10}), noText};
    E e;
    e.encode(list, kW, kH);
    EXPECT_EQ(e.commandCount(), 0);
    EXPECT_EQ(e.header()[E::kCommands], 0.0f);

    // A camera showing nothing draws nothing, instead of dividing by zero.
    list.commands = {SpriteAt(art, {0, 0}, {10, 10})};
    list.viewport = {0.0f, 0.0f, 0.0f, 1.0f};
    // The same encoder is used again, so the counts and header must describe this call alone.
    e.encode(list, kW, kH);
    EXPECT_EQ(e.commandCount(), 0);
    EXPECT_EQ(e.header()[E::kViewW], 0.0f);
}

TEST(DrawListEncoder, ALabelCarriesBothOfItsScales) {
    // The letters are sized by the height's scale and stretched across by the ratio of the two;
    // the wrap width is the box's at the height's scale (half a pixel per unit here).
    const std::string text = "Lack of coins", font = "Font/F";
    struct Case {
        eng::Vec2 scale;
        float fontPx, stretch, boxW, wrap;
    };
    // Second row: the em is 40 × 1.5 × 0.5 = 30, the stretch 0.5 / 1.5 = 1/3, the box 300 × 0.5 ×
    // 0.5 = 75 and the wrap 300 × 1.5 × 0.5 = 225. In each row wrap × stretch gives the box width,
    // here 225 / 3 = 75, so lines broken before stretching fill the box afterwards.
    const Case cases[] = {
        {{1.0f, 1.0f}, 20.0f, 1.0f, 150.0f, 150.0f},
        {{0.5f, 1.5f}, 30.0f, 1.0f / 3.0f, 75.0f, 225.0f},
        {{1.8f, 0.3f}, 6.0f, 6.0f, 270.0f, 45.0f},
    };
    for (const Case& c : cases) {
        eng::DrawCommand label;
        label.kind = eng::DrawCommand::Kind::Text;
        label.text = &text;
        label.font = &font;
        label.fontSize = 40;
        label.size = {300, 60};
        label.scale = c.scale;
        eng::DrawList list;
        list.commands = {label};
        E e;
        e.encode(list, kW, kH);
        ASSERT_EQ(e.commandCount(), 1);
        const float* k = Command(e, 0);
        EXPECT_FLOAT_EQ(k[E::kFontPx], c.fontPx) << c.scale.x << "," << c.scale.y;
        EXPECT_FLOAT_EQ(k[E::kStretchX], c.stretch) << c.scale.x << "," << c.scale.y;
        EXPECT_FLOAT_EQ(k[E::kW], c.boxW) << c.scale.x << "," << c.scale.y;
        EXPECT_NEAR(k[E::kWrap], c.wrap, 1.0f) << c.scale.x << "," << c.scale.y;
    }
}

TEST(DrawListEncoder, ASpriteCarriesTheRasterSizeItRestsAt) {
    // The page makes one copy at the rest size and draws it scaled at every other: the rest size is
    // rounded and capped as the shown one is (half a pixel per unit; the cap is 2170 pixels here).
    const eng::Sprite art = Art("Images/a.svg");
    struct Case {
        const char* what;
        eng::Vec2 size, scale, restScale;
        float rasterW, rasterH, restW, restH;
    };
    // Halves round up in size: 203 × 0.5 = 101.5 gives 102, and 2.5 gives 3. A mirrored scale
    // counts by its magnitude. The cap keeps the proportions: 5000 × 1875 and 4000 × 1500 both
    // shrink to 2170 × 813.75, expected as 813, so a capped side is not rounded up. A zero in
    // either rest axis discards the whole rest scale.
    const Case cases[] = {
        {"at rest", {200, 100}, {1.0f, 1.0f}, {1.0f, 1.0f}, 100, 50, 100, 50},
        {"at rest, half pixels round away", {203, 101}, {1.0f, 1.0f}, {1.0f, 1.0f}, 102, 51, 102, 51},
        {"mid-bounce, larger than at rest", {200, 100}, {1.2f, 1.2f}, {1.0f, 1.0f}, 120, 60, 100, 50},
        {"popping in, far smaller than at rest", {200, 100}, {0.05f, 0.05f}, {1.0f, 1.0f}, 5, 3, 100, 50},
        {"mirrored at rest", {200, 100}, {-1.1f, 1.0f}, {-1.0f, 1.0f}, 110, 50, 100, 50},
        {"no rest scale reported: the shown size", {200, 100}, {0.8f, 0.8f}, {0.0f, 0.0f}, 80, 40, 80, 40},
        {"half a rest scale reported: the shown size",
         {200, 100},
         {0.8f, 0.8f},
         {1.0f, 0.0f},
         80,
         40,
         80,
         40},
        {"huge, capped at rest and in motion alike",
         {8000, 3000},
         {1.25f, 1.25f},
         {1.0f, 1.0f},
         2170,
         813,
         2170,
         813},
        {"huge at rest only", {8000, 3000}, {0.25f, 0.25f}, {1.0f, 1.0f}, 1000, 375, 2170, 813},
        {"resting at next to nothing: at least a pixel",
         {200, 100},
         {1.0f, 1.0f},
         {0.001f, 0.001f},
         100,
         50,
         1,
         1},
    };
    for (const Case& c : cases) {
        eng::DrawCommand cmd = SpriteAt(art, {0, 0}, c.size);
        cmd.scale = c.scale;
        cmd.restScale = c.restScale;
        eng::DrawList list;
        list.commands = {cmd};
        E e;
        e.encode(list, kW, kH);
        ASSERT_EQ(e.commandCount(), 1) << c.what;
        const float* k = Command(e, 0);
        EXPECT_EQ(k[E::kRasterW], c.rasterW) << c.what;
        EXPECT_EQ(k[E::kRasterH], c.rasterH) << c.what;
        EXPECT_EQ(k[E::kRestW], c.restW) << c.what;
        EXPECT_EQ(k[E::kRestH], c.restH) << c.what;
    }
}

TEST(DrawListEncoder, ALabelCarriesItsLayoutAtRest) {
    // Laid out at rest at its height's scale: the em size and wrap width it settles at.
    const std::string text = "Lack of coins", font = "Font/F";
    struct Case {
        const char* what;
        eng::Vec2 scale, restScale;
        bool wrap;
        float fontPx, restFontPx, restWrap;
    };
    // The rest values use the rest scale's height only: "stretched at rest" gives 40 × 0.3 × 0.5 =
    // 6 and 300 × 0.3 × 0.5 = 45, whatever the 1.8 across. Without a rest scale the shown one
    // serves, 300 × 1.2 × 0.5 = 180. A rest wrap of 0 stands for no wrapping.
    const Case cases[] = {
        {"at rest", {1.0f, 1.0f}, {1.0f, 1.0f}, true, 20, 20, 150},
        {"mid-bounce", {1.2f, 1.2f}, {1.0f, 1.0f}, true, 24, 20, 150},
        {"stretched at rest", {1.8f, 0.3f}, {1.8f, 0.3f}, true, 6, 6, 45},
        {"no rest scale reported: the shown one", {1.2f, 1.2f}, {0.0f, 0.0f}, true, 24, 24, 180},
        {"not wrapped", {1.2f, 1.2f}, {1.0f, 1.0f}, false, 24, 20, 0},
        {"squashed mid-bounce: its lines break as at rest", {1.2f, 0.8f}, {1.0f, 1.0f}, true, 16, 20, 150},
        {"popping in from nothing", {0.05f, 0.05f}, {1.0f, 1.0f}, true, 1, 20, 150},
        {"mirrored at rest", {-1.0f, 1.0f}, {-1.0f, 1.0f}, true, 20, 20, 150},
        {"resting at next to nothing: a pixel's em, no wrap", {1.0f, 1.0f}, {0.001f, 0.001f}, true, 20, 1, 0},
    };
    for (const Case& c : cases) {
        eng::DrawCommand label;
        label.kind = eng::DrawCommand::Kind::Text;
        label.text = &text;
        label.font = &font;
        label.fontSize = 40;
        label.size = {300, 60};
        label.scale = c.scale;
        label.restScale = c.restScale;
        // Set for every row, since the default wraps, as the earlier label test relies on.
        label.wrap = c.wrap;
        eng::DrawList list;
        list.commands = {label};
        E e;
        e.encode(list, kW, kH);
        ASSERT_EQ(e.commandCount(), 1) << c.what;
        const float* k = Command(e, 0);
        EXPECT_EQ(k[E::kFontPx], c.fontPx) << c.what;
        EXPECT_EQ(k[E::kRestFontPx], c.restFontPx) << c.what;
        EXPECT_NEAR(k[E::kRestWrap], c.restWrap, 1.0f) << c.what;
    }
}

TEST(DrawListEncoder, StringsCrossOnceAndTheTableStartsAfreshPastItsBound) {
    const std::string font = "Font/F";
    std::vector<std::string> texts;
    // The loop includes the bound itself, so there is one text more than the table's limit even
    // before the font is counted. All texts are added before any label is made, because a growing
    // vector would move the strings the labels point to.
    for (size_t i = 0; i <= E::kMaxStrings; ++i) texts.push_back("coin " + std::to_string(i));
    // Takes the text by reference and stores its address, so it must be given an element of texts
    // and never a temporary.
    auto label = [&](const std::string& t) {
        eng::DrawCommand c;
        c.kind = eng::DrawCommand::Kind::Text;
        c.text = &t;
        c.font = &font;
        c.fontSize = 40;
        c.size = {300, 60};
        return c;
    };
    eng::DrawList list;
    list.commands = {label(texts[0]), label(texts[0])};
    E e;
    e.encode(list, kW, kH);
    ASSERT_EQ(e.newStrings().size(), 2u);  // the text and its font
    EXPECT_EQ(Command(e, 0)[E::kString], Command(e, 1)[E::kString]);
    EXPECT_EQ(Command(e, 0)[E::kFontPx], 20.0f);
    // The table lives on between encodes, while newStrings() lists only what the latest one added.
    e.encode(list, kW, kH);
    EXPECT_TRUE(e.newStrings().empty()) << "known strings are not sent again";
    EXPECT_FALSE(e.stringsReset());

    // A frame of many new texts grows the table past its bound; the next frame starts it afresh
    // and sends every string it uses again.
    list.commands.clear();
    for (const std::string& t : texts) list.commands.push_back(label(t));
    e.encode(list, kW, kH);
    // The table may pass its bound within a frame: kMaxStrings + 1 texts and the font are known
    // here. The reset waits for the next encode, so ids already written into this frame's commands
    // stay valid.
    EXPECT_GT(e.knownStrings(), E::kMaxStrings);
    // This text was already known from the large frame, so its being sent again shows that the old
    // ids were really dropped.
    list.commands = {label(texts[7])};
    e.encode(list, kW, kH);
    EXPECT_TRUE(e.stringsReset());
    EXPECT_EQ(e.header()[E::kResetStrings], 1.0f);
    ASSERT_EQ(e.newStrings().size(), 2u);
    // The text is registered before its font, so it comes first.
    EXPECT_EQ(*e.newStrings()[0].second, texts[7]);
    EXPECT_EQ(e.knownStrings(), 2u);
}

}  // namespace
