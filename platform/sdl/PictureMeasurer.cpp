/*
 * Answers which part of a sprite's picture shows anything, from what the texture cache has learnt
 * under the picture's content key. The keys are kept per sprite, so a repeated question costs a
 * lookup, not a hash.
 */
#include "platform/sdl/PictureMeasurer.h"

#include <algorithm>

#include "platform/sdl/SizedTextureCache.h"

namespace sdlbackend {

const PictureMeasurer::Keys& PictureMeasurer::keysOf(const eng::Sprite& sprite) {
    // Ids outside 0 to 65536 share an end slot; the check below rehashes when the sprite or its
    // file differs, so sharing costs time, not correctness.
    const auto at = static_cast<size_t>(std::clamp(sprite.id, 0, 1 << 16));
    if (at >= keys_.size()) keys_.resize(at + 1);
    Keys& k = keys_[at];
    if (k.sprite != &sprite || k.file != sprite.file) {
        k.sprite = &sprite;
        k.file = sprite.file;
        k.picture = ContentKey::picture(sprite.file, false).hash;
        k.silhouette = ContentKey::picture(sprite.file, true).hash;
    }
    return k;
}

bool PictureMeasurer::measure(const eng::Sprite& sprite, bool withSilhouette, eng::Rect& part) {
    const Keys& keys = keysOf(sprite);
    ShownPart shown;
    if (!pictures_.shownPart(keys.picture, shown)) return false;
    if (withSilhouette) {
        // The outline is drawn from the silhouette's own rasters: the box must hold both.
        ShownPart outline;
        if (!pictures_.shownPart(keys.silhouette, outline)) return false;
        if (shown.empty()) {
            shown = outline;
        } else if (!outline.empty()) {
            shown = {std::min(shown.u0, outline.u0), std::min(shown.v0, outline.v0),
                     std::max(shown.u1, outline.u1), std::max(shown.v1, outline.v1)};
        }
    }
    // Corners become origin and size: u from 0.2 to 0.8 gives width 0.6. A fully transparent
    // picture yields an empty box and true, unlike an unknown one.
    part =
        shown.empty() ? eng::Rect{} : eng::Rect{shown.u0, shown.v0, shown.u1 - shown.u0, shown.v1 - shown.v0};
    return true;
}

}  // namespace sdlbackend
