// Turns the engine's draw list into flat numbers for the browser page, which draws them on a 2D
// canvas. Everything that needs the camera (world to pixels, fill amount, mirroring, rotation about
// the pivot) is worked out here, the way the desktop renderer places things, so the page only
// copies pictures and sets text: the two backends agree by construction and this part is tested
// natively.
//
// Strings (label texts, font paths, art files) cross to the page once each: a string gets an id
// the first time it is seen, is listed in newStrings() for that frame, and is referred to by id
// afterwards. When the table grows past a bound (labels that count down make new texts every
// second) it is started afresh, and the frame says so, so the page drops its copy too.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>
#include "engine/ScreenView.h"

#include "engine/DrawList.h"
#include "engine/DrawListDamage.h"

namespace webbackend {

class DrawListEncoder {
  public:
    // Layout of one encoded command: kStride floats, fields by index.
    static constexpr int kStride = 37;
    enum Kind : int { kSprite = 0, kText = 1, kSolid = 2 };
    enum Field : int {
        kKind = 0,
        kColorR,
        kColorG,
        kColorB,
        kColorA,  // 1..4, 0..1
        // Sprite: the shown part's pixel rectangle before rotation, the pivot it turns about,
        // the turn (degrees clockwise on screen), mirroring, the raster size, the uv part.
        kX,
        kY,
        kW,
        kH,  // 5..8 (text: the label's box)
        kPivotX,
        kPivotY,
        kAngle,  // 9..11
        kFlipX,
        kFlipY,  // 12, 13
        kRasterW,
        kRasterH,  // 14, 15
        kU0,
        kU1,
        kV0,
        kV1,       // 16..19 (v from the bottom)
        kString,   // 20: sprite art file, or label text
        kOutline,  // 21: 0 none, 1 drawn
        kOutlineR,
        kOutlineG,
        kOutlineB,
        kOutlineA,  // 22..25
        kOutlineDX,
        kOutlineDY,  // 26, 27 (pixels; sprite: dx only, the ring's radius)
        // Text only.
        kFont,    // 28: font path's string id
        kFontPx,  // 29: em size in pixels
        kWrap,    // 30: wrap width in pixels, 0 none
        kAlign,   // 31: hAlign + 3 * vAlign
        // At rest (the engine's rest scale, or the shown one where it reports none), worked out as
        // the shown values are: the page makes each picture once at its rest size and draws that
        // copy scaled while it moves, as the desktop does.
        kRestW,
        kRestH,  // 32, 33 sprite: the raster size at rest
        kRestFontPx,
        kRestWrap,  // 34, 35 text: em size and wrap width at rest
        // Which of the damage's rectangles it reaches into (bit k for rectangle k): the page draws
        // it inside those only.
        kReach,  // 36
    };
    // Text: the horizontal stretch of its letters (x scale over y scale) in the sprite's kFlipX.
    static constexpr int kStretchX = kFlipX;
    // Solid: the four corners' pixels in kX.. as x0,y0,x1,y1,x2,y2,x3,y3 (indices 5..12).

    // Header: clear colour, the viewport's pixel rectangle (outside it the page paints black), flags,
    // and the damage: how many rectangles the page draws inside (0: nothing changed, nothing to
    // draw) and whether they are the whole canvas.
    static constexpr int kHeaderSize = 12;
    enum HeaderField : int {
        kClearR = 0,
        kClearG,
        kClearB,
        kViewX,
        kViewY,
        kViewW,
        kViewH,
        kCommands,
        kResetStrings,
        kPixelsPerUnit,
        kDamageRects,
        kDamageWhole,
    };

    static constexpr size_t kMaxStrings = 4096;

    // Encodes `list` for an output of width × height pixels; the results stay valid until the next
    // call. With `damage` (worked out for this list and size) only the commands that reach into it
    // are encoded, and its rectangles go with them; without, the whole canvas is drawn.
    void encode(const eng::DrawList& list, int width, int height,
                const eng::DrawListDamage* damage = nullptr);

    const std::vector<float>& header() const { return header_; }
    const std::vector<float>& commands() const { return commands_; }
    // The damage's rectangles in canvas pixels, x, y, w, h each (kDamageRects of them).
    const std::vector<float>& damageRects() const { return rects_; }
    int commandCount() const { return static_cast<int>(commands_.size() / kStride); }
    // Strings first seen this frame, with their ids (after a reset: every string in use).
    const std::vector<std::pair<int, const std::string*>>& newStrings() const { return newStrings_; }
    bool stringsReset() const { return reset_; }
    size_t knownStrings() const { return ids_.size(); }

  private:
    using View = eng::ScreenView;
    int stringId(const std::string& s);
    bool sprite(const eng::DrawCommand& cmd, float* out) const;
    bool text(const eng::DrawCommand& cmd, float* out) const;
    bool solid(const eng::DrawCommand& cmd, float* out) const;

    View view_;
    int outputWidth_ = 0, outputHeight_ = 0;
    std::vector<float> header_;
    std::vector<float> commands_;
    std::vector<float> rects_;
    std::unordered_map<std::string, int> ids_;
    std::vector<std::pair<int, const std::string*>> newStrings_;
    bool reset_ = false;
};

}  // namespace webbackend
