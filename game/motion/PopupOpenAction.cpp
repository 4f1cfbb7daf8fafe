/*
 * Runs the bounce as a small state machine: enabling resets the clock and picks the phase sizes,
 * then each frame adds the elapsed time and asks G_Function for the linear size in between.
 */
#include "game/motion/PopupOpenAction.h"

#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

void PopupOpenAction::SetScale(float s) {
    gameObject().setLocalScale({s, s, 1.0f});
}

namespace {
// A size the bounce passes through: the popup rests at its target.
void PassScale(eng::Object& o, float s, float rest) {
    o.setMovingScale({s, s, 1.0f}, {rest, rest});
}
}  // namespace

void PopupOpenAction::onEnable() {
    nTimeCtr = 0;
    nStep = 0;
    if (bPageAction) {
        fScale_Start = 1.0f;
        fScale_FristEnd = 1.1f;
    } else {
        fScale_Start = 0.8f;
        fScale_FristEnd = fScaleRate;
    }
    PassScale(gameObject(), fScale_Target * fScale_Start, fScale_Target);
}

void PopupOpenAction::update() {
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    const G_Function* fn = G_Function::Instance();
    if (nStep == 0) {
        const int64_t t = nSpeed * kGrowMs;
        // With nSpeed 4 the phase lasts 200 ms; a popup with target 1 and rate 1.05 is at 0.925
        // after 100 ms.
        PassScale(gameObject(),
                  fn->ScaleObj(nTimeCtr, fScale_Target * fScale_Start, fScale_Target * fScale_FristEnd, t, 0),
                  fScale_Target);
        // ScaleObj has returned the exact end size by now, so settling starts from there without a
        // jump; time beyond t is dropped.
        if (nTimeCtr >= t) {
            nTimeCtr = 0;
            nStep = 1;
        }
    } else if (nStep == 1) {
        const int64_t t = nSpeed * kSettleMs;
        PassScale(gameObject(), fn->ScaleObj(nTimeCtr, fScale_Target * fScale_FristEnd, fScale_Target, t, 0),
                  fScale_Target);
        if (nTimeCtr >= t) {
            SetScale(fScale_Target);
            nTimeCtr = 0;
            nStep = 2;
        }
    }
}
