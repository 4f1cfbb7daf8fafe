/*
 * Moves the opacity of the image on its own object by kStep per update, in the direction the two
 * flags select, and ends a fade-in by clearing its flag.
 */
#include "game/motion/FadeInOutCtr.h"

#include <algorithm>

#include "engine/Object.h"

void FadeInOutCtr::ApplyAlpha() {
    if (eng::Image* img = img_.get()) img->setColor({0.0f, 0.0f, 0.0f, std::clamp(fFadeAlpha, 0.0f, 1.0f)});
}

void FadeInOutCtr::onEnable() {
    img_ = getComponent<eng::Image>();
    fFadeAlpha = bFadeIn ? 1.0f : 0.0f;
    if (eng::Image* img = img_.get()) img->setEnabled(true);
    ApplyAlpha();
    // Every enable cancels a fade-out left over from before.
    bFadeOut = false;
    bFadeOutEnd = false;
}

void FadeInOutCtr::update() {
    if (bFadeIn) {
        fFadeAlpha -= kStep;
        ApplyAlpha();
        if (fFadeAlpha <= 0.0f) bFadeIn = false;
    }
    if (bFadeOut) {
        fFadeAlpha += kStep;
        ApplyAlpha();
        if (fFadeAlpha >= 1.0f) bFadeOutEnd = true;
    }
}
