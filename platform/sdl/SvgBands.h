// One horizontal band of an SVG picture as an SVG of its own, so a large picture (a backdrop)
// can be rasterised on several threads at once, a band each, instead of on one.
//
// The band keeps the picture's drawing and moves its view: the root element's viewBox is cut
// to the band's rows and its size set to the band's pixels, so the band rasterises to exactly the
// rows the whole picture would have at that size. Pictures whose root says something this does
// not follow (units, preserveAspectRatio) are not banded; one of an aspect other than the raster's
// only when asked to be stretched (its aspect then left to the raster: preserveAspectRatio none).
#pragma once

#include <optional>
#include <string>

namespace sdlbackend {

class SvgBands {
  public:
    // Rows [top, bottom) of `svg` rasterised at width × height pixels, as an SVG that rasterises
    // to width × (bottom − top); nothing when the picture cannot be cut so. With `stretch`, a
    // raster of another aspect than the picture's is the picture stretched to it (otherwise nothing).
    static std::optional<std::string> band(const std::string& svg, int width, int height, int top, int bottom,
                                           bool stretch = false);
    // The picture stretched to width × height, as an SVG that rasterises to exactly that in one
    // pass (instead of rasterising it to cover the raster and shrinking it); nothing when the raster
    // has the picture's own aspect or its root cannot be followed.
    static std::optional<std::string> stretched(const std::string& svg, int width, int height);
};

}  // namespace sdlbackend
