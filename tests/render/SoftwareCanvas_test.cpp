// The software canvas on its own: its blend against the formula, where scaled, turned and mirrored
// copies land, the clip, and that the bands, threads and drawn rectangles never change a pixel.
#include "platform/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

namespace {

using sdlbackend::SoftwareCanvas;

// Owns the SDL surface and frees it in its destructor. A copied Surface would hold the same
// pointer, so pass it by reference or pointer, as draw() does further down.
struct Surface {
    explicit Surface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
        : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format)) {}
    ~Surface() { SDL_FreeSurface(s); }
    // The pitch counts bytes, so the row step is taken on a byte pointer and only then is x
    // counted in pixels. This holds for 32-bit formats only, with x and y inside the surface.
    Uint32& at(int x, int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    }
    void fill(Uint32 v) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) at(x, y) = v;
    }
    SDL_Surface* s;
};

// A picture of premultiplied pixels, row by row.
struct Pic {
    // `px` must hold w × h values, with no gap between rows.
    Pic(int w, int h, std::vector<uint32_t> px) : width(w), height(h), pixels(std::move(px)) {}
    // Hands out a pointer into the vector, not a copy: the Pic must outlive every use the canvas
    // makes of it.
    SoftwareCanvas::Picture picture() const { return {pixels.data(), width, width, height}; }
    int width, height;
    std::vector<uint32_t> pixels;
};

