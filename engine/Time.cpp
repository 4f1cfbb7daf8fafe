#include "engine/Time.h"

namespace eng {

void Time::advance(double realtime, float unscaledDelta) {
    realtime_ = realtime;
    unscaledDelta_ = unscaledDelta;
    // The smoothed delta is an exponential average of the unscaled delta; a steady frame rate gives
    // exactly that rate's delta, so headless runs see smoothDeltaTime == deltaTime.
    if (first_) {
        rawSmooth_ = unscaledDelta;
        first_ = false;
    } else {
        rawSmooth_ += (unscaledDelta - rawSmooth_) * 0.2f;
    }
    deltaTime_ = unscaledDelta * timeScale_;
    smoothDeltaTime_ = rawSmooth_ * timeScale_;
    ++frameCount_;
}

}  // namespace eng
