// The one shared, seedable random generator (xoshiro128**): integer draws are [min, max), real draws
// are [min, max]. Seeded from the command line in headless runs so they repeat.
#pragma once
#include <cstdint>

namespace eng {

class Random {
  public:
    explicit Random(uint32_t seed = 1) { setSeed(seed); }
    void setSeed(uint32_t seed);
    int range(int minInclusive, int maxExclusive);  // returns min when max <= min
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }
    uint32_t nextU32();

  private:
    uint32_t s_[4]{};
};

}  // namespace eng
