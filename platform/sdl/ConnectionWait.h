// Sleeping until the window system has something for the window, without SDL's event pump: under
// X11 SDL_WaitEventTimeout pumps (each pump several reads of the connection) before and after its
// wait, which at rest is most of what an idle frame asks of the kernel. Elsewhere it is not
// available and the caller waits in SDL.
#pragma once

struct SDL_Window;

namespace sdlbackend {

class ConnectionWait {
  public:
    explicit ConnectionWait(SDL_Window* window);  // inert unless the window is on an X11 display
    bool available() const { return display_ != nullptr; }
    // Sends what is buffered for the display, then sleeps until an event is queued or readable, a
    // signal comes, or `ms` pass. True when there may be something to pump (never on a timeout).
    bool wait(int ms);

  private:
    void* display_ = nullptr;
    int fd_ = -1;
};

}  // namespace sdlbackend
