// Pictures measured by the rasters the window draws them from: the part of each that shows
// anything, as its texture cache has learnt it from every raster it made (for DrawListDamage's
// picture boxes). Unknown until a picture's first raster is made.
#pragma once

#include "engine/PictureMeasure.h"

namespace sdlbackend {

class SizedTextureCache;

class PictureMeasurer : public eng::PictureMeasure {
  public:
    explicit PictureMeasurer(const SizedTextureCache& pictures) : pictures_(pictures) {}

    bool measure(const eng::Sprite& sprite, bool withSilhouette, eng::Rect& part) override;

  private:
    const SizedTextureCache& pictures_;
};

}  // namespace sdlbackend
