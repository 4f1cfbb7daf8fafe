/*
 * Tests circles and rotated boxes for overlap in world space. Shapes are rebuilt from their
 * objects' transforms on each call, so nothing is cached between calls. Circle pairs compare
 * distances, a circle and a box meet in the box's own frame, and two boxes go through a separating
 * axis test. Touching counts as overlapping throughout.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace eng {

namespace {
struct WorldBox {
    Vec2 center;
    Vec2 half;       // half extents along the box's own axes
    float rotation;  // degrees
};

WorldBox worldBox(const BoxCollider2D& b) {
    const Object& o = b.gameObject();
    const Vec3 p = o.worldPosition();
    const Vec2 s = o.worldScale();
    const float rot = o.worldRotation();
    // The offset is scaled before it is turned, so it follows the object's own axes.
    const Vec2 off = rotate({b.offset().x * s.x, b.offset().y * s.y}, rot);
    return {{p.x + off.x, p.y + off.y},
            {std::fabs(b.size().x * s.x) * 0.5f, std::fabs(b.size().y * s.y) * 0.5f},
            rot};
}

bool circleBox(Vec2 c, float r, const WorldBox& box) {
    // Into the box's frame, clamp, compare distances.
    const Vec2 d = rotate({c.x - box.center.x, c.y - box.center.y}, -box.rotation);
    // Gives the box point nearest the circle's centre. With half extents 50 and d = (80, 90) that
    // is (50, 50), 50 away, so a radius of 50 just touches.
    const float qx = std::clamp(d.x, -box.half.x, box.half.x);
    const float qy = std::clamp(d.y, -box.half.y, box.half.y);
    const float dx = d.x - qx, dy = d.y - qy;
    return dx * dx + dy * dy <= r * r;
}

// Half the length of the box's shadow on `axis`, which must be a unit vector.
float projectRadius(const WorldBox& b, Vec2 axis) {
    const Vec2 ax = rotate({1, 0}, b.rotation), ay = rotate({0, 1}, b.rotation);
    return b.half.x * std::fabs(ax.x * axis.x + ax.y * axis.y) +
           b.half.y * std::fabs(ay.x * axis.x + ay.y * axis.y);
}

// Two boxes are apart exactly when their shadows are apart on one of their four edge directions,
// so one gap settles it.
bool boxBox(const WorldBox& a, const WorldBox& b) {
    const Vec2 axes[4] = {rotate({1, 0}, a.rotation), rotate({0, 1}, a.rotation), rotate({1, 0}, b.rotation),
                          rotate({0, 1}, b.rotation)};
    const Vec2 d{b.center.x - a.center.x, b.center.y - a.center.y};
    for (const Vec2& axis : axes) {
        const float dist = std::fabs(d.x * axis.x + d.y * axis.y);
        if (dist > projectRadius(a, axis) + projectRadius(b, axis)) return false;
    }
    return true;
}

Rect boundsOf(const WorldBox& b) {
    const float ex = projectRadius(b, {1, 0}), ey = projectRadius(b, {0, 1});
    return {b.center.x - ex, b.center.y - ey, ex * 2, ey * 2};
}
}  // namespace

Vec2 CircleCollider2D::worldCenter() const {
    const Object& o = gameObject();
    const Vec3 p = o.worldPosition();
    const Vec2 s = o.worldScale();
    const Vec2 off = rotate({offset().x * s.x, offset().y * s.y}, o.worldRotation());
    return {p.x + off.x, p.y + off.y};
}

float CircleCollider2D::worldRadius() const {
    const Vec2 s = gameObject().worldScale();
    // The shape stays a circle under uneven scale by taking the larger factor: radius 50 at scale
    // (2, -3) becomes 150.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect CircleCollider2D::worldBounds() const {
    const Vec2 c = worldCenter();
    const float r = worldRadius();
    return {c.x - r, c.y - r, r * 2, r * 2};
}

bool CircleCollider2D::overlaps(const Collider2D& other) const {
    const Vec2 c = worldCenter();
    const float r = worldRadius();
    if (auto* oc = dynamic_cast<const CircleCollider2D*>(&other)) {
        const Vec2 c2 = oc->worldCenter();
        const float rr = r + oc->worldRadius();
        const float dx = c.x - c2.x, dy = c.y - c2.y;
        return dx * dx + dy * dy <= rr * rr;
    }
    if (auto* ob = dynamic_cast<const BoxCollider2D*>(&other)) return circleBox(c, r, worldBox(*ob));
    return false;
}

Rect BoxCollider2D::worldBounds() const {
    return boundsOf(worldBox(*this));
}

bool BoxCollider2D::overlaps(const Collider2D& other) const {
    // The circle's overload handles boxes itself, so this does not call back.
    if (auto* oc = dynamic_cast<const CircleCollider2D*>(&other)) return oc->overlaps(*this);
    if (auto* ob = dynamic_cast<const BoxCollider2D*>(&other)) return boxBox(worldBox(*this), worldBox(*ob));
    return false;
}

}  // namespace eng
