// PNG of a draw list, rendered with SDL's software renderer on a surface: no window, no display.
#pragma once
#include <string>

#include "engine/DrawList.h"
#include "engine/Resources.h"

namespace sdlshot {

// Renders `list` at width × height pixels and writes it to `path`. Art files are read from
// `assetsDir` (through `resources` when it is empty). False with a message in `error` on failure.
bool WriteScreenshotPng(const eng::DrawList& list, eng::Resources& resources, const std::string& assetsDir,
                        int width, int height, const std::string& path, std::string* error);

}  // namespace sdlshot
