// The player's "Save a recording": the game asks for the session played so far to be kept, and the
// app answers. A recording is the app's business (it stands between the engine and the backend and
// writes down what the platform delivered), so the game only asks through this hook and shows the
// answer; it never learns whether the session is played, scripted or replayed. The window writes
// the session to a file of its own choosing, the browser page hands it to the browser as a
// download; where nobody set a saver (a scripted or replayed run), the answer is Unavailable.
// std only.
#pragma once
#include <functional>
#include <string>

namespace eng {

struct SessionSaveResult {
    enum class Outcome { Unavailable, Written, Downloaded, Failed };
    Outcome outcome = Outcome::Unavailable;
    // Where it went, as the player reads it: the file written (or that could not be), or the name
    // of the download.
    std::string where;
};

class SessionSaveHook {
  public:
    using Saver = std::function<SessionSaveResult()>;

    // Installs the saver (an empty one removes it).
    static void set(Saver saver);
    static bool available();
    // Asks the saver; Unavailable without one.
    static SessionSaveResult save();

  private:
    static Saver& saver();
};

}  // namespace eng
