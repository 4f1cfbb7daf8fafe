/*
 * Turns sRGB channels into linear light, weighs them into a luminance and compares two of these.
 */
#include "game/presentation/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {
double Linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double Contrast::Luminance(const eng::Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast::Ratio(const eng::Color& a, const eng::Color& b) {
    // Lighter over darker, so the order of the arguments does not matter; white on black gives
    // 1.05 / 0.05 = 21.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
