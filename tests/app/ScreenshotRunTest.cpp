// --screenshot: the last frame's picture, written even after `quit` took the scene away.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <gmock/gmock.h>

#include "RunnerScene.h"

namespace runner_test {
namespace {

struct Pixel {
    int r, g, b;
};

Pixel At(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
    return {r, g, b};
}

TEST_F(RunnerFixture, ScreenshotShowsTheLastFrameAfterQuit) {
    std::filesystem::create_directories(dir);
    options.screenshotPath = (dir / "shot.png").string();
    ASSERT_EQ(Run("tap @button\nquit\n"), 0) << err.str();
    SDL_Surface* png = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(argb->w, 1080);
    ASSERT_EQ(argb->h, 2170);
    const Pixel button = At(argb, 640, 785), pad = At(argb, 390, 1435), empty = At(argb, 10, 10);
    SDL_FreeSurface(argb);
    EXPECT_GT(button.r + button.g + button.b, 3 * 240);  // the white button
    EXPECT_GT(pad.r, 240);                               // the red pad
    EXPECT_LT(pad.g + pad.b, 30);
    EXPECT_LT(empty.r + empty.g + empty.b, 30);  // the camera's black background
}

TEST_F(RunnerFixture, ScreenshotThatCannotBeWrittenExitsOne) {
    options.screenshotPath = (dir / "no-such-folder" / "shot.png").string();
    options.dumpStatePath = "-";
    EXPECT_EQ(Run("frames 1\n"), 1);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("screenshot"));
    EXPECT_FALSE(out.str().empty());  // the dump is still written
}

}  // namespace
}  // namespace runner_test
