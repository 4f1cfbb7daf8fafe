// Screen fit: keeps the game's view at one width-to-height ratio on any screen by narrowing the
// viewport of the camera on its own object, with equal bars on both sides of the narrowed axis.
// It re-applies the fit every frame, so a resized window is followed at once.
//
// The axis it does not narrow keeps the values the scene gave it. (Keeping whatever the viewport
// held instead would leave the bars of an earlier, differently shaped screen in place once a window
// is resized from taller than the target to wider than it.)
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

class CameraResolution : public eng::ComponentOf<CameraResolution> {
  public:
    // Target width ÷ height: a tall portrait screen a little over twice as high as wide.
    static constexpr float kTargetRatio = 0.497694f;

    void awake() override;
    void update() override;

    // The fit of `viewport` to a screen of width × height pixels, single precision; `scene` gives
    // the values of the axis that is not narrowed. A screen without area leaves it unchanged.
    static eng::Rect Fit(eng::Rect viewport, eng::Rect scene, float screenWidth, float screenHeight);

  private:
    eng::Rect sceneViewport_{0.0f, 0.0f, 1.0f, 1.0f};
};
