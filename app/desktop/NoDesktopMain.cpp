// A build without SDL (the browser toolchain's command-line build) has no window to open.
#include <cstdio>

#include "app/desktop/DesktopMain.h"

int RunDesktop(const Options& /*options*/) {
    std::fprintf(stderr, "potion-shop: this build has no window; run it with --headless\n");
    return 2;
}
