// Text labels: layout (line breaks, wrapping, font fallback) and what they draw.
#include <SDL2/SDL_ttf.h>

#include "platform/sdl/FontCatalog.h"
#include "platform/sdl/TextRasterizer.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// Tests text in two stages: how a string is split into lines and font runs, and which pixels a
// label leaves on the output. The layout tests call TextRasterizer directly with a small font map
// and inspect lines, runs and widths. The drawing tests put a label command in the fixture's list,
// render, and measure the ink that stands out from the grey background. Later renders change the
// same command in place, so a difference comes from the changed field alone.
const std::string kDisplay = "Images/font/LuckiestGuy";
const std::string kHangul = "Font/ADOBEGOTHICSTD-BOLD";
// Each line maps a font path to font patterns in order of preference. Both paths end in the same
// bold Hangul font, which the fallback tests rely on.
const char* kFontsTxt =
    "Font/ADOBEGOTHICSTD-BOLD | NanumGothic:style=Bold\n"
    "Images/font/LuckiestGuy | League Spartan:style=Black | NanumGothic:style=Bold\n";

class TextLayoutTest : public ::testing::Test {
  protected:
    // Must be declared before text_, which is constructed from it; members are initialised in
    // declaration order.
    sdlbackend::FontCatalog fonts_{kFontsTxt};
    sdlbackend::TextRasterizer text_{fonts_};

    // A wrap of 0 means no wrapping. The pixel size stays at 20 so that widths can be compared
    // between calls.
    sdlbackend::TextRasterizer::Layout layout(const std::string& s, int wrap = 0,
                                              const std::string& font = kDisplay) {
        sdlbackend::TextRasterizer::Request r;
        r.text = s;
        r.font = font;
        r.pixelSize = 20;
        r.wrapWidth = wrap;
        return text_.layout(r);
    }
    // Joins a line's runs regardless of font, so a test can compare text without caring where the
    // font changes.
    static std::string joined(const sdlbackend::TextRasterizer::Line& l) {
        std::string s;
        for (const auto& r : l.runs) s += r.utf8;
        return s;
    }
};

TEST_F(TextLayoutTest, EveryFontPathFindsAFontAndFallsBackToHangul) {
    const auto& display = fonts_.files(kDisplay);
    const auto& hangul = fonts_.files(kHangul);
    // The sizes are asserted first because the lines below index into the lists.
    ASSERT_GE(display.size(), 2u);
    ASSERT_GE(hangul.size(), 1u);
    EXPECT_NE(display[0], hangul[0]);
    EXPECT_EQ(display[1], hangul[0]);  // the display font's fallback is the Hangul font
    // A path missing from the map still has to give at least one font file.
    EXPECT_FALSE(fonts_.files("Font/NotInTheMap").empty());
}

TEST_F(TextLayoutTest, LineBreaks) {
    struct Case {
        const char* text;
        size_t lines;
        const char* first;
    };
    // A carriage return followed by a newline is one break, so two such pairs give three lines
    // with an empty one between, not five. A trailing newline opens an empty last line. Comparing
    // the first line exactly also shows that no break character stays in the text.
    const Case cases[] = {{"AB", 1, "AB"},  {"A\r\nB", 2, "A"},     {"A\nB", 2, "A"},
                          {"A\rB", 2, "A"}, {"A\r\n\r\nB", 3, "A"}, {"A\n", 2, "A"}};
    for (const Case& c : cases) {
        const auto l = layout(c.text);
        EXPECT_EQ(l.lines.size(), c.lines) << c.text;
        EXPECT_EQ(joined(l.lines.front()), c.first) << c.text;
        // Three lines must be at least two line skips high; the last line's own height is left
        // open.
        EXPECT_GE(l.height, static_cast<int>(c.lines - 1) * l.lineSkip) << c.text;
    }
}

