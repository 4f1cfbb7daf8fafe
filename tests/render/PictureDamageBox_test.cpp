// A picture's damage box, cut to the part of it that shows anything as its rasters show it, holds
// every pixel the picture puts on the output: drawn from a smaller raster (filtering reaches a
// raster pixel further), turned, mirrored and outlined. A box too small on any side would leave a
// moving picture's old pixels behind.
#include <cstring>
#include <iterator>

#include "engine/DrawListDamage.h"
#include "tests/render/RenderFixture.h"

namespace rendertest {
namespace {

class PictureDamageBoxTest : public RenderFixture {};

// An 80 × 60 picture, transparent but for a crisp block and a soft disc off its centre.
std::string discSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"60\" viewBox=\"0 0 80 60\">"
           "<rect x=\"50\" y=\"10\" width=\"16\" height=\"12\" fill=\"#ff0000\"/>"
           "<circle cx=\"55\" cy=\"30\" r=\"9\" fill=\"#00ff00\" fill-opacity=\"0.8\"/></svg>";
}

TEST_F(PictureDamageBoxTest, EveryPixelAPictureDrawsLiesInItsMeasuredBox) {
    write("disc.svg", discSvg());
    const eng::Sprite* disc = sprite("disc.svg", {80, 60});
    struct Case {
        const char* name;
        eng::Vec2 position;
        eng::Vec2 scale, restScale;
        float rotation;
        bool outline;
    };
    const Case cases[] = {
        {"at rest", {-10, 15}, {1, 1}, {0, 0}, 0, false},
        // A raster pixel is six output pixels: filtering reaches past the margin around the part.
        {"shown at six times its rest size, from the rest raster", {-100, -40}, {6, 6}, {1, 1}, 0, false},
        {"mirrored, turned and outlined, scaled from its rest raster",
         {-10, 15},
         {-1.8f, 2.2f},
         {1, 1},
         33,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::DrawCommand cmd = spriteAt(disc, c.position);
        cmd.scale = c.scale;
        cmd.restScale = c.restScale;
        cmd.rotation = c.rotation;
        cmd.spriteOutline = c.outline;
        cmd.spriteOutlineColor = {0, 0, 1, 1};
        cmd.spriteOutlineSize = 2;
        list_.commands = {cmd};
        // Unknown until its rasters are made: the whole rectangle stands.
        const eng::PixelRect whole = eng::DrawListDamage::bounds(list_, cmd, kWidth, kHeight);
        render();
        const eng::PixelRect box =
            eng::DrawListDamage::bounds(list_, cmd, kWidth, kHeight, nullptr, &drawer_->pictureMeasure());
        ASSERT_FALSE(box.empty());
        EXPECT_LT(box.area() * 3, whole.area())
            << box.w << " × " << box.h << " of " << whole.w << " × " << whole.h;
        EXPECT_GT(drawnInside(box), 100);
    }
}

TEST_F(PictureDamageBoxTest, APictureThatShowsNothingHasNoBoxOnceItsRasterIsMade) {
    write("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"></svg>");
    const eng::Sprite* empty = sprite("empty.svg", {40, 40});
    list_.commands = {spriteAt(empty, {0, 0})};
    eng::Rect part;
    EXPECT_FALSE(drawer_->pictureMeasure().measure(*empty, false, part));
    render();
    ASSERT_TRUE(drawer_->pictureMeasure().measure(*empty, false, part));
    EXPECT_TRUE(eng::DrawListDamage::bounds(list_, list_.commands[0], kWidth, kHeight, nullptr,
                                            &drawer_->pictureMeasure())
                    .empty());
    // Its silhouette has no raster yet: not known with it.
    EXPECT_FALSE(drawer_->pictureMeasure().measure(*empty, true, part));
}

// A canvas drawing a list from the damage its renderer measures pictures for, or whole.
struct CanvasOutput {
    CanvasOutput(sdlbackend::AssetFolder& folder, int w, int h, bool damaged) : fromDamage(damaged) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        stand = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(stand);
        drawer = std::make_unique<sdlbackend::DrawListRenderer>(
            renderer, [&folder](const std::string& p, std::string& out) { return folder.read(p, out); });
        drawer->setSoftwareTarget([this] { return surface; }, 1);
        damage.setCutAround(true);
        damage.setPictureMeasure(&drawer->pictureMeasure());
    }
    ~CanvasOutput() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(stand);
        SDL_FreeSurface(surface);
    }
    void draw(const eng::DrawList& list) {
        damage.update(list, surface->w, surface->h);
        drawer->draw(list, surface->w, surface->h, fromDamage ? &damage : nullptr);
    }
    bool fromDamage;
    SDL_Surface* surface = nullptr;
    SDL_Surface* stand = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdlbackend::DrawListRenderer> drawer;
    eng::DrawListDamage damage;
};

TEST_F(PictureDamageBoxTest, ARasterThatShowsMoreThanItsMeasuredPartIsDrawnWhole) {
    // Measured from its raster at rest, then made again at a tenth of the size and drawn from that
    // scaled up: its filtered edge reaches far past the box the damage had worked out for it.
    write("disc.svg", discSvg());
    const eng::Sprite* disc = sprite("disc.svg", {80, 60});
    CanvasOutput fromDamage(*folder_, kWidth, kHeight, true), whole(*folder_, kWidth, kHeight, false);
    eng::DrawCommand cmd = spriteAt(disc, {0, 0});
    struct Frame {
        eng::Vec2 scale, restScale;
    };
    const Frame frames[] = {
        {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {{1.5f, 1.5f}, {0.1f, 0.1f}}, {{1.5f, 1.5f}, {0.1f, 0.1f}}};
    for (size_t frame = 0; frame < std::size(frames); ++frame) {
        SCOPED_TRACE(frame);
        cmd.scale = frames[frame].scale;
        cmd.restScale = frames[frame].restScale;
        cmd.position.x = static_cast<float>(frame);  // it moves a pixel every frame
        list_.commands = {cmd};
        fromDamage.draw(list_);
        whole.draw(list_);
        int apart = 0;
        for (int y = 0; y < kHeight; ++y)
            apart += std::memcmp(static_cast<const Uint8*>(fromDamage.surface->pixels) +
                                     y * fromDamage.surface->pitch,
                                 static_cast<const Uint8*>(whole.surface->pixels) + y * whole.surface->pitch,
                                 static_cast<size_t>(kWidth) * 4) != 0;
        EXPECT_EQ(apart, 0) << "rows apart";
    }
}

}  // namespace
}  // namespace rendertest
