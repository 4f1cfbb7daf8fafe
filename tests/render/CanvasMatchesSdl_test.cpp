// The game's own screens drawn by the software canvas and by SDL's software renderer: the two
// must agree but for the last step of a filtered edge (the canvas places copies at fractions of a
// pixel where SDL cuts them to whole pixels).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless/HeadlessRunner.h"
#include "engine/Engine.h"
#include "game/scenes/GameScenes.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DrawListRenderer.h"

namespace {

// Owns its surface: draw fills it in through a reference, and the pixels outlive the renderer that
// made them until the test ends.
struct Drawn {
    SDL_Surface* surface = nullptr;
    ~Drawn() { SDL_FreeSurface(surface); }
};

// Draws `list` twice (a frame at rest comes second) and keeps the surface.
void draw(const eng::DrawList& list, int w, int h, bool canvas, Drawn& out) {
    out.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(out.surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.surface);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the drawer before the renderer it was given is destroyed; assets
        // comes first because the drawer's callback reads through it.
        sdlbackend::AssetFolder assets(POTION_SOURCE_DIR "/assets");
        sdlbackend::DrawListRenderer drawer(
            renderer, [&](const std::string& p, std::string& bytes) { return assets.read(p, bytes); });
        if (canvas) drawer.setSoftwareTarget([&out] { return out.surface; });
        for (int i = 0; i < 2; ++i) {
            drawer.draw(list, w, h);
            // SDL may hold draw calls back in a batch; the flush puts them into the surface before
            // its pixels are read.
            SDL_RenderFlush(renderer);
        }
        // Shows that the intended path really ran, since otherwise the test could compare one path
        // with itself.
        EXPECT_EQ(drawer.stats().canvasOperations > 0, canvas);
    }
    SDL_DestroyRenderer(renderer);
}

class CanvasMatchesSdlTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CanvasMatchesSdlTest, TheTwoPathsDrawTheSameScreen) {
    std::ifstream in(std::string(POTION_SOURCE_DIR) + "/docs/" + GetParam());
    std::stringstream script;
    script << in.rdbuf();
    // A script that can't be opened leaves the text empty, so it fails here rather than as an
    // empty run.
    ASSERT_FALSE(script.str().empty());
    Options o;
    o.headless = true;
    o.seed = 3;
    o.assetsDir = POTION_SOURCE_DIR "/assets";
    // The process id keeps test processes running at the same time out of each other's saves.
    o.saveDir =
        (std::filesystem::temp_directory_path() / ("potion-canvas-match-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(o.saveDir);
    std::ostringstream sink;
    HeadlessRunner runner(o, RegisterGameScenes, sink, sink);
    ASSERT_EQ(runner.runScript(script.str()), HeadlessRunner::kExitOk) << sink.str();
    // Built once for both calls of draw, so any difference comes from the drawing and not from the
    // game moving on.
    runner.engine()->buildDrawList();
    const int w = 540, h = 1085;
    Drawn sdl, canvas;
    draw(runner.engine()->drawList(), w, h, false, sdl);
    draw(runner.engine()->drawList(), w, h, true, canvas);
    std::filesystem::remove_all(o.saveDir);
    ASSERT_TRUE(sdl.surface && canvas.surface);

    long long total = 0, apart = 0, lit = 0;
    // Rows are stepped by pitch, which counts bytes and may exceed w * 4.
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(sdl.surface->pixels) +
                                                        y * sdl.surface->pitch);
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas.surface->pixels) +
                                                        y * canvas.surface->pitch);
        for (int x = 0; x < w; ++x) {
            int worst = 0;
            // Blue, green and red of ARGB8888; alpha is left out.
            for (int shift : {0, 8, 16}) {
                const int d = std::abs(static_cast<int>((a[x] >> shift) & 0xFF) -
                                       static_cast<int>((b[x] >> shift) & 0xFF));
                total += d;
                worst = std::max(worst, d);
            }
            // Channel differences of 3, 9 and 0 add 12 to total, but count the pixel once in
            // apart, as its worst is 9.
            apart += worst > 8;
            lit += (a[x] & 0xFFFFFF) > 0x202020;
        }
    }
    const double pixels = static_cast<double>(w) * h;
    // Two black screens would agree perfectly, so over half of SDL's 585900 pixels must be lit.
    EXPECT_GT(static_cast<double>(lit) / pixels, 0.5) << "the screen should be mostly drawn, not black";
    EXPECT_LT(static_cast<double>(total) / (3 * pixels), 1.5) << "mean difference per channel";
    // At this size the share allows fewer than 17577 such pixels.
    EXPECT_LT(static_cast<double>(apart) / pixels, 0.03) << "share of pixels more than 8 apart";
}

INSTANTIATE_TEST_SUITE_P(ReadmeScreens, CanvasMatchesSdlTest,
                         ::testing::Values("screenshot.txt", "reward_screenshot.txt", "hint_screenshot.txt",
                                           "shop_screenshot.txt"));

}  // namespace
