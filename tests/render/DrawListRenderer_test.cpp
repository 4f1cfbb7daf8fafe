// Pictures drawn from a draw list with the software renderer, checked pixel by pixel.
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class DrawListRendererTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        write("red.svg", halvesSvg(40, 40, "#ff0000", "#ff0000"));
        write("white.svg", halvesSvg(40, 40, "#ffffff", "#ffffff"));
        write("halves.svg", halvesSvg(40, 20, "#00ff00", "#0000ff"));    // green | blue
        write("stacked.svg", stackedSvg(40, 40, "#ff0000", "#0000ff"));  // red over blue
        write("bar.svg", halvesSvg(100, 20, "#ffff00", "#ffff00"));
    }
};

TEST_F(DrawListRendererTest, ImagesLandWhereTheirWorldPositionsSayInTheirColours) {
    list_.commands.push_back(spriteAt(sprite("red.svg", {40, 40}), {-50, 100}));
    auto tinted = spriteAt(sprite("white.svg", {40, 40}), {50, 100});
    tinted.color = {0, 0, 1, 1};
    list_.commands.push_back(tinted);
    auto faint = spriteAt(sprite("white.svg", {40, 40}), {0, -100});
    faint.color = {1, 1, 1, 0.5f};
    list_.commands.push_back(faint);
    render();
    EXPECT_TRUE(near(pixel(px(-50), py(100)), kRed));
    EXPECT_TRUE(near(pixel(px(-50 - 18), py(100 + 18)), kRed));  // just inside a corner
    EXPECT_TRUE(near(pixel(px(-50 - 23), py(100)), kGrey));      // just outside the left edge
    EXPECT_TRUE(near(pixel(px(-50), py(100 - 23)), kGrey));      // just below
    EXPECT_TRUE(near(pixel(px(50), py(100)), kBlue));
    EXPECT_TRUE(near(pixel(px(0), py(-100)), {191, 191, 191, 255}));  // half white over grey
}

TEST_F(DrawListRendererTest, NegativeScaleMirrorsAboutThePivot) {
    const eng::Sprite* halves = sprite("halves.svg", {40, 20});
    list_.commands.push_back(spriteAt(halves, {-50, 0}));
    auto mirrored = spriteAt(halves, {50, 0});
    mirrored.scale = {-1, 1};
    list_.commands.push_back(mirrored);
    auto upsideDown = spriteAt(sprite("stacked.svg", {40, 40}), {0, 100});
    upsideDown.scale = {1, -1};
    list_.commands.push_back(upsideDown);
    render();
    EXPECT_TRUE(near(pixel(px(-60), py(0)), kGreen));
    EXPECT_TRUE(near(pixel(px(-40), py(0)), kBlue));
    EXPECT_TRUE(near(pixel(px(40), py(0)), kBlue));  // the mirrored one: blue on the left
    EXPECT_TRUE(near(pixel(px(60), py(0)), kGreen));
    EXPECT_TRUE(near(pixel(px(0), py(110)), kBlue));  // flipped vertically: blue on top
    EXPECT_TRUE(near(pixel(px(0), py(90)), kRed));
}

TEST_F(DrawListRendererTest, FillAmountShowsTheFilledPartOnly) {
    const eng::Sprite* bar = sprite("bar.svg", {100, 20});
    auto horizontal = spriteAt(bar, {-50, -50});
    horizontal.pivot = {0.0f, 0.5f};
    horizontal.uv.w = 0.3f;
    list_.commands.push_back(horizontal);
    // Mirrored, the filled part starts at the other end.
    auto mirrored = spriteAt(bar, {0, -100});
    mirrored.scale = {-1, 1};
    mirrored.uv.w = 0.3f;
    list_.commands.push_back(mirrored);
    // Vertical fill from the bottom shows the bottom of the art.
    auto vertical = spriteAt(sprite("stacked.svg", {40, 40}), {0, 100});
    vertical.uv.h = 0.5f;
    list_.commands.push_back(vertical);
    render();
    EXPECT_TRUE(near(pixel(px(-50 + 2), py(-50)), kYellow));
    EXPECT_TRUE(near(pixel(px(-50 + 27), py(-50)), kYellow));
    EXPECT_TRUE(near(pixel(px(-50 + 33), py(-50)), kGrey));
    EXPECT_TRUE(near(pixel(px(-50 + 90), py(-50)), kGrey));
    EXPECT_TRUE(near(pixel(px(45), py(-100)), kYellow));
    EXPECT_TRUE(near(pixel(px(25), py(-100)), kYellow));
    EXPECT_TRUE(near(pixel(px(15), py(-100)), kGrey));
    EXPECT_TRUE(near(pixel(px(-45), py(-100)), kGrey));
    EXPECT_TRUE(near(pixel(px(0), py(90)), kBlue));
    EXPECT_TRUE(near(pixel(px(0), py(110)), kGrey));
}

