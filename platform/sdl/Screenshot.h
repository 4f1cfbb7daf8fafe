// Software rendering of a draw list into a PNG file, without a window: the headless runner's
// --screenshot. Shares the desktop backend's art loading (SVG/PNG through SDL2_image, text through
// SDL2_ttf) so a screenshot looks like the window would.
#pragma once
#include <string>

#include "engine/DrawList.h"
#include "engine/Resources.h"

namespace sdlshot {

// Draws `list` at width x height pixels (sprite files relative to `assetsDir`) and writes the PNG to
// `path`. False with a message in `error` when it cannot.
bool WriteScreenshotPng(const eng::DrawList& list, eng::Resources& resources, const std::string& assetsDir,
                        int width, int height, const std::string& path, std::string* error);

}  // namespace sdlshot
