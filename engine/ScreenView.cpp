/*
 * Converts the viewport from fractions of the output to pixels, with one scale, taken from its
 * height, for both axes.
 */
#include "engine/ScreenView.h"

namespace eng {

ScreenView ScreenView::of(const DrawList& list, int outputWidth, int outputHeight) {
    const Rect vp = list.viewport;
    const float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    ScreenView v;
    v.left = vp.x * w;
    // The viewport's y counts from the bottom: y 0.25 and height 0.5 on 400 pixels give top 100.
    v.top = (1.0f - vp.y - vp.h) * h;
    v.width = vp.w * w;
    v.height = vp.h * h;
    v.ppu = list.cameraHalfHeight > 0 ? v.height / (2.0f * list.cameraHalfHeight) : 0.0f;
    v.cx = list.cameraCenter.x;
    v.cy = list.cameraCenter.y;
    return v;
}

}  // namespace eng
