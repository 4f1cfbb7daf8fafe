#include "platform/sdl/PictureMeasurer.h"

#include <algorithm>

#include "platform/sdl/SizedTextureCache.h"

namespace sdlbackend {

bool PictureMeasurer::measure(const eng::Sprite& sprite, bool withSilhouette, eng::Rect& part) {
    ShownPart shown;
    if (!pictures_.shownPart(ContentKey::picture(sprite.file, false), shown)) return false;
    if (withSilhouette) {
        // The outline is drawn from the silhouette's own rasters: the box must hold both.
        ShownPart outline;
        if (!pictures_.shownPart(ContentKey::picture(sprite.file, true), outline)) return false;
        if (shown.empty()) {
            shown = outline;
        } else if (!outline.empty()) {
            shown = {std::min(shown.u0, outline.u0), std::min(shown.v0, outline.v0),
                     std::max(shown.u1, outline.u1), std::max(shown.v1, outline.v1)};
        }
    }
    part =
        shown.empty() ? eng::Rect{} : eng::Rect{shown.u0, shown.v0, shown.u1 - shown.u0, shown.v1 - shown.v0};
    return true;
}

}  // namespace sdlbackend
