/*
 * Gathers both directories' names in one list, dropping it whole if iterating either one fails.
 */
#include "platform/sdl/DeviceNodes.h"

#include <filesystem>

namespace sdlbackend {

DeviceNodes ListDeviceNodes() {
#ifdef __linux__
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // The prefix keeps the folders apart: /dev/dri/card0 is stored as "dri/card0".
    auto list = [&](const fs::path& dir, const std::string& prefix) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            out.push_back(prefix + it->path().filename().string());
        // A failed increment also sets ec, so a listing cut short counts as failure.
        return !ec;
    };
    if (!list("/dev", "")) return std::nullopt;
    std::error_code ec;
    if (fs::exists("/dev/dri", ec) && !list("/dev/dri", "dri/")) return std::nullopt;
    return out;
#else
    return std::nullopt;
#endif
}

}  // namespace sdlbackend
