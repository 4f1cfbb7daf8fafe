// Named automation targets: the points a script can tap by name ("@brew", "@slot3"). The scene code
// registers the object that stands for each name when it builds the scene; a script's target point
// is the world centre of that object's rectangle, read when the script line runs, so targets that
// move or appear later are found where they are then.
//
// Ownership: the registry holds handles only, never the objects. A name whose object has been
// destroyed reads as missing, as does a name nobody registered (the part that builds it does not
// exist yet). The headless runner owns one registry and installs it as current for its run; scene
// code reaches it through TargetRegistry::current(), which falls back to a process-wide registry
// when no runner is installed (the desktop build), so registering never needs a null check.
//
// A few targets are not objects (the stand-in advert's close control is drawn by the engine): a
// point target is a function giving the world point while the target exists, nullopt otherwise.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

class TargetRegistry {
  public:
    TargetRegistry() = default;
    ~TargetRegistry();
    TargetRegistry(const TargetRegistry&) = delete;
    TargetRegistry& operator=(const TargetRegistry&) = delete;

    // The installed registry, or the process-wide fallback.
    static TargetRegistry& current();
    // Installs `registry` as current (null restores the fallback). A registry uninstalls itself
    // when destroyed.
    static void setCurrent(TargetRegistry* registry);

    using PointFn = std::function<std::optional<Vec3>()>;

    // Registers or replaces a name; a null object removes it.
    void add(const std::string& name, Ref<Object> object);
    // Registers or replaces a name that stands for a point; an empty function removes it.
    void addPoint(const std::string& name, PointFn where);
    void remove(const std::string& name);
    void clear() {
        targets_.clear();
        points_.clear();
    }

    // The object registered under `name` while it is alive, else null.
    Object* find(const std::string& name) const;
    bool available(const std::string& name) const { return worldCentre(name).has_value(); }
    // The world centre of the target's rectangle (or the point target's point), when available.
    std::optional<Vec3> worldCentre(const std::string& name) const;
    size_t size() const { return targets_.size() + points_.size(); }

    // The world point at the centre of an object's rectangle (its pivot may sit off-centre).
    static Vec3 centreOf(const Object& object);

  private:
    std::map<std::string, Ref<Object>, std::less<>> targets_;
    std::map<std::string, PointFn, std::less<>> points_;
};

}  // namespace eng
