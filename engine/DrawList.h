// What the engine hands a backend to draw each frame: a flat list of plain commands in painter's
// order (back to front). Nothing here refers to SDL, so any backend (window, software screenshot,
// browser canvas) can draw it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct Sprite;
class Object;

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct DrawCommand {
    // User-provided so that emplace_back() runs only the member initialisers below instead of
    // zero-filling the whole command first (the engine builds hundreds per frame).
    DrawCommand() noexcept {}
    enum class Kind : uint8_t { Sprite, Text, Solid };
    Kind kind = Kind::Sprite;
    // Placement: the world position of the pivot, the signed world scale, rotation in degrees.
    Vec2 position{};
    Vec2 scale{1.0f, 1.0f};
    // The world scale it settles at once the animations scaling it end (equal to `scale` when
    // nothing scales it); zero in a component: not known, take `scale`.
    Vec2 restScale{0.0f, 0.0f};
    float rotation = 0.0f;
    Vec2 size{};  // local size before scale
    Vec2 pivot{0.5f, 0.5f};
    Color color{};
    // Sprite: which part of the sprite to show, as fractions (fill amount shortens uv.w or uv.h).
    const Sprite* sprite = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    // Text: the label's text (UTF-8, "\r\n" or "\n" break lines), font resource path and size.
    const std::string* text = nullptr;
    const std::string* font = nullptr;
    float fontSize = 0.0f;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;  // horizontal overflow off: wrap at the rectangle's width
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 outlineDistance{1.0f, -1.0f};
    // Material-driven outline of an image (the "_Outline*" properties).
    bool spriteOutline = false;
    Color spriteOutlineColor{};
    float spriteOutlineSize = 0.0f;
    // The scene object that drew it (null for the advert overlay): lets checks name what they see.
    const Object* object = nullptr;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};  // the main camera's viewport, fractions of the screen
    Vec2 cameraCenter{};                    // world point at the viewport's centre
    float cameraHalfHeight = 1085.0f;       // world units from the centre to the top of the viewport
    uint64_t scene = 0;                     // counts the scenes loaded: a new one is a new screen
    void clear() { commands.clear(); }
};

}  // namespace eng
