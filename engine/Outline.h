// Outline effect of the text label on the same object: a copy of the text drawn in the effect
// colour, offset by the effect distance, behind the text.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Outline : public ComponentOf<Outline> {
  public:
    Color effectColor() const { return color_; }
    void setEffectColor(Color c) { color_ = c; }
    Vec2 effectDistance() const { return distance_; }
    void setEffectDistance(Vec2 d) { distance_ = d; }
    bool wantsUpdate() const override { return false; }

  private:
    Color color_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 distance_{1.0f, -1.0f};
};

}  // namespace eng
