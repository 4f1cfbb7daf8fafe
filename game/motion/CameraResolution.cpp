#include "game/motion/CameraResolution.h"

#include "engine/Camera.h"
#include "engine/Engine.h"

void CameraResolution::awake() {
    if (const eng::Camera* camera = getComponent<eng::Camera>()) sceneViewport_ = camera->viewport();
}

void CameraResolution::update() {
    eng::Camera* camera = getComponent<eng::Camera>();
    if (!camera || !eng::Engine::hasCurrent()) return;
    const eng::Vec2 screen = eng::Engine::current().platform().screenSize();
    camera->setViewport(Fit(camera->viewport(), sceneViewport_, screen.x, screen.y));
}

eng::Rect CameraResolution::Fit(eng::Rect viewport, eng::Rect scene, float screenWidth, float screenHeight) {
    // A minimised window reports no pixels: dividing by them would put NaN into the viewport.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return viewport;
    const float a = (screenWidth / screenHeight) / kTargetRatio;
    eng::Rect rect = viewport;
    if (a < 1.0f) {
        // Narrower than the target: full width, bars above and below.
        rect.h = a;
        rect.y = (1.0f - a) * 0.5f;
        rect.x = scene.x;
        rect.w = scene.w;
    } else {
        // Wider (or exactly the target): full height, bars left and right (none when a is 1).
        rect.w = 1.0f / a;
        rect.x = (1.0f - 1.0f / a) * 0.5f;
        rect.y = scene.y;
        rect.h = scene.h;
    }
    return rect;
}
