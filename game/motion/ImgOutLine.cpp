/*
 * Compares the public fields with a snapshot each frame and writes the four material properties
 * only when one differs. Each write ends by retaking the snapshot, so a single field change costs
 * a single write.
 */
#include "game/motion/ImgOutLine.h"

#include <cmath>

#include "engine/Object.h"

namespace {
// Colours count as equal within a negligible tolerance (as four-component vectors).
bool SameColor(eng::Color a, eng::Color b) {
    // The distance stays squared, so no root is needed. One 8-bit step in a channel (1/255) gives
    // about 0.000015, far above the limit, and still counts as a change.
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
}  // namespace

void ImgOutLine::Snapshot() {
    tBefore = {color, outlineSize, bOutLineRender};
}

void ImgOutLine::onEnable() {
    ImgTarget = getComponent<eng::Image>();
    Snapshot();
    UpdateOutline(true);
}

void ImgOutLine::onDisable() {
    UpdateOutline(false);
}

void ImgOutLine::update() {
    if (CheckChangeData()) UpdateOutline(true);
}

bool ImgOutLine::CheckChangeData() const {
    return !SameColor(color, tBefore.clr) || outlineSize != tBefore.nSize || bOutLineRender != tBefore.bEable;
}

void ImgOutLine::UpdateOutline(bool outline) {
    if (eng::Image* img = ImgTarget.get()) {
        eng::Material& m = img->material();
        m.setFloat("_Outline", outline ? 1.0f : 0.0f);
        m.setColor("_OutlineColor", color);
        m.setFloat("_OutlineSize", static_cast<float>(outlineSize));
        m.setFloat("_OutlineEnable", bOutLineRender ? 1.0f : 0.0f);
    }
    Snapshot();
}
