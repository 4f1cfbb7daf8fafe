/*
 * Maps target names to world points for scripts. A name lives in one of two maps, objects or point
 * functions, and each add erases it from the other, so size() counts it once. Lookups try the
 * object first, then the point function.
 */
#include "engine/TargetRegistry.h"

namespace eng {

namespace {
TargetRegistry* g_installed = nullptr;
}

TargetRegistry::~TargetRegistry() {
    // Destroying a registry that is not installed must leave the installed one in place.
    if (g_installed == this) g_installed = nullptr;
}

TargetRegistry& TargetRegistry::current() {
    static TargetRegistry fallback;
    return g_installed ? *g_installed : fallback;
}

void TargetRegistry::setCurrent(TargetRegistry* registry) {
    g_installed = registry;
}

void TargetRegistry::add(const std::string& name, Ref<Object> object) {
    if (!object) {
        remove(name);
        return;
    }
    points_.erase(name);
    targets_[name] = object;
}

void TargetRegistry::addPoint(const std::string& name, PointFn where) {
    if (!where) {
        remove(name);
        return;
    }
    targets_.erase(name);
    points_[name] = std::move(where);
}

void TargetRegistry::remove(const std::string& name) {
    targets_.erase(name);
    points_.erase(name);
}

Object* TargetRegistry::find(const std::string& name) const {
    auto it = targets_.find(name);
    if (it == targets_.end()) return nullptr;
    Object* o = it->second.get();
    // A destroyed object's entry stays in the map, so size() still counts it.
    return o && !o->isDestroyed() ? o : nullptr;
}

std::optional<Vec3> TargetRegistry::worldCentre(const std::string& name) const {
    if (const Object* o = find(name)) return centreOf(*o);
    auto it = points_.find(name);
    if (it == points_.end()) return std::nullopt;
    return it->second();
}

Vec3 TargetRegistry::centreOf(const Object& object) {
    const Vec2 size = object.size();
    const Vec2 pivot = object.pivot();
    const Vec2 scale = object.worldScale();
    // Offset from pivot to centre before rotation: pivot (0, 0.5), width 100 and scale 2 give
    // (100, 0).
    const Vec2 local{(0.5f - pivot.x) * size.x * scale.x, (0.5f - pivot.y) * size.y * scale.y};
    const Vec2 offset = rotate(local, object.worldRotation());
    const Vec3 p = object.worldPosition();
    return {p.x + offset.x, p.y + offset.y, p.z};
}

}  // namespace eng
