// The spawner of a reward burst (template "Pref/InputItemCtr"): releases up to 10 icons, one at
// least every 100 ms of frame time, the first in the same frame as SetInput. Each icon is a child
// "Item<n>" with an image and an Input_Item_Action. Once all are released and every icon has
// removed itself, the spawner destroys its own object: its owner detects the end of the burst by
// that object's disappearance. The spawner's object carries no image of its own, or it would never
// find itself empty.
//
// Positions are local to the spawner's object; the template sits at its parent's origin, so under
// a parent at the world origin they are world positions.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class Input_ItemCtr : public eng::ComponentOf<Input_ItemCtr> {
  public:
    static constexpr int64_t kReleaseMs = 100;
    static constexpr int32_t kMaxIcons = 10;
    static constexpr double kCountLift = 0.0001;  // lifts a count just below a whole number to it
    static constexpr int32_t TYPE_COIN = 0;
    static constexpr int32_t TYPE_HEART = 1;
    static constexpr const char* kCoinSprite = "Images/coin/coin";
    static constexpr const char* kHeartSprite = "Images/book/heart";
    static constexpr eng::Vec3 kCoinTarget{-200.0f, 755.0f, 0.0f};  // the coin icon of the top bar
    static constexpr const char* kTemplate = "Pref/InputItemCtr";

    int32_t nStep = 0;  // 0 releasing, 1 all released
    int64_t nTimeCtr = 0;
    double dCount = 0.0;
    int32_t nInputCount = 0;
    int32_t nMoveActionIndex = 0;
    eng::Vec3 vStartPos{};
    float fStartScale = 1.0f;
    int32_t nType = TYPE_COIN;
    int32_t nActionType = 0;

    void update() override;

    // _nSub has no effect; callers pass 0.
    void SetInput(int32_t _nType, int32_t _nSub, double _dCount, eng::Vec3 _vStart, float _fScale,
                  int32_t _nActionType);

    // nInputCount for a requested count: its truncation after the 0.0001 lift, at most 10. Below 1
    // it is 0 or less, and the spawner still releases one icon (which then hops).
    static int32_t IconCount(double _dCount);

  private:
    void Process_Step();
    void ReleaseIcon();
};
