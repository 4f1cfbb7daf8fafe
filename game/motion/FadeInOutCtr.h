// A black overlay faded by a fixed step per frame (so at the frame rate's speed): from black to
// clear when enabled with bFadeIn set, and to black after SetFadeOut. Either fade takes 34 frames.
// The image stays enabled after the fade-in; it is meant to take no presses.
//
// The opacity handed to the image is clamped to 0..1: the steps overshoot both ends, and an alpha
// below 0 or above 1 would wrap when a backend turns it into 8 bits.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"

class FadeInOutCtr : public eng::ComponentOf<FadeInOutCtr> {
  public:
    bool bFadeIn = true;
    bool bFadeOut = false;
    bool bFadeOutEnd = false;
    float fFadeAlpha = 0.0f;

    void onEnable() override;
    void update() override;

    void SetFadeOut() {
        bFadeIn = false;
        bFadeOut = true;
    }
    bool GetFadeOutEnd() const { return bFadeOutEnd; }

    static constexpr float kStep = 0.03f;

  private:
    void ApplyAlpha();
    eng::Ref<eng::Image> img_;
};
