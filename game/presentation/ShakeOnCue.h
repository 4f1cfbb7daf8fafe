// A short side-to-side shake of its object, started by whoever notices what it answers (a refused
// delivery, a fee that cannot be paid). It moves the object's local x around the place it had when
// the shake began, dying out over the shake's time, and puts it back exactly at the end. Game time
// (the frame's milliseconds), so a scripted run shakes alike every time.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class ShakeOnCue : public eng::ComponentOf<ShakeOnCue> {
  public:
    int64_t nShakeTime = 300;  // ms
    float fAmplitude = 14.0f;  // local units, at the start
    float fCycles = 3.0f;      // swings over the shake

    void Start();
    bool Shaking() const { return bShaking; }

    void update() override;
    void onDisable() override { Stop(); }  // a hidden object opens again at rest

  private:
    void Stop();
    bool bShaking = false;
    int64_t nTimeCtr = 0;
    eng::Vec3 vRest{};
};
