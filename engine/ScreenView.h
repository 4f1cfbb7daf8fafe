#pragma once
#include "engine/DrawList.h"

namespace eng {

// Where the camera's viewport lands in an output of a given pixel size, and the world-to-pixel
// mapping inside it (y grows down on the output). Every backend draws through the same mapping.
struct ScreenView {
    float left = 0, top = 0, width = 0, height = 0;
    float ppu = 0;  // pixels per world unit
    float cx = 0, cy = 0;

    static ScreenView of(const DrawList& list, int outputWidth, int outputHeight);
    float px(float wx) const { return left + width * 0.5f + (wx - cx) * ppu; }
    float py(float wy) const { return top + height * 0.5f - (wy - cy) * ppu; }
};

}  // namespace eng
