// A software renderer on a small surface and a temporary assets folder with art made by the test:
// the pictures are simple SVGs whose colours and halves are known, so a pixel tells what was drawn.
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/DrawListDamage.h"
#include "engine/Sprite.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DrawListRenderer.h"

namespace rendertest {

// A w × h picture: left half `left`, right half `right` (the same colour for a plain one).
inline std::string halvesSvg(int w, int h, const char* left, const char* right) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" +
           "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w / 2) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + left + "\"/><rect x=\"" + std::to_string(w / 2) + "\" y=\"0\" width=\"" +
           std::to_string(w - w / 2) + "\" height=\"" + std::to_string(h) + "\" fill=\"" + right +
           "\"/></svg>";
}

// Top half `top`, bottom half `bottom`.
inline std::string stackedSvg(int w, int h, const char* top, const char* bottom) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">" +
           "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h / 2) +
           "\" fill=\"" + top + "\"/><rect x=\"0\" y=\"" + std::to_string(h / 2) + "\" width=\"" +
           std::to_string(w) + "\" height=\"" + std::to_string(h - h / 2) + "\" fill=\"" + bottom +
           "\"/></svg>";
}

// Channels from 0 to 255, held as int so that a failure message prints them as numbers; a Uint8
// would be streamed as a character.
struct Rgba {
    int r, g, b, a;
};

