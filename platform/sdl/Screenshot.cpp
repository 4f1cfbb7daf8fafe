// Placeholder until the desktop backend's software renderer lands: says so instead of writing an
// empty picture.
#include "platform/sdl/Screenshot.h"

namespace sdlshot {

bool WriteScreenshotPng(const eng::DrawList& /*list*/, eng::Resources& /*resources*/,
                        const std::string& /*assetsDir*/, int /*width*/, int /*height*/,
                        const std::string& /*path*/, std::string* error) {
    if (error) *error = "screenshot support not built yet";
    return false;
}

}  // namespace sdlshot
