// A pulse between two sizes by a fixed step per frame: grows from fConvertMinSize to
// fConvertMaxSize, shrinks back, and so on; every enable restarts at the smallest size, growing.
#pragma once

#include "engine/Component.h"

class ImgScaleConverter : public eng::ComponentOf<ImgScaleConverter> {
  public:
    float fSpeed = 0.0f;  // scale change per frame
    float fConvertMaxSize = 0.0f;
    float fConvertMinSize = 0.0f;

    float fScale = 0.0f;
    bool bState = true;  // growing

    void onEnable() override;
    void update() override;
};
