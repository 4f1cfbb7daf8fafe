// What a backend that lays text out knows of a label: the size of the raster it draws it from.
// Given to DrawListDamage, it makes a label's damage the box the label really draws in instead of
// one estimated from its letters, which must hold the widest font and every line it can wrap into.
#pragma once
#include <string>

namespace eng {

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // The width and height in pixels of the raster `text` is drawn from when set in `font` (a
    // resource path) at `pixelSize` pixels to the em and wrapped at `wrapWidth` pixels (0: not
    // wrapped): every pixel the backend draws of it lies inside. 0 × 0 when it draws nothing.
    // False: the backend cannot say (the estimate stands).
    virtual bool measure(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                         int& width, int& height) = 0;
};

}  // namespace eng
