/*
 * Converts between screen pixels and world points by way of fractions of the viewport, using the
 * camera object's position but not its rotation or scale.
 */
#include "engine/Camera.h"

#include "engine/Object.h"

namespace eng {

Vec3 Camera::screenToWorld(Vec2 pixel, Vec2 screen) const {
    // These sizes are divisors below; halfHeight_ is only multiplied here, so just worldToScreen
    // checks it.
    if (screen.x <= 0 || screen.y <= 0 || viewport_.w <= 0 || viewport_.h <= 0) return {};
    const float vx = (pixel.x / screen.x - viewport_.x) / viewport_.w;
    const float vy = ((1.0f - pixel.y / screen.y) - viewport_.y) / viewport_.h;
    const float aspect = (viewport_.w * screen.x) / (viewport_.h * screen.y);
    const Vec3 c = gameObject().worldPosition();
    // With a 100 by 200 screen, full viewport, halfHeight_ 10 and camera at the origin, pixel
    // (100, 0) gives aspect 0.5 and world (5, 10).
    return {c.x + (vx - 0.5f) * 2.0f * halfHeight_ * aspect, c.y + (vy - 0.5f) * 2.0f * halfHeight_, 0.0f};
}

Vec2 Camera::worldToScreen(Vec3 world, Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || viewport_.w <= 0 || viewport_.h <= 0 || halfHeight_ <= 0) return {};
    const float aspect = (viewport_.w * screen.x) / (viewport_.h * screen.y);
    const Vec3 c = gameObject().worldPosition();
    const float vx = (world.x - c.x) / (2.0f * halfHeight_ * aspect) + 0.5f;
    const float vy = (world.y - c.y) / (2.0f * halfHeight_) + 0.5f;
    return {(viewport_.x + vx * viewport_.w) * screen.x,
            (1.0f - (viewport_.y + vy * viewport_.h)) * screen.y};
}

}  // namespace eng
