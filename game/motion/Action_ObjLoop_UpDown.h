// An endless linear bob: the object rises by fTop over half a cycle and sinks back over the other
// half, around the rest position it had at creation. Every enable restarts from rest, going up.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class Action_ObjLoop_UpDown : public eng::ComponentOf<Action_ObjLoop_UpDown> {
  public:
    float fTop = 30.0f;        // height of the bob, local units
    int64_t nCycleTime = 500;  // one full up-and-down cycle, ms

    eng::Vec3 vStartPos{};
    int64_t nTimeCtr = 0;
    bool bStart = false;
    bool bUp = true;
    int64_t nHarfTime = 0;

    void awake() override;
    void onEnable() override;
    void update() override;
};
