// Bands of an SVG: which roots can be cut, and that the bands rasterised one by one and stacked
// give the picture rasterised whole.
#include "platform/sdl/SvgBands.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using sdlbackend::SvgBands;

// Checks how SvgBands cuts an SVG into horizontal strips, using one drawing under varying root
// tags. A table of roots tests which are refused, then whole and banded rasters are compared
// channel by channel. kBody carries the shared content and the closing tag, so a test adds just
// the opening root. Its circle and translucent rectangle have fractional edges and cross band
// borders, where a scaling or offset error would show.
const std::string kBody =
    "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
    "stop-color=\"#204080\"/>"
    "<stop offset=\"1\" stop-color=\"#f0c020\"/></linearGradient></defs>"
    "<rect x=\"0\" y=\"0\" width=\"300\" height=\"600\" fill=\"url(#g)\"/>"
    "<circle cx=\"150\" cy=\"290\" r=\"111.3\" fill=\"#c03060\" stroke=\"#ffffff\" stroke-width=\"7\"/>"
    "<rect x=\"20.5\" y=\"149.3\" width=\"260\" height=\"301.6\" fill=\"#30a050\" "
    "fill-opacity=\"0.6\"/></svg>";

std::string picture(const std::string& root) {
    return root + kBody;
}

TEST(SvgBandsTest, OnlyRootsItCanFollowAreCut) {
    struct Case {
        const char* what;
        std::string root;
        int width, height, top, bottom;
        bool cut;
    };
    // The second row is hard on a loose parser: single quotes, and a stroke-width that stands
    // before width and ends in the same word. Each refused row breaks one condition: rows 500 to
    // 601 pass the raster's 600 by one, 200 to 200 is empty, and 300 x 300 lacks the view's 1:2
    // aspect.
    const Case cases[] = {
        {"size and view",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"600\" viewBox=\"0 0 300 600\">",
         150, 300, 100, 200, true},
        {"px units, commas, stroke-width on the root",
         "<svg stroke-width='2' width='300px' height='600px' viewBox='0,0,300,600'>", 300, 600, 0, 1, true},
        {"no view box", "<svg width=\"300\" height=\"600\">", 300, 600, 0, 300, false},
        {"other units", "<svg width=\"30mm\" height=\"60mm\" viewBox=\"0 0 300 600\">", 300, 600, 0, 300,
         false},
        {"its own aspect rule",
         "<svg width=\"300\" height=\"600\" viewBox=\"0 0 300 600\" preserveAspectRatio=\"none\">", 300, 600,
         0, 300, false},
        {"raster of another aspect", "<svg width=\"300\" height=\"600\" viewBox=\"0 0 300 600\">", 300, 300,
         0, 100, false},
        {"rows outside the raster", "<svg width=\"300\" height=\"600\" viewBox=\"0 0 300 600\">", 300, 600,
         500, 601, false},
        {"no rows", "<svg width=\"300\" height=\"600\" viewBox=\"0 0 300 600\">", 300, 600, 200, 200, false},
        {"not an svg", "<html width=\"300\" height=\"600\" viewBox=\"0 0 300 600\">", 300, 600, 0, 300,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto band = SvgBands::band(picture(c.root), c.width, c.height, c.top, c.bottom);
        ASSERT_EQ(band.has_value(), c.cut);
        if (!band) continue;
        // The root must state the strip's own height: rows 100 to 200 need height="100". No shape
        // in kBody has that height, so the match cannot come from the drawing.
        EXPECT_NE(band->find("height=\"" + std::to_string(c.bottom - c.top) + "\""), std::string::npos)
            << *band;
        EXPECT_NE(band->find(kBody), std::string::npos) << "the drawing itself is kept as it was";
    }
}

// SDL reads the string in place, so svg must outlive the load. The loader leaves the stream open,
// hence the close before the null check. The caller frees the returned surface.
SDL_Surface* rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    // One fixed 32-bit format lets the comparison read a pixel as a Uint32 and pick its channels
    // by shifting.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

TEST(SvgBandsTest, BandsStackedAreThePictureRasterisedWhole) {
    const std::string svg = picture(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"600\" viewBox=\"0 0 300 600\">");
    // The last two of another aspect: the picture stretched, whole in one pass and in bands.
    for (const auto& [w, h, bands] :
         {std::tuple{300, 600, 4}, std::tuple{217, 434, 3}, std::tuple{540, 1080, 7}, std::tuple{600, 500, 3},
          std::tuple{120, 700, 5}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " in " + std::to_string(bands));
        const auto stretched = SvgBands::stretched(svg, w, h);
        // The view is 1:2, so 217 x 434 passes w * 2 == h and needs no stretch, while 600 x 500
        // gives 1200 and does.
        ASSERT_EQ(stretched.has_value(), w * 2 != h) << "only a raster of another aspect is stretched";
        SDL_Surface* whole = rasterise(stretched ? *stretched : svg, w, h);
        ASSERT_NE(whole, nullptr);
        ASSERT_EQ(whole->w, w);
        ASSERT_EQ(whole->h, h);
        int worst = 0;
        long long off = 0;
        for (int b = 0; b < bands; ++b) {
            // Multiplying before dividing makes each bottom the next top, with no row lost: 434
            // rows in 3 bands cut at 0, 144, 289 and 434.
            const int top = h * b / bands, bottom = h * (b + 1) / bands;
            // Bands are cut from the original text, not the stretched one; the last argument
            // admits a raster of another aspect.
            const auto text = SvgBands::band(svg, w, h, top, bottom, true);
            ASSERT_TRUE(text);
            SDL_Surface* part = rasterise(*text, w, bottom - top);
            ASSERT_NE(part, nullptr);
            ASSERT_EQ(part->w, w);
            ASSERT_EQ(part->h, bottom - top);
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < w; ++x) {
                    // Pitch counts bytes and may include padding, so the row step comes from it
                    // and not from w.
                    const Uint32 p = static_cast<const Uint32*>(whole->pixels)[y * whole->pitch / 4 + x];
                    const Uint32 q =
                        static_cast<const Uint32*>(part->pixels)[(y - top) * part->pitch / 4 + x];
                    for (int shift : {0, 8, 16, 24}) {
                        const int d = std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                               static_cast<int>((q >> shift) & 0xFF));
                        worst = std::max(worst, d);
                        // Differences of 1 or 2 pass as rounding; larger ones are counted per
                        // channel, hence the 4.0 below.
                        off += d > 2;
                    }
                }
            SDL_FreeSurface(part);
        }
        SDL_FreeSurface(whole);
        // The rasteriser steps each edge down the rows in fixed point, so a long edge drifts by a
        // fraction of a pixel over a whole picture and by less within a band: the two may differ
        // by a step of an edge's shading, never by a row.
        EXPECT_LE(worst, 24);
        // At 300 x 600 there are 720000 channel values, so fewer than 1440 may be off.
        EXPECT_LT(static_cast<double>(off) / (4.0 * w * h), 0.002);
    }
}

}  // namespace
