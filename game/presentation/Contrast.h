// How far apart two colours read: the relative luminance of a colour and the contrast ratio of two
// (1:1 for the same colour, 21:1 for black on white), by the usual sRGB formulas. A text of normal
// size reads well from 4.5:1 up. Alpha is not taken into account: the colours are the drawn ones.
#pragma once
#include "engine/Math.h"

struct Contrast {
    static double Luminance(const eng::Color& c);
    static double Ratio(const eng::Color& a, const eng::Color& b);

    static constexpr double kReadable = 4.5;
};
