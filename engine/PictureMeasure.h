// What a backend that rasterises pictures knows of one: the part of it that holds any pixel that
// is not fully transparent. Given to DrawListDamage, it makes a picture's damage the box around
// what it draws instead of its whole rectangle, whose margins are often transparent.
#pragma once

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace eng {

class PictureMeasure {
  public:
    virtual ~PictureMeasure() = default;
    // The part of `sprite`'s picture (its silhouette too when `withSilhouette`) that every raster
    // the backend draws it from keeps its visible pixels and their filtering in, in fractions of
    // the picture from its bottom left (as DrawCommand::uv); an empty part when it draws nothing.
    // False: not known yet (the whole rectangle stands).
    virtual bool measure(const Sprite& sprite, bool withSilhouette, Rect& part) = 0;
};

}  // namespace eng
