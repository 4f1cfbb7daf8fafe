/*
 * Moves the object's children along one shared path, each with its own delayed clock. Start
 * rewinds the clock, and update places every child until the last has landed.
 */
#include "game/presentation/CoinFlight.h"

#include <cmath>

#include "engine/Object.h"
#include "game/core/G_CommonData.h"

void CoinFlight::Start() {
    bFlying = true;
    nTimeCtr = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) Place(i, 0);
}

void CoinFlight::Place(size_t _nIndex, int64_t _nTime) {
    eng::Object* coin = gameObject().child(_nIndex);
    // Each coin's own time: with a 70 ms gap, coin 2 at 200 ms is 60 ms into its flight, and a
    // negative time keeps it hidden.
    const int64_t t = _nTime - static_cast<int64_t>(_nIndex) * nGapTime;
    const bool inFlight = t >= 0 && t < nFlightTime;
    coin->setActive(inFlight);
    if (!inFlight) return;
    // Cubic ease-in, as the quest's coins fly to the same counter.
    const float c = static_cast<float>(t) / static_cast<float>(nFlightTime);
    const float e = c * c * c;
    const float lift = fArc * std::sin(c * 3.14159265f);
    coin->setLocalPosition({vFrom.x + (vTo.x - vFrom.x) * e, vFrom.y + (vTo.y - vFrom.y) * e + lift, 0.0f});
    const float s = fStartScale + (fEndScale - fStartScale) * c;
    coin->setMovingScale({s, s, 1.0f}, {1.0f, 1.0f});  // drawn from its raster at full size
}

void CoinFlight::update() {
    if (!bFlying) return;
    nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    const size_t count = gameObject().childCount();
    for (size_t i = 0; i < count; ++i) Place(i, nTimeCtr);
    // With three coins this ends at 730 ms, after the last lands at 660, so all are hidden by
    // then.
    if (nTimeCtr >= nFlightTime + static_cast<int64_t>(count) * nGapTime) bFlying = false;
}
