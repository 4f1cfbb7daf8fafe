// The screenshot writer: a PNG of a draw list with no display at all.
#include "platform/sdl/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/Platform.h"

#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

// Writes a draw list to a PNG through sdlshot::WriteScreenshotPng, loads the file back and checks
// its size and sampled colours, then checks that two impossible requests return false with a
// message. The stub platform opens no window and finds no asset; the fixture needs it to construct
// the eng::Resources that the writer takes. The sprite's own file is found through the folder
// passed to the writer, not through the stub's readAsset.
class NullPlatform : public eng::Platform {
  public:
    eng::FrameTiming beginFrame() override { return {}; }
    void pollEvents(std::vector<eng::InputEvent>&) override {}
    eng::Vec2 screenSize() const override { return {1080, 2170}; }
    eng::DateTime wallClockNow() const override { return {}; }
    eng::PlatformId platformId() const override { return eng::PlatformId::Headless; }
    std::string persistentDataPath() const override { return "."; }
    bool readAsset(const std::string&, std::string&) const override { return false; }
    void render(const eng::DrawList&) override {}
    void playSound(const eng::SoundRequest&) override {}
    void setTargetFrameRate(int) override {}
    void setNeverSleep(bool) override {}
};

class ScreenshotTest : public RenderFixture {
  protected:
    // Declared before resources_ because members are built in this order and destroyed in reverse:
    // resources_ is constructed from platform_.
    NullPlatform platform_;
    eng::Resources resources_{platform_};
};

TEST_F(ScreenshotTest, WritesAPngOfTheDrawListWithoutADisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    write("halves.svg", halvesSvg(40, 20, "#00ff00", "#0000ff"));
    auto mirrored = spriteAt(sprite("halves.svg", {40, 20}), {0, 0});
    // At scale 2 the 40 × 20 sprite spans 80 × 40, so samples at x = -20 and 20 fall mid-half, and
    // y = 150 hits only background.
    mirrored.scale = {-2, 2};
    list_.commands.push_back(mirrored);
    const std::string file = (dir_ / "shot.png").string();
    std::string error;
    ASSERT_TRUE(sdlshot::WriteScreenshotPng(list_, resources_, dir_.string(), kWidth, kHeight, file, &error))
        << error;
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    ASSERT_EQ(argb->w, kWidth);
    ASSERT_EQ(argb->h, kHeight);
    auto at = [&](int x, int y) {
        Uint8 r, g, b, a;
        // pitch counts bytes per row, and a pixel is 4 bytes, hence the division by 4.
        SDL_GetRGBA(static_cast<const Uint32*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, &r, &g,
                    &b, &a);
        return Rgba{r, g, b, a};
    };
    EXPECT_TRUE(near(at(px(-20), py(0)), {0, 0, 255, 255}));  // mirrored: blue on the left
    EXPECT_TRUE(near(at(px(20), py(0)), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(px(0), py(150)), {128, 128, 128, 255}));
    SDL_FreeSurface(argb);
}

TEST_F(ScreenshotTest, BadRequestsFailWithAMessage) {
    std::string error;
    EXPECT_FALSE(sdlshot::WriteScreenshotPng(list_, resources_, dir_.string(), 0, 100,
                                             (dir_ / "a.png").string(), &error));
    EXPECT_NE(error.find("size"), std::string::npos);
    // Emptied so that the next check cannot match text left by the first request.
    error.clear();
    EXPECT_FALSE(sdlshot::WriteScreenshotPng(list_, resources_, dir_.string(), 10, 10,
                                             (dir_ / "no-such-dir" / "a.png").string(), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace rendertest
