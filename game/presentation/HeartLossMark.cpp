/*
 * Compares the heart points with a copy from the frame before and plays a rising, fading label for
 * a drop. The clock nTimeCtr doubles as the state: -1 at rest, 0 or more while showing. A new drop
 * sets it back to 0, so the mark restarts with the new number.
 */
#include "game/presentation/HeartLossMark.h"

#include <string>

#include "engine/Object.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"

void HeartLossMark::awake() {
    eng::Wiring::check(*this, "HeartLossMark", {ENG_WIRE(txLoss)});
    if (eng::TextLabel* label = txLoss.get()) {
        vRest = label->gameObject().localPosition();
        clrText = label->color();
        label->gameObject().setActive(false);
    }
}

void HeartLossMark::update() {
    const G_CommonData& cd = *G_CommonData::Instance();
    eng::TextLabel* label = txLoss.get();
    if (!label) return;
    // The copy starts empty, so the first points read are only remembered and not taken for a
    // loss.
    if (nLastHart.size() == cd.nHartPoint.size()) {
        for (size_t i = 0; i < cd.nHartPoint.size(); ++i) {
            const int64_t lost = static_cast<int64_t>(nLastHart[i]) - cd.nHartPoint[i];
            if (lost <= 0) continue;
            label->setText("-" + std::to_string(lost));
            label->gameObject().setActive(true);
            nTimeCtr = 0;
        }
    }
    nLastHart = cd.nHartPoint;
    if (nTimeCtr < 0) return;
    nTimeCtr += cd.nElipsedTime;
    eng::Object& o = label->gameObject();
    if (nTimeCtr >= nShowTime) {
        nTimeCtr = -1;
        o.setActive(false);
        o.setLocalPosition(vRest);
        return;
    }
    const float c = static_cast<float>(nTimeCtr) / static_cast<float>(nShowTime);
    o.setLocalPosition({vRest.x, vRest.y + fRise * c, vRest.z});
    // Full for the first half, then fading out.
    const float alpha = c < 0.5f ? 1.0f : 1.0f - (c - 0.5f) * 2.0f;
    // Scaled from the colour kept at awake, so fades do not add up; at 675 of 900 ms alpha is
    // half.
    label->setColor({clrText.r, clrText.g, clrText.b, clrText.a * alpha});
}
