/*
 * Drives the tutorial hand from a summed frame time: Init stores the path and starts the run,
 * update places the hand and counts the passes. Until Init is called, bAction keeps update idle.
 */
#include "game/workshop/GuideCtr.h"

#include "engine/Object.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

void GuideCtr::awake() {
    ImgHand = gameObject().getComponentInChildren<eng::Image>(true);
    eng::Wiring::check(*this, "GuideCtr", {ENG_WIRE(ImgHand)});  // the hand's picture, below this object
    if (eng::Image* hand = ImgHand.get()) hand->setEnabled(false);
    bAction = false;
}

void GuideCtr::Init(eng::Vec3 _vStart, eng::Vec3 _vEnd, int64_t _nSpeedTime) {
    nSpeedTime = _nSpeedTime;
    nTimeCtr = 0;
    vStart = _vStart;
    vEnd = _vEnd;
    gameObject().setLocalPosition(vStart);
    if (eng::Image* hand = ImgHand.get()) hand->setEnabled(true);
    bAction = true;
    nLoop = 0;
}

void GuideCtr::update() {
    if (!bAction) return;
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    gameObject().setLocalPosition(
        G_Function::Instance()->MoveObj(nTimeCtr, vStart, vEnd, nSpeedTime, kEaseOption));
    // With nSpeedTime 1000 a pass ends once the timer reaches 1200. The timer then restarts at 0,
    // so any overshoot is dropped.
    if (nTimeCtr < nSpeedTime + kRestMs) return;
    ++nLoop;
    if (nLoop >= kPasses) {
        gameObject().setActive(false);
        return;
    }
    nTimeCtr = 0;
}
