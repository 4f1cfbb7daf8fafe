// Checks of what the code's notes promise, stated where the promise lives.
//
// ENG_ASSERT(condition, "what") states an invariant. Debug and sanitizer builds check it; a release
// build compiles it away, condition and all: the condition is never evaluated there, so it must not
// do anything of its own. A broken invariant goes to the fault hook, by default a line on standard
// error (where, the condition, what was promised) and an abort.
//
// The same hook hears of references a scene left unset (see Wiring.h). Tests install a hook that
// fails the running test instead; the game keeps the default.
#pragma once
#include <functional>
#include <string>

#if !defined(NDEBUG) || defined(ENG_CHECKED)
#define ENG_ASSERTS_CHECKED 1
#else
#define ENG_ASSERTS_CHECKED 0
#endif

namespace eng {

struct Fault {
    enum class Kind {
        BrokenInvariant,  // an ENG_ASSERT failed
        Unwired,          // a reference the scene must set was not set
    };
    Kind kind = Kind::BrokenInvariant;
    std::string where;  // "file:line" of the assertion, or the path of the reference's object
    std::string what;
};

class Faults {
  public:
    using Hook = std::function<void(const Fault&)>;

    // Whether ENG_ASSERT checks in this build.
    static constexpr bool kChecked = ENG_ASSERTS_CHECKED != 0;

    // Installs `hook` and returns the one it replaces; an empty hook puts the default back. Set it
    // from the frame thread before the faults it should hear of can happen.
    static Hook setHook(Hook hook);
    // Hands a fault to the hook in force. The default prints it; a broken invariant then aborts.
    static void report(const Fault& fault);
    // What ENG_ASSERT calls when its condition is false.
    static void brokenInvariant(const char* file, int line, const char* condition, const char* what);
};

}  // namespace eng

#if ENG_ASSERTS_CHECKED
#define ENG_ASSERT(condition, what)     \
    ((condition) ? static_cast<void>(0) \
                 : ::eng::Faults::brokenInvariant(__FILE__, __LINE__, #condition, what))
#else
// Not evaluated: sizeof only names the condition, so what it mentions still counts as used.
#define ENG_ASSERT(condition, what) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif
