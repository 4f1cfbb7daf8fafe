// The references a scene must set on a component, checked when the component wakes.
//
// A behaviour names the references it cannot do its work without, the ones its scene builder
// always wires; Wiring::check reports each of them that is not set, once, as the component wakes,
// in every build (it costs one test per reference at creation). The report goes to the fault hook
// (Assert.h): the default prints it and carries on, and the behaviour skips what it would have done
// with the reference; a test's hook fails the test, so a line missing from a builder shows there.
//
// References that may legitimately be missing are not listed and stay quiet skips: a part of the
// game the scene does not have (the quest manager for a board built without quests), an object
// that removes itself, a handle that reads as gone later.
//
//   Wiring::check(*this, "Potion_Merge", {ENG_WIRE(goInven), ENG_WIRE(txCoin)});
#pragma once
#include <initializer_list>
#include <string>

namespace eng {

class Component;

struct Wire {
    const char* name;
    bool set;
};

class Wiring {
  public:
    // Reports every wire not set, naming the owner's object and `type`. True when all are set.
    static bool check(const Component& owner, const char* type, std::initializer_list<Wire> wires);
    // Reports another wiring mistake the owner found (a template the scene did not register, a
    // template without the part it must carry), naming the owner's object.
    static void report(const Component& owner, const std::string& what);
};

}  // namespace eng

// A reference (a Ref, a pointer) as a wire named after its field.
#define ENG_WIRE(field) (::eng::Wire{#field, static_cast<bool>(field)})
