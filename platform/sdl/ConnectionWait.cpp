#include "platform/sdl/ConnectionWait.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#ifdef POTION_X11_WAIT
#include <poll.h>
#endif

namespace sdlbackend {

ConnectionWait::ConnectionWait(SDL_Window* window) {
#ifdef POTION_X11_WAIT
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    if (!display) return;
    display_ = display;
    fd_ = ConnectionNumber(display);
#else
    (void)window;
#endif
}

bool ConnectionWait::wait(int ms) {
#ifdef POTION_X11_WAIT
    Display* display = static_cast<Display*>(display_);
    if (!display) return true;
    // A present's requests may still sit in the output buffer: the server would not see them.
    XFlush(display);
    // Events a reply's read brought in are queued already and would not make the socket readable.
    if (XEventsQueued(display, QueuedAfterReading) > 0) return true;
    pollfd p{fd_, POLLIN, 0};
    // A signal (the player's SIGTERM) ends the wait too: SDL turns it into a quit when pumped.
    return poll(&p, 1, ms) != 0;
#else
    (void)ms;
    return true;
#endif
}

}  // namespace sdlbackend
