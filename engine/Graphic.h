// Common part of the drawn UI components (image, text label): colour, enabled, raycast target.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    bool wantsUpdate() const override { return false; }

  private:
    Color color_{};
    bool raycastTarget_ = true;
};

}  // namespace eng