// Shift 24 is alpha, 16 red, 8 green and 0 blue. The result is signed so that closeTo() can
// subtract two channels either way round.
int channel(uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Straight colour `c` (alpha `a`) over `d`, each channel rounded: the reference blend.
uint32_t reference(int r, int g, int b, int a, uint32_t d) {
    // Adding 127 before the division rounds to the nearest value. For the half fill's blue over
    // 0xA0: 50 * 128 + 160 * 127 = 26720, which gives 105 here and would give 104 if cut off.
    auto mix = [&](int s, int shift) {
        return static_cast<uint32_t>((s * a + channel(d, shift) * (255 - a) + 127) / 255);
    };
    // Alpha blends as if the source channel were 255, so anything drawn over an opaque pixel
    // leaves it opaque.
    const uint32_t da = static_cast<uint32_t>((a * 255 + channel(d, 24) * (255 - a) + 127) / 255);
    return (da << 24) | (mix(r, 16) << 16) | (mix(g, 8) << 8) | mix(b, 0);
}

::testing::AssertionResult closeTo(uint32_t got, uint32_t want, int tolerance) {
    for (int shift : {0, 8, 16, 24})
        if (std::abs(channel(got, shift) - channel(want, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << " wanted 0x" << want;
    return ::testing::AssertionSuccess();
}

// A clip far larger than any surface here, so that only the surface's own edges limit the drawing.
const SDL_Rect kAll{0, 0, 1 << 20, 1 << 20};

// Fills take straight colours while pictures hold premultiplied ones; both are measured against
// the same straight-colour reference.
TEST(SoftwareCanvasTest, FillsAndOneToOneCopiesBlendAsTheFormulaSays) {
    struct Case {
        const char* what;
        SDL_Color color;  // the fill's colour, or the copy's modulation of a plain picture
        bool blend;
        bool copy;
    };
    const Case cases[] = {
        {"opaque fill", {200, 100, 50, 255}, true, false},
        {"half fill", {200, 100, 50, 128}, true, false},
        {"faint fill", {10, 250, 130, 9}, true, false},
        {"fill written as it is", {200, 100, 50, 128}, false, false},
        {"plain copy", {255, 255, 255, 255}, true, true},
        {"copy faded", {255, 255, 255, 100}, true, true},
        {"copy tinted and faded", {40, 200, 255, 180}, true, true},
    };
    // The picture: one straight colour at alpha 200, premultiplied.
    const int pr = 250, pg = 120, pb = 30, pa = 200;
    // Works out to 0xC8C45E18: red is (250 * 200 + 127) / 255 = 196, green 94 and blue 24, under
    // alpha 200.
    const uint32_t premul =
        (static_cast<uint32_t>(pa) << 24) | (static_cast<uint32_t>((pr * pa + 127) / 255) << 16) |
        (static_cast<uint32_t>((pg * pa + 127) / 255) << 8) | static_cast<uint32_t>((pb * pa + 127) / 255);
    // Nine columns leave one pixel over whether a row is drawn in fours or in eights.
    const Pic pic(9, 3, std::vector<uint32_t>(27, premul));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface t(9, 3);
        const uint32_t under = 0xFF3060A0u;
        t.fill(under);
        SoftwareCanvas canvas(1);
        ASSERT_TRUE(canvas.begin(t.s));
        if (c.copy) {
            canvas.copy(kAll, pic.picture(), {0, 0, 9, 3}, {0, 0, 9, 3}, 0.0, {}, false, false, c.color,
                        c.blend);
        } else {
            canvas.fill(kAll, {0, 0, 9, 3}, c.color, c.blend);
        }
        canvas.finish();
        uint32_t want;
        // Without blending, the colour replaces the pixel, its alpha included and its channels not
        // multiplied by it: 0x80C86432 for the case here.
        if (!c.blend) {
            want =
                (static_cast<uint32_t>(c.color.a) << 24) | (c.color.r << 16) | (c.color.g << 8) | c.color.b;
        } else if (c.copy) {
            // The modulation scales the picture's straight colour and its alpha before the blend.
            // Tinted and faded, red becomes 250 * 40 / 255 = 39 and alpha 200 * 180 / 255 = 141.
            // These divisions cut off instead of rounding, which the tolerance of 2 has to absorb.
            want = reference(pr * c.color.r / 255, pg * c.color.g / 255, pb * c.color.b / 255,
                             pa * c.color.a / 255, under);
        } else {
            want = reference(c.color.r, c.color.g, c.color.b, c.color.a, under);
        }
        // Every pixel, the four-at-a-time ones and the odd one at the row's end alike.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 9; ++x) EXPECT_TRUE(closeTo(t.at(x, y), want, 2)) << x << "," << y;
    }
}

TEST(SoftwareCanvasTest, ScaledTurnedAndMirroredCopiesLandWhereTheirTransformSays) {
    // 2 × 2: red, green / blue, white; opaque.
    const Pic pic(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu});
    struct Case {
        const char* what;
        SDL_FRect dst;
        double angle;
        // Counted from the destination's top-left corner, not from the surface's: {4, 4} is the
        // middle of an 8 × 8 copy. The angle is in degrees, clockwise.
        SDL_FPoint center;
        bool flipX, flipY;
        // Pixels (x, y) and the colour each must show.
        std::vector<std::tuple<int, int, uint32_t>> expect;
    };
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu,
                   bg = 0xFF000000u;
    // Each source pixel covers a 4 × 4 block of the 8 × 8 destination, and most probes sit in its
    // outer corners, away from the seams between colours. In the quarter turn a point (dx, dy)
    // from the pivot (12, 4) goes to (-dy, dx), so the copy covers columns 4 to 11 and the green
    // block, at the top right before, ends at the bottom right.
    const Case cases[] = {
        {"doubled",
         {4, 4, 8, 8},
         0.0,
         {},
         false,
         false,
         {{4, 4, red}, {11, 4, green}, {4, 11, blue}, {11, 11, white}, {3, 4, bg}, {12, 12, bg}}},
        {"mirrored across",
         {4, 4, 8, 8},
         0.0,
         {},
         true,
         false,
         {{4, 4, green}, {11, 4, red}, {4, 11, white}}},
        {"mirrored up and down", {4, 4, 8, 8}, 0.0, {}, false, true, {{4, 4, blue}, {11, 11, green}}},
        // A quarter turn clockwise about the copy's top-left corner: it swings to the left of it.
        {"turned a quarter",
         {12, 4, 8, 8},
         90.0,
         {0, 0},
         false,
         false,
         {{11, 4, red}, {4, 4, blue}, {11, 11, green}, {4, 11, white}, {13, 5, bg}}},
        {"half turn about the centre",
         {4, 4, 8, 8},
         180.0,
         {4, 4},
         false,
         false,
         {{4, 4, white}, {11, 11, red}, {11, 4, blue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface t(20, 20);
        t.fill(bg);
        SoftwareCanvas canvas(1);
        ASSERT_TRUE(canvas.begin(t.s));
        canvas.copy(kAll, pic.picture(), {0, 0, 2, 2}, c.dst, c.angle, c.center, c.flipX, c.flipY,
                    {255, 255, 255, 255}, true);
        canvas.finish();
        // Any two of the five colours differ by 255 in some channel, so a tolerance of 8 cannot
        // take one for another.
        for (const auto& [x, y, colour] : c.expect)
            EXPECT_TRUE(closeTo(t.at(x, y), colour, 8)) << x << "," << y;
    }
}

TEST(SoftwareCanvasTest, NothingIsDrawnOutsideTheClipOrIntoASurfaceItCannotRead) {
    Surface t(16, 16);
    t.fill(0xFF000000u);
    SoftwareCanvas canvas(1);
    ASSERT_TRUE(canvas.begin(t.s));
    const SDL_Rect clip{4, 4, 8, 8};
    canvas.fill(clip, {0, 0, 16, 16}, {255, 255, 255, 255}, false);
    const Pic pic(1, 1, {0xFFFF0000u});
    // The square reaches at least 15 pixels from its centre at (11, 11) in every direction, and
    // the clip's farthest corner is about 10 away. The turned copy therefore covers the whole
    // clip, and none of its slanted edges falls inside.
    canvas.copy(clip, pic.picture(), {0, 0, 1, 1}, {-4, -4, 30, 30}, 30.0, {15, 15}, false, false,
                {255, 255, 255, 255}, true);
    canvas.finish();
    int inside = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool in = x >= 4 && x < 12 && y >= 4 && y < 12;
            if (!in) {
                EXPECT_EQ(t.at(x, y), 0xFF000000u) << x << "," << y;
            }
            if (in && t.at(x, y) == 0xFFFF0000u) ++inside;
        }
    // All 8 × 8 clip pixels must be exactly red; one left white by the fill before would lower the
    // count.
    EXPECT_EQ(inside, 64);

    Surface small(8, 8, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(small.s, nullptr);
    EXPECT_FALSE(SoftwareCanvas::canDrawInto(small.s));
    EXPECT_FALSE(canvas.begin(small.s));
    canvas.fill(kAll, {0, 0, 8, 8}, {255, 255, 255, 255}, false);  // ignored, not a crash
    canvas.finish();
    // Zero even though this same canvas took a fill and a copy in its previous frame.
    EXPECT_EQ(canvas.operations(), 0u);
}

TEST(SoftwareCanvasTest, AnyNumberOfThreadsOrAnyCutIntoRectanglesDrawsTheSamePixels) {
    // Overlapping copies of every kind in a fixed random order, drawn by 1, 2, 3 and 8 threads.
    std::mt19937 rng(7);
    std::vector<uint32_t> px(37 * 23);
    for (uint32_t& p : px) {
        const auto a = static_cast<uint32_t>(rng() % 256);
        // Colour channels are drawn from 0 to alpha, since a premultiplied channel may not exceed
        // its alpha.
        auto upTo = [&](uint32_t m) { return static_cast<uint32_t>(rng() % (m + 1)); };
        p = (a << 24) | (upTo(a) << 16) | (upTo(a) << 8) | upTo(a);
    }
    const Pic pic(37, 23, px);
    // Replays the same 60 operations on a fresh surface: `ops` is seeded anew on each call, so two
    // results can differ only through the thread count, the rectangles or the vector width. Null
    // `areas` draws the whole surface.
    auto draw = [&](int threads, const std::vector<SDL_Rect>* areas = nullptr) {
        auto t = std::make_unique<Surface>(301, 517);
        t->fill(0xFF204060u);
        SoftwareCanvas canvas(threads);
        EXPECT_TRUE(canvas.begin(t->s, areas));
        std::mt19937 ops(11);
        auto f = [&](int range) { return static_cast<float>(ops() % static_cast<unsigned>(range)) - 40.0f; };
        for (int i = 0; i < 60; ++i) {
            const SDL_Color mod{static_cast<Uint8>(ops()), static_cast<Uint8>(ops()),
                                static_cast<Uint8>(ops()), static_cast<Uint8>(ops())};
            // f(range) runs from -40 to range - 41, so copies start up to 40 pixels off the left
            // and top edges and may run past the others. Adding 41 to the sizes keeps them at 1 or
            // more: widths 1 to 200, heights 1 to 300.
            const SDL_FRect dst{f(340), f(560), 1.0f + f(200) + 40.0f, 1.0f + f(300) + 40.0f};
            switch (i % 4) {
                case 0:
                    canvas.fill({10, 10, 280, 500},
                                {static_cast<int>(dst.x), static_cast<int>(dst.y), 90, 140}, mod, true);
                    break;
                case 1:
                    canvas.copy(kAll, pic.picture(), {0, 0, 37, 23},
                                {std::floor(dst.x), std::floor(dst.y), 37, 23}, 0.0, {}, false, false, mod,
                                true);
                    break;
                case 2:
                    // Scales an inner part of the picture, mirrored across on every second copy of
                    // this kind.
                    canvas.copy(kAll, pic.picture(), {3, 2, 30, 20}, dst, 0.0, {}, i % 8 == 2, false, mod,
                                true);
                    break;
                default:
                    // Angles run from -40 to 679 degrees, so past a full turn, about a pivot that
                    // is off centre vertically.
                    canvas.copy(kAll, pic.picture(), {0, 0, 37, 23}, dst, f(720), {dst.w / 2, dst.h / 3},
                                false, i % 8 == 3, mod, true);
                    break;
            }
        }
        canvas.finish();
        return t;
    };
    const auto one = draw(1);
    for (int threads : {2, 3, 8}) {
        const auto many = draw(threads);
        int differ = 0;
        for (int y = 0; y < 517; ++y)
            for (int x = 0; x < 301; ++x) differ += one->at(x, y) != many->at(x, y);
        EXPECT_EQ(differ, 0) << threads << " threads";
    }
    // Drawn only inside a few rectangles (cut across every kind of copy, at odd columns): each
    // pixel inside is the whole frame's, and every pixel outside keeps what it had.
    const std::vector<SDL_Rect> areas{
        {0, 0, 61, 517}, {97, 13, 3, 400}, {123, 40, 141, 211}, {201, 300, 100, 217}};
    for (int threads : {1, 8}) {
        const auto cut = draw(threads, &areas);
        int inside = 0, differ = 0;
        for (int y = 0; y < 517; ++y)
            for (int x = 0; x < 301; ++x) {
                bool in = false;
                for (const SDL_Rect& a : areas)
                    in = in || (x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h);
                inside += in;
                differ += cut->at(x, y) != (in ? one->at(x, y) : 0xFF204060u);
            }
        // The rectangles do not overlap and hold 84188 pixels. This check keeps the comparison
        // from passing on a mask that is nearly empty.
        EXPECT_GT(inside, 50000);
        EXPECT_EQ(differ, 0) << threads << " threads, drawn in rectangles";
    }
    // Rows drawn four pixels at a time instead of eight (where the processor has the wider
    // vectors, as here): the same pixels, whole and cut.
    const bool wide = SoftwareCanvas::setWideVectors(true);
    SoftwareCanvas::setWideVectors(false);
    const auto narrow = draw(1), narrowCut = draw(1, &areas);
    // Must come before wideCut is drawn, or narrow rows would be compared with narrow ones; it
    // also leaves the setting restored for later tests.
    SoftwareCanvas::setWideVectors(wide);
    const auto wideCut = draw(1, &areas);
    int differ = 0;
    for (int y = 0; y < 517; ++y)
        for (int x = 0; x < 301; ++x)
            differ += (one->at(x, y) != narrow->at(x, y)) + (wideCut->at(x, y) != narrowCut->at(x, y));
    EXPECT_EQ(differ, 0) << (wide ? "eight" : "four (no wider vectors here)") << " at a time against four";
}

}  // namespace
