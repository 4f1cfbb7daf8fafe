/*
 * Turns unset references on a component into Unwired faults that carry the object's scene path:
 * check() builds one message per unset wire and hands it to report().
 */
#include "engine/Wiring.h"

#include <string>

#include "engine/Assert.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {

namespace {

// "GameRoot/Workshop": where a reader of the report finds the object in the scene.
std::string PathOf(const Component& c) {
    const Object* o = c.ownerIfAny();
    if (!o) return "(no object)";
    std::string path = o->name();
    // Each parent goes in front, so the root ends up first.
    for (const Object* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace

bool Wiring::check(const Component& owner, const char* type, std::initializer_list<Wire> wires) {
    bool all = true;
    for (const Wire& w : wires) {
        if (w.set) continue;
        // Carries on after an unset wire, so one call can report several.
        all = false;
        report(owner, std::string(type) + "." + w.name + " is not set; what needs it is skipped");
    }
    return all;
}

void Wiring::report(const Component& owner, const std::string& what) {
    Faults::report({Fault::Kind::Unwired, PathOf(owner), what});
}

}  // namespace eng
