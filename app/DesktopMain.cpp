// Until the SDL2 desktop backend lands, the binary says so instead of opening nothing.
#include "app/DesktopMain.h"

#include <cstdio>

int RunDesktop(const Options& /*options*/) {
    std::fprintf(stderr, "potion-shop: desktop backend not built yet; run with --headless\n");
    return 2;
}
