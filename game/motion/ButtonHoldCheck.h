// Recognises a held button: bDown turns true once the pointer has held the object for 0.5 s of
// engine time (the scaled frame delta) and stays true until the release. A hold cut short by the
// object being hidden or disabled ends there: its release would never arrive.
#pragma once

#include "engine/Component.h"

class ButtonHoldCheck : public eng::ComponentOf<ButtonHoldCheck> {
  public:
    bool bDown = false;
    bool bLocalDown = false;
    float fDownTime = 0.0f;

    void start() override;
    void update() override;
    void onDisable() override;
    bool receivesPointer() const override { return true; }
    void onPointerDown() override { bLocalDown = true; }
    void onPointerUp() override { Release(); }

    static constexpr float kHoldSeconds = 0.5f;

  private:
    void Release();
};
