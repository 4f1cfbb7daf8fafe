/*
 * Reads a whole file below one folder into a string; on failure it returns false and leaves the
 * output untouched.
 */
#include "platform/sdl/AssetFolder.h"

#include <fstream>
#include <sstream>

namespace sdlbackend {

bool AssetFolder::read(const std::string& path, std::string& out) const {
    // Only a whole ".." component is refused: "a/../b" and "a/.." fail, "a..b" passes.
    if (path.empty() || path[0] == '/' || path == ".." || path.rfind("../", 0) == 0 ||
        path.find("/../") != std::string::npos ||
        (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0))
        return false;
    std::ifstream in(dir_ + "/" + path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace sdlbackend
