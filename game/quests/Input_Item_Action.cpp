/*
 * Moves one icon frame by frame through an optional scatter hop and then a flight or a rise, and
 * destroys its object at the end. Init reads the object's local position as the origin of the
 * motion, so the object has to be placed before that call; Init also decides which phase comes
 * first. From then on update adds the frame time to nTimeCtr and passes control by nStep, and the
 * hop leaves its last scale in fScale for the flight to start from.
 */
#include "game/quests/Input_Item_Action.h"

#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

namespace {

// A point DIFFUSION_MIN..DIFFUSION_MAX away from `from`, on a side drawn with equal chance.
float HopCoordinate(eng::Random& random, float from) {
    if (random.range(0, 2) == 1)
        return random.range(from + Input_Item_Action::DIFFUSION_MIN, from + Input_Item_Action::DIFFUSION_MAX);
    // From 10 this side runs from -60 down to -190, while the other runs from 80 up to 210.
    return random.range(from - Input_Item_Action::DIFFUSION_MIN, from - Input_Item_Action::DIFFUSION_MAX);
}

}  // namespace

void Input_Item_Action::onEnable() {
    nStep = 0;
    nTimeCtr = 0;
}

void Input_Item_Action::Init(eng::Vec3 _vTargetPos, bool _bMidlePos, float _fStartScale,
                             int32_t _nActionType) {
    bMidlePos = _bMidlePos;
    fStartScale = _fStartScale;
    vTargetPos = _vTargetPos;
    vStartPos = gameObject().localPosition();

    if (bMidlePos) {
        eng::Random& random = eng::Engine::current().random();
        const float x = HopCoordinate(random, vStartPos.x);
        const float y = HopCoordinate(random, vStartPos.y);
        vMidlePos = {x, y, 1.0f};
        nStep = 0;
        nTimeCtr = 0;
    } else {
        nStep = 1;
        nTimeCtr = 0;
        // The flight starts from vMidlePos and fScale, so without a hop both take the starting
        // values.
        vMidlePos = vStartPos;
        fScale = fStartScale;
    }

    nActionType = _nActionType;
    nActionTime = kFlightMs;
    if (nActionType == STYLE_RISE) {
        // The caller's target is replaced here; this has to follow the choice of vMidlePos above.
        vTargetPos = {vMidlePos.x, vMidlePos.y + kRise, vMidlePos.z};
        nActionTime = kRiseMs;
    }

    if (!Img) Img = getComponent<eng::Image>();
    if (eng::Image* img = Img.get()) img->setColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void Input_Item_Action::update() {
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    if (nStep == 0)
        Process_Hop();
    else
        Process_Flight();
}

void Input_Item_Action::Process_Hop() {
    const G_Function* fn = G_Function::Instance();
    eng::Object& o = gameObject();
    o.setLocalPosition(fn->MoveObj(nTimeCtr, vStartPos, vMidlePos, kHopMs, 2));
    fScale = fn->ScaleObj(nTimeCtr, fStartScale, kHopScale * fStartScale, kHopMs, 2);
    o.setMovingScale({fScale, fScale, 1.0f},
                     {fStartScale, fStartScale});  // drawn from its size before the hop
    if (nTimeCtr >= kHopMs) {
        nTimeCtr = 0;
        nStep = 1;
    }
}

void Input_Item_Action::Process_Flight() {
    const G_Function* fn = G_Function::Instance();
    eng::Object& o = gameObject();
    const bool rise = nActionType == STYLE_RISE;
    o.setLocalPosition(fn->MoveObj(nTimeCtr, vMidlePos, vTargetPos, nActionTime, 1));
    const float s = fn->ScaleObj(nTimeCtr, fScale, rise ? kRiseEndScale : kFlightEndScale, nActionTime, 1);
    o.setMovingScale({s, s, 1.0f}, {fStartScale, fStartScale});
    if (rise) {
        if (eng::Image* img = Img.get()) {
            float c = static_cast<float>(nTimeCtr) / static_cast<float>(nActionTime);
            if (c > 1.0f) c = 1.0f;
            // The cube holds the icon visible for long: halfway, c is 0.5 and alpha still 0.875.
            const float alpha = nTimeCtr >= nActionTime ? 0.0f : 1.0f - c * c * c;
            img->setColor({1.0f, 1.0f, 1.0f, alpha});
        }
    }
    if (nTimeCtr >= nActionTime) {
        nTimeCtr = 0;
        eng::Object::destroy(&o);
    }
}