// The plain inks the test pictures are drawn in.
inline constexpr Rgba kBlack{0, 0, 0, 255};
// Matches the background that SetUp asks for: 0.5 × 255 is 127.5, so the cleared pixel is within
// one step of 128 however it is rounded.
inline constexpr Rgba kGrey{128, 128, 128, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kYellow{255, 255, 0, 255};

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 400;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("potion-render-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        write("fonts.txt",
              "# resource path, fontconfig pattern\n"
              "Font/ADOBEGOTHICSTD-BOLD | NanumGothic:style=Bold\n"
              "Images/font/LuckiestGuy | League Spartan:style=Black | NanumGothic:style=Bold\n");
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
        folder_ = std::make_unique<sdlbackend::AssetFolder>(dir_.string());
        drawer_ = std::make_unique<sdlbackend::DrawListRenderer>(
            renderer_, [this](const std::string& p, std::string& out) { return folder_->read(p, out); });
        // The same pictures are checked on the software canvas (in three bands) when asked.
        if (std::getenv("POTION_TEST_SOFTWARE_CANVAS"))
            drawer_->setSoftwareTarget([this] { return target_; }, 3);
        // The camera sees 200 × 400 world units: one unit per pixel, origin at the centre.
        list_.cameraHalfHeight = 200.0f;
        list_.clearColor = {0.5f, 0.5f, 0.5f, 1.0f};
    }

    void TearDown() override {
        // The drawer holds the renderer, and the renderer draws on the surface, so they go in that
        // order. Freeing the surface first would leave the renderer with a dangling target.
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // the test.
        std::filesystem::remove_all(dir_, ec);
    }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary: it closes at the end of the statement, so the file is
        // complete when write() returns. An existing file of that name is replaced.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // Makes a sprite that the fixture owns. The pointer stays valid until the fixture goes,
    // because the vector holds unique_ptrs: when it grows, the sprites themselves do not move.
    const eng::Sprite* sprite(const std::string& file, eng::Vec2 size) {
        auto s = std::make_unique<eng::Sprite>();
        s->path = "Images/" + file;
        s->file = file;
        s->nativeSize = size;
        // The id is the sprite's index in sprites_, read before the push, so the ids run 0, 1, 2
        // and no two sprites of a test share one.
        s->id = static_cast<int>(sprites_.size());
        sprites_.push_back(std::move(s));
        return sprites_.back().get();
    }

    // The command has the sprite's native size and the default scale; a test that wants it
    // mirrored or enlarged changes the scale afterwards. The sprite must not be null, as its size
    // is read here.
    eng::DrawCommand spriteAt(const eng::Sprite* s, eng::Vec2 pos) {
        eng::DrawCommand c;
        c.kind = eng::DrawCommand::Kind::Sprite;
        c.sprite = s;
        c.position = pos;
        c.size = s->nativeSize;
        return c;
    }

    // The command keeps the two pointers, not copies of the strings, so text and font must live
    // until render() has run.
    eng::DrawCommand label(const std::string* text, const std::string* font, eng::Vec2 pos, eng::Vec2 size,
                           float fontSize) {
        eng::DrawCommand c;
        c.kind = eng::DrawCommand::Kind::Text;
        c.text = text;
        c.font = font;
        c.position = pos;
        c.size = size;
        c.fontSize = fontSize;
        return c;
    }

    void render() {
        drawer_->draw(list_, kWidth, kHeight);
        SDL_RenderFlush(renderer_);
        // Asked for the canvas, the frame must have been drawn by it, not quietly by SDL.
        if (std::getenv("POTION_TEST_SOFTWARE_CANVAS")) {
            EXPECT_GT(drawer_->stats().canvasOperations, 0);
        }
    }

    Rgba pixel(int x, int y) const {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target_->pixels) + y * target_->pitch);
        Uint8 r, g, b, a;
        SDL_GetRGBA(row[x], target_->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }

    // World point to output pixel (one unit per pixel, full viewport).
    static int px(float wx) { return static_cast<int>(kWidth / 2 + wx); }
    // World y points up and pixel y points down, hence the minus: py(150) is 200 - 150 = 50, in
    // the upper part of the surface.
    static int py(float wy) { return static_cast<int>(kHeight / 2 - wy); }

    // Pixels that differ from the background colour inside a pixel rectangle.
    struct Ink {
        int count = 0;
        // Starting values beyond any real pixel, so the first ink found sets all four bounds. With
        // no ink, count is 0 and minX stays greater than maxX.
        int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    };
    Ink ink(int x0, int y0, int x1, int y1, Rgba background) const {
        Ink k;
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) {
                const Rgba p = pixel(x, y);
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                        std::abs(p.b - background.b) <
                    24)
                    continue;
                ++k.count;
                k.minX = std::min(k.minX, x);
                k.maxX = std::max(k.maxX, x);
                k.minY = std::min(k.minY, y);
                k.maxY = std::max(k.maxY, y);
            }
        return k;
    }
    Ink inkAll(Rgba background) const { return ink(0, 0, kWidth, kHeight, background); }

    // Every pixel that differs at all from the corner's lies in the damage box `box`: fails on the
    // first one outside, naming it. Returns how many pixels differ.
    int drawnInside(const eng::PixelRect& box) {
        const Rgba bg = pixel(0, 0);
        int drawn = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba p = pixel(x, y);
                if (p.r == bg.r && p.g == bg.g && p.b == bg.b) continue;
                ++drawn;
                const bool in = x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                if (!in && outside++ == 0)
                    ADD_FAILURE() << "drawn at " << x << ", " << y << " outside the box " << box.x << ", "
                                  << box.y << " " << box.w << " × " << box.h;
            }
        EXPECT_EQ(outside, 0);
        return drawn;
    }

    std::filesystem::path dir_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The drawer's read callback reaches this through the fixture, so it must be there whenever
    // the drawer reads a file.
    std::unique_ptr<sdlbackend::AssetFolder> folder_;
    std::unique_ptr<sdlbackend::DrawListRenderer> drawer_;
    std::vector<std::unique_ptr<eng::Sprite>> sprites_;
    // Holds pointers to sprites and strings owned elsewhere, so whatever its commands point to
    // must outlive the last render().
    eng::DrawList list_;
};

inline bool isNear(Rgba p, Rgba want, int tolerance) {
    // Each channel is checked on its own and the limit is inclusive: with a tolerance of 12, 140
    // passes for 128 and 141 does not. Alpha is not compared.
    return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
           std::abs(p.b - want.b) <= tolerance;
}

// Near a colour, allowing for antialiased edges and rounding.
inline ::testing::AssertionResult near(Rgba p, Rgba want, int tolerance = 12) {
    if (isNear(p, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << "," << p.g << "," << p.b << ") wanted ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

}  // namespace rendertest
