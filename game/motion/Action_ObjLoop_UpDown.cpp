/*
 * Each update adds the shared frame time to nTimeCtr, turns it into an offset from vStartPos and
 * flips bUp at the half cycle.
 */
#include "game/motion/Action_ObjLoop_UpDown.h"

#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

void Action_ObjLoop_UpDown::awake() {
    vStartPos = gameObject().localPosition();
}

void Action_ObjLoop_UpDown::onEnable() {
    bStart = true;
    // An object disabled in mid-bob would otherwise show its old height until the next update.
    gameObject().setLocalPosition(vStartPos);
    nTimeCtr = 0;
    bUp = true;
    // The half is truncated to whole milliseconds: a cycle of 501 gives 250.
    nHarfTime = static_cast<int64_t>(static_cast<double>(nCycleTime) * 0.5);
}

void Action_ObjLoop_UpDown::update() {
    if (!bStart) return;
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    const G_Function* fn = G_Function::Instance();
    const float offset = bUp ? fn->ScaleObj(nTimeCtr, 0.0f, fTop, nHarfTime, 0)
                             : fn->ScaleObj(nTimeCtr, fTop, 0.0f, nHarfTime, 0);
    gameObject().setLocalPosition({vStartPos.x, vStartPos.y + offset, 0.0f});
    if (nTimeCtr >= nHarfTime) {
        nTimeCtr = 0;  // time beyond the half cycle is dropped
        bUp = !bUp;
    }
}
