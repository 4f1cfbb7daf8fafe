// A picture known by its resource path; its native size is in world units (one unit per pixel of
// the reference canvas). `file` is the art file the backends rasterise, relative to the assets folder.
#pragma once
#include <string>

#include "engine/Math.h"

namespace eng {

struct Sprite {
    std::string path;
    std::string file;
    Vec2 nativeSize{};
    int id = 0;  // dense index, lets backends cache their textures in a vector
};

}  // namespace eng