TEST_F(TextLayoutTest, MixedScriptsSplitIntoRunsOfTheFontThatHasTheGlyphs) {
    const auto l = layout("Gold 골드");
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].font, 0);
    // The space stays with the Latin run before it and does not form a run of its own.
    EXPECT_EQ(runs[0].utf8, "Gold ");
    EXPECT_NE(runs[1].font, 0);
    EXPECT_EQ(runs[1].utf8, "골드");
    // A run's font is an index into the layout's own font list, so the glyph lookup goes through
    // that list.
    EXPECT_TRUE(TTF_GlyphIsProvided32(l.fonts[static_cast<size_t>(runs[1].font)], U'골'));
    // Korean in the Hangul font is one run.
    EXPECT_EQ(layout("골드 Gold", 0, kHangul).lines[0].runs.size(), 1u);
}

TEST_F(TextLayoutTest, WrapBreaksBetweenWordsAndInsideOverlongWords) {
    // Spaces at a break are dropped, while one between two words on the same line would stay. The
    // joined text has no spaces, so at this width no line may hold two words.
    const auto wrapped = layout("one two three four five", 60);
    EXPECT_GE(wrapped.lines.size(), 3u);
    std::string all;
    for (const auto& line : wrapped.lines) {
        EXPECT_LE(line.width, 60);
        const std::string s = joined(line);
        EXPECT_FALSE(s.empty());
        EXPECT_NE(s.front(), ' ');
        EXPECT_NE(s.back(), ' ');
        all += s;
    }
    EXPECT_EQ(all, "onetwothreefourfive");
    const auto overflow = layout("one two three four five", 0);
    ASSERT_EQ(overflow.lines.size(), 1u);
    EXPECT_GT(overflow.lines[0].width, 60);
    // With no space to break at, the word is split between letters. Joining the pieces must
    // restore the alphabet, so nothing is lost, repeated or hyphenated.
    const auto longWord = layout("abcdefghijklmnopqrstuvwxyz", 40);
    EXPECT_GE(longWord.lines.size(), 3u);
    std::string letters;
    for (const auto& line : longWord.lines) {
        EXPECT_LE(line.width, 40);
        letters += joined(line);
    }
    EXPECT_EQ(letters, "abcdefghijklmnopqrstuvwxyz");
    // A run of characters longer than any line could hold (bad data) still breaks cleanly.
    const std::string endless(2000, 'w');
    const auto cut = layout("ab " + endless, 120);
    std::string back;
    for (const auto& line : cut.lines) {
        EXPECT_LE(line.width, 120);
        back += joined(line);
    }
    EXPECT_EQ(back, "ab" + endless);
    // The overlong word starts on a fresh line and does not fill up the rest of the line after
    // "ab".
    EXPECT_EQ(joined(cut.lines.front()), "ab");
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // and the b would become part of it.
    const std::u32string cps = sdlbackend::decodeUtf8(
        "a\xff"
        "b\xe0\x80\x80"
        "\xed\xa0\x80"
        "\xea\xb3\xa8"
        "\xc3");
    // Each bad byte gives one U+FFFD: the lone ff one, the overlong e0 80 80 three, the surrogate
    // ed a0 80 three, and the cut-off c3 one. The valid ea b3 a8 between them still decodes, so
    // the decoder picks up again after an error.
    const std::u32string want = {U'a',   0xFFFD, U'b',   0xFFFD, 0xFFFD, 0xFFFD,
                                 0xFFFD, 0xFFFD, 0xFFFD, U'골',  0xFFFD};
    EXPECT_EQ(cps, want);
    std::string back;
    // These four characters take one, two, three and four bytes, covering each encoded length.
    for (char32_t c : std::u32string{U'a', U'é', U'골', U'😀'}) sdlbackend::appendUtf8(back, c);
    EXPECT_EQ(back, "a\xc3\xa9\xea\xb3\xa8\xf0\x9f\x98\x80");
}

