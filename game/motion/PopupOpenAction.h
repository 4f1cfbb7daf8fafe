// A short two-phase bounce of the uniform scale each time the object is enabled: a popup grows
// from 0.8 to fScaleRate of its rest scale in nSpeed × 50 ms and settles in nSpeed × 30 ms; a page
// (bPageAction) swells from full size to 1.1 and back, ignoring fScaleRate.
#pragma once
#include <cstdint>

#include "engine/Component.h"

class PopupOpenAction : public eng::ComponentOf<PopupOpenAction> {
  public:
    bool bPageAction = false;
    float fScale_Target = 1.0f;  // the scale at rest
    float fScaleRate = 1.05f;    // a popup's overshoot
    int64_t nSpeed = 1;          // multiplies both phase durations

    int32_t nStep = 0;  // 0 grow, 1 settle, 2 done
    int64_t nTimeCtr = 0;
    float fScale_Start = 0.0f;
    float fScale_FristEnd = 0.0f;

    void onEnable() override;
    void update() override;

    bool GetActionEnd() const { return nStep == 2; }

    static constexpr int64_t kGrowMs = 50;
    static constexpr int64_t kSettleMs = 30;

  private:
    void SetScale(float s);
};
