/*
 * Steps fScale each frame, with bState as the direction, and applies it to x and y.
 */
#include "game/motion/ImgScaleConverter.h"

#include "engine/Object.h"

void ImgScaleConverter::onEnable() {
    gameObject().setLocalScale({1.0f, 1.0f, 1.0f});
    bState = true;
    fScale = fConvertMinSize;
}

void ImgScaleConverter::update() {
    if (bState) {
        fScale += fSpeed;
        if (fScale >= fConvertMaxSize) {
            // Landing exactly on the limit drops the overshoot, so the range holds for a step that
            // doesn't divide it.
            fScale = fConvertMaxSize;
            bState = false;
        }
    } else {
        fScale -= fSpeed;
        if (fScale <= fConvertMinSize) {
            fScale = fConvertMinSize;
            bState = true;
        }
    }
    gameObject().setMovingScale({fScale, fScale, 1.0f}, {1.0f, 1.0f});  // a pulse around its rest size
}