TEST_F(TextLayoutTest, HangulInTheDisplayFontDrawsExactlyWhatTheHangulFontDraws) {
    sdlbackend::TextRasterizer::Request r;
    r.text = "골드";
    r.pixelSize = 24;
    r.font = kDisplay;
    SDL_Surface* viaFallback = text_.render(r);
    r.font = kHangul;
    SDL_Surface* direct = text_.render(r);
    ASSERT_NE(viaFallback, nullptr);
    ASSERT_NE(direct, nullptr);
    // Equal sizes are required before the pixel loop, which walks both surfaces with the bounds of
    // direct.
    ASSERT_EQ(viaFallback->w, direct->w);
    ASSERT_EQ(viaFallback->h, direct->h);
    int inked = 0, differ = 0;
    for (int y = 0; y < direct->h; ++y)
        for (int x = 0; x < direct->w; ++x) {
            const Uint32 a = static_cast<const Uint32*>(direct->pixels)[y * direct->pitch / 4 + x];
            const Uint32 b = static_cast<const Uint32*>(viaFallback->pixels)[y * viaFallback->pitch / 4 + x];
            // Alpha is the top byte. Counting well-covered pixels guards against two blank
            // surfaces passing as equal.
            if ((a >> 24) > 128) ++inked;
            if (a != b) ++differ;
        }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(viaFallback);
    SDL_FreeSurface(direct);
}

// Draws through the whole renderer. The label helper takes pointers to the text and font path, so
// both must be named strings that live until the last render.
class LabelDrawTest : public RenderFixture {};

TEST_F(LabelDrawTest, MixedLabelInksBothScriptsInsideItsRectangle) {
    const std::string text = "Gold 골드";
    list_.commands.push_back(label(&text, &kDisplay, {0, 0}, {180, 60}, 32));
    render();
    // Box: x -90..90, y -30..30 in world = pixels 10..190, 170..230.
    const Ink all = inkAll(kGrey);
    // Asserted first, since the ink's bounds mean little when hardly anything was drawn.
    ASSERT_GT(all.count, 100);
    EXPECT_GE(all.minX, 10);
    EXPECT_LE(all.maxX, 190);
    EXPECT_GE(all.minY, 170);
    EXPECT_LE(all.maxY, 230);
    // Both halves of the line carry ink: the Latin word left of the centre, the Hangul right.
    const int mid = (all.minX + all.maxX) / 2;
    // Ten pixels on either side of the middle are left out, so strokes near the change of script
    // count for neither half.
    EXPECT_GT(ink(all.minX, 0, mid - 10, kHeight, kGrey).count, 40);
    EXPECT_GT(ink(mid + 10, 0, all.maxX + 1, kHeight, kGrey).count, 40);
    // White text: its strokes reach white.
    bool white = false;
    for (int y = all.minY; y <= all.maxY && !white; ++y)
        for (int x = all.minX; x <= all.maxX && !white; ++x)
            white = isNear(pixel(x, y), {255, 255, 255, 255}, 3);
    EXPECT_TRUE(white);
}

TEST_F(LabelDrawTest, ALabelScalesWithBothOfItsScalesLikeAPicture) {
    // A springing notice at its peak is half as wide and half again as tall: its letters follow.
    const std::string text = "Coins";
    list_.commands.push_back(label(&text, &kDisplay, {0, 0}, {180, 60}, 30));
    render();
    const Ink plain = inkAll(kGrey);
    ASSERT_GT(plain.count, 50);
    const float w = static_cast<float>(plain.maxX - plain.minX),
                h = static_cast<float>(plain.maxY - plain.minY);
    struct Case {
        eng::Vec2 scale;
    };
    // The negative scale mirrors the label, so the width is compared with its absolute value: ink
    // 80 pixels wide should come out near 40 at both 0.5 and -0.5, and near 120 at 1.5.
    for (const Case& c : {Case{{0.5f, 1.5f}}, Case{{1.5f, 0.5f}}, Case{{-0.5f, 1.0f}}}) {
        list_.commands[0].scale = c.scale;
        render();
        const Ink k = inkAll(kGrey);
        ASSERT_GT(k.count, 10) << c.scale.x << "," << c.scale.y;
        EXPECT_NEAR(static_cast<float>(k.maxX - k.minX), w * std::fabs(c.scale.x), 4.0f)
            << c.scale.x << "," << c.scale.y;
        EXPECT_NEAR(static_cast<float>(k.maxY - k.minY), h * c.scale.y, 4.0f)
            << c.scale.x << "," << c.scale.y;
        // Twice the midpoint is minX + maxX; it must hardly move, which rules out scaling from the
        // left edge.
        EXPECT_NEAR(static_cast<float>(k.minX + k.maxX) * 0.5f,
                    static_cast<float>(plain.minX + plain.maxX) * 0.5f,
                    3.0f);  // about its pivot
    }
}

