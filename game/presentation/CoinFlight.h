// A few coins flying from the reward popup to the coin counter as the gold reward is claimed: one
// after another, each on a slight arc, shrinking as it goes, hidden on arrival. The coins are the
// object's children (pictures the builder made, hidden at rest); their flight is fixed, drawn from
// no random numbers, so it changes nothing a rule draws.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class CoinFlight : public eng::ComponentOf<CoinFlight> {
  public:
    eng::Vec3 vFrom{};  // local points of the object
    eng::Vec3 vTo{};
    int64_t nFlightTime = 520;  // ms, each coin
    int64_t nGapTime = 70;      // ms between two coins' starts
    float fArc = 140.0f;        // the arc's height at its middle
    float fStartScale = 0.8f;   // of the coins at rest
    float fEndScale = 0.6f;

    void Start();
    bool Flying() const { return bFlying; }

    void update() override;

  private:
    void Place(size_t _nIndex, int64_t _nTime);
    bool bFlying = false;
    int64_t nTimeCtr = 0;
};
