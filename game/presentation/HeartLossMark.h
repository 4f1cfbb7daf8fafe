// Hearts lost show where they were lost: when a customer's heart points drop (a cancelled quest
// costs 15), a brief "-15" rises and fades by the customer. The label is this object's; it reads
// the heart points as they stand and changes none.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/TextLabel.h"

class HeartLossMark : public eng::ComponentOf<HeartLossMark> {
  public:
    eng::Ref<eng::TextLabel> txLoss;  // hidden at rest
    int64_t nShowTime = 900;          // ms
    float fRise = 70.0f;

    void awake() override;
    void update() override;

    bool Showing() const { return nTimeCtr >= 0; }

  private:
    std::vector<int32_t> nLastHart;
    int64_t nTimeCtr = -1;  // -1: not showing
    eng::Vec3 vRest{};
    eng::Color clrText{};
};