TEST_F(LabelDrawTest, AlignmentPlacesTheTextAtTheRectanglesEdges) {
    const std::string text = "Hi";
    struct Case {
        eng::HAlign h;
        eng::VAlign v;
    };
    const Case cases[] = {{eng::HAlign::Left, eng::VAlign::Top},
                          {eng::HAlign::Right, eng::VAlign::Bottom},
                          {eng::HAlign::Center, eng::VAlign::Middle}};
    for (const Case& c : cases) {
        // The list keeps its commands between renders, so the previous case's label has to go
        // first.
        list_.commands.clear();
        auto cmd = label(&text, &kDisplay, {0, 0}, {180, 200}, 30);
        cmd.hAlign = c.h;
        cmd.vAlign = c.v;
        list_.commands.push_back(cmd);
        render();
        const Ink k = inkAll(kGrey);  // box: pixels x 10..190, y 100..300
        ASSERT_GT(k.count, 20);
        const int cx = (k.minX + k.maxX) / 2, cy = (k.minY + k.maxY) / 2;
        if (c.h == eng::HAlign::Left) {
            // The box starts at pixel 10, so 16 allows six pixels of side bearing. The top and
            // bottom checks allow twelve, because a line is taller than its letters.
            EXPECT_LE(k.minX, 16);
        }
        if (c.h == eng::HAlign::Right) {
            EXPECT_GE(k.maxX, 184);
        }
        if (c.h == eng::HAlign::Center) {
            EXPECT_NEAR(cx, 100, 4);
        }
        if (c.v == eng::VAlign::Top) {
            EXPECT_LE(k.minY, 112);
        }
        if (c.v == eng::VAlign::Bottom) {
            EXPECT_GE(k.maxY, 288);
        }
        if (c.v == eng::VAlign::Middle) {
            EXPECT_NEAR(cy, 200, 6);
        }
    }
}

TEST_F(LabelDrawTest, WrapKeepsTheTextInsideTheWidthAndOverflowRunsPastIt) {
    const std::string text = "brew merge deliver";
    // The label wraps without being told to. Its box is 80 wide around pixel 100, which gives the
    // limits 60 and 140.
    auto wrapped = label(&text, &kDisplay, {0, 0}, {80, 200}, 24);
    list_.commands.push_back(wrapped);
    render();
    const Ink w = inkAll(kGrey);
    EXPECT_GE(w.minX, 60);
    EXPECT_LE(w.maxX, 140);
    EXPECT_GT(w.maxY - w.minY, 40);  // more than one line
    list_.commands[0].wrap = false;
    render();
    const Ink o = inkAll(kGrey);
    // The single line runs past both edges, not just the right one, because the text is centred.
    EXPECT_LT(o.minX, 60);
    EXPECT_GT(o.maxX, 140);
    EXPECT_LT(o.maxY - o.minY, 30);  // one line
}

