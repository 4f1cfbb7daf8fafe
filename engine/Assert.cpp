/*
 * Sends each fault to one process-wide hook, or to a printing default while that hook is empty.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace eng {

namespace {

Faults::Hook& InstalledHook() {
    // Built on first use, so a fault reported during another file's static initialisation still
    // finds a constructed hook.
    static Faults::Hook hook;
    return hook;
}

void PrintAndMaybeAbort(const Fault& fault) {
    const bool broken = fault.kind == Fault::Kind::BrokenInvariant;
    std::fprintf(stderr, "%s: %s%s\n", fault.where.c_str(), broken ? "broken invariant: " : "",
                 fault.what.c_str());
    std::fflush(stderr);
    // Only a broken invariant ends the process; after an unwired reference the caller carries on.
    if (broken) std::abort();
}

}  // namespace

Faults::Hook Faults::setHook(Hook hook) {
    return std::exchange(InstalledHook(), std::move(hook));
}

void Faults::report(const Fault& fault) {
    if (const Hook& hook = InstalledHook()) {
        hook(fault);
    } else {
        PrintAndMaybeAbort(fault);
    }
}

void Faults::brokenInvariant(const char* file, int line, const char* condition, const char* what) {
    report({Fault::Kind::BrokenInvariant, std::string(file) + ":" + std::to_string(line),
            std::string(what) + " (" + condition + ")"});
}

}  // namespace eng
