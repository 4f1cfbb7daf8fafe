/*
 * Sizes an image's object from its sprite and supplies a default material on demand.
 */
#include "engine/Image.h"

#include "engine/Object.h"

namespace eng {

void Image::setNativeSize() {
    if (sprite_) gameObject().setSize(sprite_->nativeSize);
}

Material& Image::material() {
    // Runs again after setMaterial(nullptr).
    if (!material_) material_ = std::make_shared<Material>();
    return *material_;
}

}  // namespace eng