TEST_F(LabelDrawTest, OutlineDrawsTheEffectColourAroundTheText) {
    const std::string text = "Coin";
    auto cmd = label(&text, &kDisplay, {0, 0}, {180, 60}, 36);
    cmd.outline = true;
    cmd.outlineColor = {0, 0, 0, 1};
    cmd.outlineDistance = {3, -3};
    list_.commands.push_back(cmd);
    render();
    int black = 0, white = 0;
    // The box covers rows 170 to 230; ten more on each side leave room for the outline's offset of
    // 3.
    for (int y = 160; y < 240; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = pixel(x, y);
            if (isNear(p, {0, 0, 0, 255}, 10)) ++black;
            if (isNear(p, {255, 255, 255, 255}, 10)) ++white;
        }
    EXPECT_GT(black, 60);
    EXPECT_GT(white, 60);
    // Without the effect there is no black at all.
    list_.commands[0].outline = false;
    render();
    int blackAfter = 0;
    for (int y = 160; y < 240; ++y)
        for (int x = 0; x < kWidth; ++x) blackAfter += isNear(pixel(x, y), {0, 0, 0, 255}, 10) ? 1 : 0;
    EXPECT_EQ(blackAfter, 0);
}

TEST_F(LabelDrawTest, ColouredAndFadedTextKeepsItsColour) {
    const std::string text = "Potion";
    auto cmd = label(&text, &kDisplay, {0, 0}, {180, 60}, 36);
    cmd.color = {1, 0, 0, 1};
    list_.commands.push_back(cmd);
    render();
    bool red = false;
    for (int y = 170; y < 230 && !red; ++y)
        for (int x = 10; x < 190 && !red; ++x) red = isNear(pixel(x, y), {255, 0, 0, 255}, 3);
    EXPECT_TRUE(red);
    // Half transparent: the strongest pixel is half way between red and the grey background.
    list_.commands[0].color = {1, 0, 0, 0.5f};
    render();
    int best = 0;
    for (int y = 170; y < 230; ++y)
        for (int x = 10; x < 190; ++x) best = std::max(best, pixel(x, y).r);
    // Half of 255 plus half of a mid grey near 127 is about 191. Undrawn text would leave the
    // grey's 127, and opaque text would give 255.
    EXPECT_NEAR(best, 191, 6);
    // A fade over many frames reuses the label's one texture.
    const long long before = drawer_->stats().rasterisations;
    // The 31 frames run from alpha 0 to 1, so even a fully transparent frame must not cost a new
    // rasterisation.
    for (int i = 0; i <= 30; ++i) {
        list_.commands[0].color = {1, 0, 0, static_cast<float>(i) / 30.0f};
        render();
    }
    EXPECT_EQ(drawer_->stats().rasterisations, before);
}

TEST_F(LabelDrawTest, ALabelChangingColourEveryFrameKeepsItsOneTexture) {
    const std::string text = "Reward";
    auto cmd = label(&text, &kDisplay, {0, 0}, {180, 60}, 36);
    cmd.outline = true;
    cmd.outlineColor = {0, 0, 0, 1};
    list_.commands.push_back(cmd);
    render();
    const long long before = drawer_->stats().rasterisations;
    EXPECT_EQ(before, 1);  // the outline's copies use the text's texture
    // The last step has k = 1, which gives the colour {0, 1, 0.5}. In bytes that is about 0, 255,
    // 128, the green searched for below.
    for (int i = 0; i <= 60; ++i) {
        const float k = static_cast<float>(i) / 60.0f;
        list_.commands[0].color = {1.0f - k, k, 0.5f, 1.0f};
        render();
    }
    // Colour therefore has to be applied when the texture is drawn; baking it into the texture
    // would add a rasterisation for a new colour.
    EXPECT_EQ(drawer_->stats().rasterisations, before);
    // And the last colour is the one drawn: green strokes, black outline.
    bool green = false;
    for (int y = 170; y < 230 && !green; ++y)
        for (int x = 10; x < 190 && !green; ++x) green = isNear(pixel(x, y), {0, 255, 128, 255}, 4);
    EXPECT_TRUE(green);
    EXPECT_GT(ink(0, 160, kWidth, 240, kGrey).count, 100);
}

}  // namespace
}  // namespace rendertest
