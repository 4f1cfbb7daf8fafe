// Pictures measured by the rasters the window draws them from: the part of each that shows
// anything, as its texture cache has learnt it from every raster it made (for DrawListDamage's
// picture boxes). Unknown until a picture's first raster is made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/PictureMeasure.h"

namespace sdlbackend {

class SizedTextureCache;

class PictureMeasurer : public eng::PictureMeasure {
  public:
    explicit PictureMeasurer(const SizedTextureCache& pictures) : pictures_(pictures) {}

    bool measure(const eng::Sprite& sprite, bool withSilhouette, eng::Rect& part) override;

  private:
    // A sprite's picture and silhouette keys, by its dense id (hashing its file name every frame
    // for every picture on screen would cost more than the lookup).
    struct Keys {
        const eng::Sprite* sprite = nullptr;
        std::string file;
        uint64_t picture = 0, silhouette = 0;
    };
    const Keys& keysOf(const eng::Sprite& sprite);

    const SizedTextureCache& pictures_;
    std::vector<Keys> keys_;
};

}  // namespace sdlbackend
