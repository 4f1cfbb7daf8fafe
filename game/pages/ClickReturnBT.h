// The exit key: two presses of the back key at most 1000 ms apart (wall clock), or the release of
// a press on this object, switch to the scene with build index 1. Leaving the game scene destroys
// the board, which saves the game.
#pragma once
#include "engine/Component.h"
#include "engine/DateTime.h"

class ClickReturnBT : public eng::ComponentOf<ClickReturnBT> {
  public:
    // The last back-key press; the earliest date at first, so the first press is never a double.
    eng::DateTime dExitClickTime = eng::DateTime::minValue();

    void update() override { CheckExit(); }
    void CheckExit();

    bool receivesPointer() const override { return true; }
    void onPointerUp() override;

    static constexpr double kDoublePressMs = 1000.0;
    static constexpr int kExitScene = 1;
};