TEST_F(DrawListRendererTest, RotationTurnsCounterClockwiseAboutThePivot) {
    auto turned = spriteAt(sprite("halves.svg", {40, 20}), {0, 100});
    turned.pivot = {0.0f, 0.5f};
    turned.rotation = 90.0f;  // the sprite's +x now points up
    list_.commands.push_back(turned);
    // Opaque art turned by 45 degrees: a diamond, with the background left in its box's corners.
    auto diamond = spriteAt(sprite("red.svg", {40, 40}), {-50, -100});
    diamond.rotation = 45.0f;
    list_.commands.push_back(diamond);
    render();
    EXPECT_TRUE(near(pixel(px(-50), py(-100 + 25)), kRed));  // a tip, beyond the square's edge
    EXPECT_TRUE(near(pixel(px(-50 + 18), py(-100 + 18)), kGrey));
    EXPECT_TRUE(near(pixel(px(-50 - 18), py(-100 - 18)), kGrey));
    EXPECT_TRUE(near(pixel(px(0), py(110)), kGreen));
    EXPECT_TRUE(near(pixel(px(0), py(130)), kBlue));
    EXPECT_TRUE(near(pixel(px(30), py(100)), kGrey));
    EXPECT_TRUE(near(pixel(px(0), py(90)), kGrey));
}

TEST_F(DrawListRendererTest, ViewportLeavesBlackBarsAndScalesTheCanvasIntoIt) {
    struct Case {
        eng::Rect viewport;
        int insideX, insideY, barX, barY;
    };
    // Bars left and right: the 200 × 400 output shows x 50..150. Bars top and bottom: y 100..300.
    const Case cases[] = {{{0.25f, 0.0f, 0.5f, 1.0f}, 100, 200, 25, 200},
                          {{0.0f, 0.25f, 1.0f, 0.5f}, 100, 200, 100, 50}};
    const eng::Sprite* red = sprite("red.svg", {40, 40});
    for (const Case& c : cases) {
        list_.commands.clear();
        list_.viewport = c.viewport;
        auto huge = spriteAt(red, {0, 0});
        huge.size = {4000, 4000};
        list_.commands.push_back(huge);
        render();
        EXPECT_TRUE(near(pixel(c.insideX, c.insideY), kRed));
        EXPECT_TRUE(near(pixel(c.barX, c.barY), kBlack));
        EXPECT_TRUE(near(pixel(kWidth - 1 - c.barX, kHeight - 1 - c.barY), kBlack));
    }
    // With the viewport half as tall, a world unit is half a pixel: (100, 0) lands at x 150.
    list_.commands.clear();
    auto small = spriteAt(red, {100, 0});
    list_.commands.push_back(small);
    render();
    EXPECT_TRUE(near(pixel(150, 200), kRed));
    EXPECT_TRUE(near(pixel(150 + 13, 200), kGrey));
}

TEST_F(DrawListRendererTest, SolidRectanglesFillTheirTurnedRectangle) {
    eng::DrawCommand flat;
    flat.kind = eng::DrawCommand::Kind::Solid;
    flat.position = {-50, 0};
    flat.size = {40, 20};
    flat.color = {0, 1, 0, 1};
    list_.commands.push_back(flat);
    eng::DrawCommand turned = flat;
    turned.position = {50, 0};
    turned.rotation = 90.0f;
    list_.commands.push_back(turned);
    render();
    EXPECT_TRUE(near(pixel(px(-50 + 15), py(0)), kGreen));
    EXPECT_TRUE(near(pixel(px(-50), py(15)), kGrey));
    EXPECT_TRUE(near(pixel(px(50), py(15)), kGreen));  // turned: tall instead of wide
    EXPECT_TRUE(near(pixel(px(50 + 15), py(0)), kGrey));
}

