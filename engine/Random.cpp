/*
 * Expands one seed into four state words and advances them once per raw draw; both range overloads
 * consume those draws, so call order affects later results.
 */
#include "engine/Random.h"

namespace eng {

namespace {
// k must stay within 1 to 31, since 0 would shift by 32, which is undefined.
uint32_t rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t splitmix32(uint32_t& z) {
    z += 0x9e3779b9u;
    uint32_t r = z;
    r = (r ^ (r >> 16)) * 0x85ebca6bu;
    r = (r ^ (r >> 13)) * 0xc2b2ae35u;
    return r ^ (r >> 16);
}
}  // namespace

void Random::setSeed(uint32_t seed) {
    uint32_t z = seed;
    for (auto& s : s_) s = splitmix32(z);
    // An all-zero state would stay zero forever, as the step only xors, shifts and rotates it.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::nextU32() {
    const uint32_t result = rotl(s_[1] * 5u, 7) * 9u;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Unbiased: reject the top partial bucket.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // A span of 6 gives limit 4294967292, so the four highest raw values are redrawn.
    do {
        r = nextU32();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    const double u = static_cast<double>(nextU32()) / 4294967295.0;  // [0, 1] inclusive
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

}  // namespace eng
