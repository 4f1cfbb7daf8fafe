// Small value types shared by the engine, the backends and the game: vectors, colours, rectangles.
#pragma once
#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Axis-aligned rectangle; for viewports x, y, w, h are fractions of the screen, y measured from the bottom.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr float kDegToRad = 0.017453292519943295f;

// Rotates (x, y) by `degrees` counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace eng
