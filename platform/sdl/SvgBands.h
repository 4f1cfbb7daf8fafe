// One horizontal band of an SVG picture as an SVG of its own, so a large picture (a backdrop)
// can be rasterised on several threads at once, a band each, instead of on one.
//
// The band keeps the picture's drawing and moves its view: the root element's viewBox is cut
// to the band's rows and its size set to the band's pixels, so the band rasterises to exactly the
// rows the whole picture would have at that size. Pictures whose root says something this does
// not follow (units, preserveAspectRatio, an aspect other than the raster's) are not banded.
#pragma once

#include <optional>
#include <string>

namespace sdlbackend {

class SvgBands {
  public:
    // Rows [top, bottom) of `svg` rasterised at width × height pixels, as an SVG that rasterises
    // to width × (bottom − top); nothing when the picture cannot be cut so.
    static std::optional<std::string> band(const std::string& svg, int width, int height, int top,
                                           int bottom);
};

}  // namespace sdlbackend