TEST_F(DrawListRendererTest, MaterialOutlineRingsTheImageInItsColour) {
    auto outlined = spriteAt(sprite("white.svg", {40, 40}), {0, 0});
    outlined.spriteOutline = true;
    outlined.spriteOutlineColor = {1, 0, 0, 1};
    outlined.spriteOutlineSize = 4.0f;
    list_.commands.push_back(outlined);
    render();
    EXPECT_TRUE(near(pixel(px(0), py(0)), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(px(22), py(0)), kRed));
    EXPECT_TRUE(near(pixel(px(0), py(-22)), kRed));
    EXPECT_TRUE(near(pixel(px(27), py(0)), kGrey));
}

TEST_F(DrawListRendererTest, ArtIsRasterisedOnceAndAPopInDrawsFromItsRestTexture) {
    const eng::Sprite* red = sprite("red.svg", {40, 40});
    list_.commands.push_back(spriteAt(red, {0, 0}));
    list_.commands[0].scale = {0.02f, 0.02f};
    list_.commands[0].restScale = {1.0f, 1.0f};  // where the engine says it settles
    render();
    const long long first = drawer_->stats().rasterisations;
    EXPECT_EQ(first, 1);
    // A pop-in from nothing past 1.2 times and back to 1 over 60 frames: no new raster.
    for (int i = 1; i <= 60; ++i) {
        const float t = static_cast<float>(i) / 60.0f;
        const float k = t < 0.7f ? 1.2f * t / 0.7f : 1.2f - 0.2f * (t - 0.7f) / 0.3f;
        list_.commands[0].scale = {k, k};
        render();
        if (i == 42) {
            EXPECT_TRUE(near(pixel(px(22), py(0)), kRed, 2));  // drawn larger than it rests
        }
    }
    for (int i = 0; i < 40; ++i) render();
    EXPECT_EQ(drawer_->stats().rasterisations, first);
    // At rest at its natural size the art is its texture one to one: edge pixels are crisp.
    EXPECT_TRUE(near(pixel(px(-19), py(0)), kRed, 2));
    EXPECT_TRUE(near(pixel(px(-21), py(0)), kGrey, 2));
}

TEST_F(DrawListRendererTest, MissingArtDrawsNothingAndTheRestStillDraws) {
    list_.commands.push_back(spriteAt(sprite("nowhere.svg", {40, 40}), {-50, 0}));
    eng::Sprite noFile;
    noFile.id = 99;
    noFile.nativeSize = {40, 40};
    list_.commands.push_back(spriteAt(&noFile, {0, 100}));
    list_.commands.push_back(spriteAt(sprite("red.svg", {40, 40}), {50, 0}));
    render();
    render();
    EXPECT_TRUE(near(pixel(px(-50), py(0)), kGrey));
    EXPECT_TRUE(near(pixel(px(0), py(100)), kGrey));
    EXPECT_TRUE(near(pixel(px(50), py(0)), kRed));
}

TEST_F(DrawListRendererTest, ASurfaceTheSoftwareCanvasCannotDrawIntoIsDrawnBySdlsRenderer) {
    // A 16-bit window surface: the canvas declines it, and SDL's renderer draws every frame.
    SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(narrow, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(narrow);
    ASSERT_NE(renderer, nullptr);
    {
        sdlbackend::DrawListRenderer drawer(
            renderer, [this](const std::string& p, std::string& out) { return folder_->read(p, out); });
        drawer.setSoftwareTarget([narrow] { return narrow; });
        list_.commands.push_back(spriteAt(sprite("red.svg", {40, 40}), {50, 0}));
        for (int frame = 0; frame < 2; ++frame) {
            drawer.draw(list_, kWidth, kHeight);
            SDL_RenderFlush(renderer);
            EXPECT_EQ(drawer.stats().canvasOperations, 0);
            EXPECT_EQ(drawer.stats().sprites, 1);
            const auto* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(narrow->pixels) +
                                                              py(0) * narrow->pitch);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(row[px(50)], narrow->format, &r, &g, &b);
            EXPECT_TRUE(near({r, g, b, 255}, kRed)) << "frame " << frame;
            SDL_GetRGB(row[px(-50)], narrow->format, &r, &g, &b);
            EXPECT_TRUE(near({r, g, b, 255}, kGrey, 16)) << "frame " << frame;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(narrow);
}

}  // namespace
}  // namespace rendertest
