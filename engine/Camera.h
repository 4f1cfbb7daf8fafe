// Orthographic camera: `halfHeight` world units from the centre to the top edge of its viewport;
// the viewport is a rectangle of the screen in fractions (y from the bottom). The first active
// camera is the main camera, used for drawing and for screen-to-world conversion.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Camera : public ComponentOf<Camera> {
  public:
    Rect viewport() const { return viewport_; }
    void setViewport(Rect r) { viewport_ = r; }
    float halfHeight() const { return halfHeight_; }
    void setHalfHeight(float h) { halfHeight_ = h; }
    Color background() const { return background_; }
    void setBackground(Color c) { background_ = c; }
    bool wantsUpdate() const override { return false; }

    // Screen pixels (origin top left) to world, and back, for a screen of `screen` pixels.
    Vec3 screenToWorld(Vec2 pixel, Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world, Vec2 screen) const;

  private:
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float halfHeight_ = 1085.0f;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace eng
