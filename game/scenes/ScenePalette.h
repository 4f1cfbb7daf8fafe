// The colours the scene builders share, each stated once: the inks of the labels and the fallbacks
// drawn where a picture is missing (art not there yet). A colour used by one builder only stays
// next to the part that uses it.
#pragma once
#include "engine/Math.h"
#include "game/scenes/SceneKit.h"

namespace ScenePalette {

// Inks.
inline const eng::Color kCream = SceneKit::Rgb(0xfff4dc);  // light captions and names
inline const eng::Color kGold = SceneKit::Rgb(0xffd45a);   // coins and the numbers that count them
inline const eng::Color kInk = SceneKit::Rgb(0x4a2a14);    // dark brown text on paper and cards
// The dark edge drawn around light names and numbers (an outline effect, not a text colour).
inline const eng::Color kOutlineInk = SceneKit::Rgb(0x2a1400, 0.9f);
inline const eng::Color kViolet = SceneKit::Rgb(0x3b1752);  // outlines of titles and level numbers

// Backings.
inline const eng::Color kParchment = SceneKit::Rgb(0xf4e4c1);   // pages and popup panels
inline const eng::Color kCard = SceneKit::Rgb(0xe8d3a8);        // the book's and the offers' cards
inline const eng::Color kPill = SceneKit::Rgb(0x2a1c3c);        // the dark pills behind numbers
inline const eng::Color kDim = SceneKit::Rgb(0x000000, 0.55f);  // over the game behind a popup

// Buttons: the face, and the shadow of its caption.
inline const eng::Color kRed = SceneKit::Rgb(0xc0392b);  // close, cancel, confirm, a new game
inline const eng::Color kRedEdge = SceneKit::Rgb(0x7a1a12);
inline const eng::Color kGreen = SceneKit::Rgb(0x4caf50);  // brew, claim, sound
inline const eng::Color kGreenEdge = SceneKit::Rgb(0x1e5a22);

}  // namespace ScenePalette
