// A UI picture: sprite, colour, fill amount (horizontal or vertical, from the left or bottom),
// material, raycast target. Its rectangle is its object's size and pivot.
#pragma once
#include <memory>

#include "engine/Graphic.h"
#include "engine/Material.h"
#include "engine/Sprite.h"

namespace eng {

class Image : public ComponentOf<Image, Graphic> {
  public:
    enum class FillMethod : uint8_t { None, Horizontal, Vertical };

    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    // Sets the object's size to the sprite's own size (nothing without a sprite).
    void setNativeSize();
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // The material in use; created on first access and shared by clones of this image.
    Material& material();
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    const Material* materialIfAny() const { return material_.get(); }

  private:
    const Sprite* sprite_ = nullptr;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::None;
    std::shared_ptr<Material> material_;
};

}  // namespace eng
