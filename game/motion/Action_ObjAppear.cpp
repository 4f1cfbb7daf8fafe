/*
 * Runs the entrance as two timed phases over one set of start and end fields. SetUp loads them for
 * the rise, RunPhase passes them to ScaleObj each frame, and when the rise ends it reloads them
 * for the settle. The settle heads for vStdPos, so onEnable must have stored that before the rise
 * is over.
 */
#include "game/motion/Action_ObjAppear.h"

#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

// The half millisecond of an odd total is lost: 501 gives 250 per phase.
int64_t Action_ObjAppear::PhaseTime(int64_t playTime) {
    return static_cast<int64_t>(static_cast<double>(playTime) * 0.5);
}

void Action_ObjAppear::awake() {
    const eng::Vec2 size = gameObject().size();
    fWidth = size.x;
    fHeight = size.y;
    nStep = 0;
    SetUp();
}

void Action_ObjAppear::SetUp() {
    const eng::Vec3 p = gameObject().localPosition();
    fScale_SX = 1.8f;
    fScale_EX = 0.5f;
    fScale_SY = 0.3f;
    fScale_EY = 1.5f;
    fPos_SX = fPos_EX = p.x;
    fPos_SY = p.y;
    // With a height of 100 the peak lies 150 above the start.
    fPos_EY = p.y + kRiseHeights * fHeight;
    gameObject().setMovingScale({fScale_SX, fScale_SY, 1.0f}, {1.0f, 1.0f});  // it settles at 1
    nTimeCtr = 0;
    nStep = 1;
}

void Action_ObjAppear::onEnable() {
    if (bRestTaken) return;
    vStdPos = gameObject().localPosition();
    bRestTaken = true;
}

void Action_ObjAppear::update() {
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    if (nType == 0 && (nStep == 1 || nStep == 2)) RunPhase();
}

void Action_ObjAppear::RunPhase() {
    const G_Function* fn = G_Function::Instance();
    const int64_t h = PhaseTime(nPlayTime);
    eng::Object& o = gameObject();
    const float sx = fn->ScaleObj(nTimeCtr, fScale_SX, fScale_EX, h, 0);
    const float sy = fn->ScaleObj(nTimeCtr, fScale_SY, fScale_EY, h, 0);
    o.setMovingScale({sx, sy, 1.0f}, {1.0f, 1.0f});
    const float x = fn->ScaleObj(nTimeCtr, fPos_SX, fPos_EX, h, 0);
    const float y = fn->ScaleObj(nTimeCtr, fPos_SY, fPos_EY, h, 0);
    o.setLocalPosition({x, y, 0.0f});
    if (nTimeCtr < h) return;

    // A phase rarely ends on a frame: in 16 ms steps, 250 ms is passed at 256, so the exact end
    // values are written here.
    o.setMovingScale({fScale_EX, fScale_EY, 1.0f}, {1.0f, 1.0f});
    o.setLocalPosition({fPos_EX, fPos_EY, 0.0f});
    if (nStep == 1) {
        // The settle starts where the rise ended and heads for rest.
        fScale_SX = 0.5f;
        fScale_EX = 1.0f;
        fScale_SY = 1.5f;
        fScale_EY = 1.0f;
        // Each start must take the old end before the next line overwrites it.
        fPos_SX = fPos_EX;
        fPos_EX = vStdPos.x;
        fPos_SY = fPos_EY;
        fPos_EY = vStdPos.y;
        nTimeCtr = 0;
        nStep = 2;
        return;
    }
    o.setLocalScale({fScale_EX, fScale_EY, 1.0f});
    nTimeCtr = 0;
    o.destroyComponent(this);
}
