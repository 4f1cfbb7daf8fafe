// A component whose labels show texts of the current language (from the text tables or a pair of
// its own) and whose look may follow the language (a label's place or size, a picture). When the
// player switches the language mid-session, each one that has been set up rewrites them in place
// and changes nothing else: no step, timer, animation or rule state, so whatever is under way (a
// letter, a merge, a fly-in, a popup) goes on where it was. One not yet set up reads the language
// when it is.
#pragma once

namespace eng {
class Engine;
}

class LanguageFollower {
  public:
    virtual ~LanguageFollower() = default;
    virtual void OnLanguageChanged() = 0;

    // Tells every set-up follower of the running scene, shown or hidden, in scene order.
    static void TellAll(eng::Engine& engine);
};
