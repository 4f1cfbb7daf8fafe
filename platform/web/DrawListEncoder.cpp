/*
 * Flattens a draw list into three float arrays: header, commands and damage rectangles. encode()
 * sets the view and output size first, since sprite(), text() and solid() read them, then lets one
 * of those fill a zeroed record and drops it again if nothing would show. Strings get ids only for
 * records that stay. The id table outlives the frame, while the arrays and the list of new strings
 * are rebuilt on each call.
 */
#include "platform/web/DrawListEncoder.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace webbackend {

namespace {

// Keeps the cap from shrinking with a small canvas: under 256 pixels on the longer side, pictures
// may still be rasterised up to 512.
constexpr int kMinRasterCap = 512;

int roundPixels(float v) {
    return static_cast<int>(std::lround(v));
}

// The scale a command rests at: the engine's, or where it reports none, the shown one.
eng::Vec2 restScaleOf(const eng::DrawCommand& cmd) {
    // A rest scale with either axis at zero is dropped whole, so the two axes never come from
    // different sources.
    return cmd.restScale.x != 0.0f && cmd.restScale.y != 0.0f ? cmd.restScale : cmd.scale;
}

// A picture far larger than the output is rasterised at a bounded size and scaled up.
void capRaster(int& w, int& h, int outputW, int outputH) {
    // For a 1000 by 600 output the cap is 2000, so a 4000 by 1000 picture becomes 2000 by 500. The
    // floor of 1 below keeps a very thin picture from losing a side.
    const int cap = std::max(kMinRasterCap, 2 * std::max(outputW, outputH));
    if (w <= cap && h <= cap) return;
    const double k = static_cast<double>(cap) / std::max(w, h);
    w = std::max(1, static_cast<int>(w * k));
    h = std::max(1, static_cast<int>(h * k));
}

void putColor(float* out, int at, eng::Color c) {
    out[at] = std::clamp(c.r, 0.0f, 1.0f);
    out[at + 1] = std::clamp(c.g, 0.0f, 1.0f);
    out[at + 2] = std::clamp(c.b, 0.0f, 1.0f);
    out[at + 3] = std::clamp(c.a, 0.0f, 1.0f);
}

}  // namespace

// Ids count up from 0 in order of first sight, because the table's size before the insertion is
// the next free id. Removing single entries would let two strings share an id.
int DrawListEncoder::stringId(const std::string& s) {
    auto it = ids_.find(s);
    if (it == ids_.end()) {
        it = ids_.emplace(s, static_cast<int>(ids_.size())).first;
        newStrings_.emplace_back(it->second, &it->first);  // node keys keep their address
    }
    return it->second;
}

void DrawListEncoder::encode(const eng::DrawList& list, int width, int height,
                             const eng::DrawListDamage* damage) {
    // These entries point at keys of ids_, so they go before the table may be emptied.
    newStrings_.clear();
    reset_ = false;
    // Checked only between frames: one frame may push the table past the bound, but the ids
    // already written into its commands stay valid. After a reset, numbering starts again at 0.
    if (ids_.size() > kMaxStrings) {
        ids_.clear();
        reset_ = true;
    }
    outputWidth_ = width;
    outputHeight_ = height;
    view_ = eng::ScreenView::of(list, width, height);

    commands_.clear();
    rects_.clear();
    const bool whole = !damage || damage->whole();
    if (whole) {
        // This single rectangle is number 0, which is what the reach of 1 given to the commands
        // below refers to.
        rects_.insert(rects_.end(), {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)});
    } else {
        for (const eng::PixelRect& r : damage->rects())
            rects_.insert(rects_.end(), {static_cast<float>(r.x), static_cast<float>(r.y),
                                         static_cast<float>(r.w), static_cast<float>(r.h)});
    }
    const bool drawable = view_.ppu > 0 && view_.width >= 1.0f && view_.height >= 1.0f;
    if (drawable && !rects_.empty()) {
        commands_.reserve(list.commands.size() * kStride);
        for (size_t i = 0; i < list.commands.size(); ++i) {
            // A command that does not reach into the damage puts no pixel where the page draws.
            const uint32_t reach = whole ? 1u : damage->reach(i);
            if (reach == 0) continue;
            const eng::DrawCommand& cmd = list.commands[i];
            const size_t at = commands_.size();
            // Zeroes matter: fields a kind leaves alone, such as the outline, read as 0. The
            // pointer taken next stays good because the reserve above has room for all commands.
            commands_.resize(at + kStride, 0.0f);
            float* out = commands_.data() + at;
            bool kept = false;
            switch (cmd.kind) {
                case eng::DrawCommand::Kind::Sprite:
                    kept = sprite(cmd, out);
                    if (kept) out[kString] = static_cast<float>(stringId(cmd.sprite->file));
                    break;
                case eng::DrawCommand::Kind::Text:
                    kept = text(cmd, out);
                    if (kept) {
                        out[kString] = static_cast<float>(stringId(*cmd.text));
                        out[kFont] = static_cast<float>(stringId(*cmd.font));
                    }
                    break;
                case eng::DrawCommand::Kind::Solid:
                    kept = solid(cmd, out);
                    break;
            }
            if (!kept)
                commands_.resize(at);
            else
                commands_[at + kReach] = static_cast<float>(reach);
        }
    }
    header_.assign(kHeaderSize, 0.0f);
    header_[kClearR] = std::clamp(list.clearColor.r, 0.0f, 1.0f);
    header_[kClearG] = std::clamp(list.clearColor.g, 0.0f, 1.0f);
    header_[kClearB] = std::clamp(list.clearColor.b, 0.0f, 1.0f);
    header_[kViewX] = static_cast<float>(roundPixels(view_.left));
    header_[kViewY] = static_cast<float>(roundPixels(view_.top));
    header_[kViewW] = drawable ? static_cast<float>(roundPixels(view_.width)) : 0.0f;
    header_[kViewH] = drawable ? static_cast<float>(roundPixels(view_.height)) : 0.0f;
    header_[kCommands] = static_cast<float>(commandCount());
    header_[kResetStrings] = reset_ ? 1.0f : 0.0f;
    header_[kPixelsPerUnit] = view_.ppu;
    header_[kDamageRects] = static_cast<float>(rects_.size() / 4);
    header_[kDamageWhole] = whole ? 1.0f : 0.0f;
}

// Returns false, before writing to `out`, for no art, no opacity, a zero scale, a size that rounds
// to no pixels or an empty uv part.
bool DrawListEncoder::sprite(const eng::DrawCommand& cmd, float* out) const {
    if (!cmd.sprite || cmd.sprite->file.empty() || cmd.color.a <= 0.0f) return false;
    const float sx = cmd.scale.x, sy = cmd.scale.y;
    if (sx == 0.0f || sy == 0.0f) return false;
    int rw = roundPixels(std::fabs(cmd.size.x * sx) * view_.ppu);
    int rh = roundPixels(std::fabs(cmd.size.y * sy) * view_.ppu);
    if (rw <= 0 || rh <= 0) return false;
    capRaster(rw, rh, outputWidth_, outputHeight_);
    // Computed as the shown size is, so a picture at rest is its copy one to one.
    const eng::Vec2 rest = restScaleOf(cmd);
    int restW = std::max(1, roundPixels(std::fabs(cmd.size.x * rest.x) * view_.ppu));
    int restH = std::max(1, roundPixels(std::fabs(cmd.size.y * rest.y) * view_.ppu));
    capRaster(restW, restH, outputWidth_, outputHeight_);
    const float u0 = std::clamp(cmd.uv.x, 0.0f, 1.0f), u1 = std::clamp(cmd.uv.x + cmd.uv.w, 0.0f, 1.0f);
    const float v0 = std::clamp(cmd.uv.y, 0.0f, 1.0f), v1 = std::clamp(cmd.uv.y + cmd.uv.h, 0.0f, 1.0f);
    if (u1 <= u0 || v1 <= v0) return false;
    // The shown part in local space (pivot at 0), scaled (a negative scale mirrors it about the
    // pivot), as offsets from the pivot before rotation.
    const float x0 = -cmd.pivot.x * cmd.size.x, y0 = -cmd.pivot.y * cmd.size.y;
    // With size 100, pivot 0.5 and u from 0 to 0.5, ax is -50 and bx is 0. At a scale of -1 ax
    // becomes 50, so the min and max below are needed to find the edges.
    const float ax = (x0 + u0 * cmd.size.x) * sx, bx = (x0 + u1 * cmd.size.x) * sx;
    const float ay = (y0 + v0 * cmd.size.y) * sy, by = (y0 + v1 * cmd.size.y) * sy;
    const float pivotX = view_.px(cmd.position.x), pivotY = view_.py(cmd.position.y);
    out[kKind] = kSprite;
    putColor(out, kColorR, cmd.color);
    out[kX] = pivotX + std::min(ax, bx) * view_.ppu;
    out[kY] = pivotY - std::max(ay, by) * view_.ppu;
    out[kW] = std::fabs(bx - ax) * view_.ppu;
    out[kH] = std::fabs(by - ay) * view_.ppu;
    out[kPivotX] = pivotX;
    out[kPivotY] = pivotY;
    out[kAngle] = -cmd.rotation;  // world turns counter-clockwise with y up
    out[kFlipX] = sx < 0 ? 1.0f : 0.0f;
    out[kFlipY] = sy < 0 ? 1.0f : 0.0f;
    out[kRasterW] = static_cast<float>(rw);
    out[kRasterH] = static_cast<float>(rh);
    out[kRestW] = static_cast<float>(restW);
    out[kRestH] = static_cast<float>(restH);
    out[kU0] = u0;
    out[kU1] = u1;
    out[kV0] = v0;
    out[kV1] = v1;
    if (cmd.spriteOutline && cmd.spriteOutlineColor.a > 0.0f) {
        out[kOutline] = 1.0f;
        putColor(out, kOutlineR, cmd.spriteOutlineColor);
        out[kOutlineDX] = std::max(1.0f, cmd.spriteOutlineSize * view_.ppu);
    }
    return true;
}

// The vertical scale sets the font size and the horizontal one only stretches the letters. Signs
// are dropped, so a negative scale does not mirror a label.
bool DrawListEncoder::text(const eng::DrawCommand& cmd, float* out) const {
    if (!cmd.text || cmd.text->empty() || !cmd.font || cmd.color.a <= 0.0f) return false;
    const float sx = std::fabs(cmd.scale.x), sy = std::fabs(cmd.scale.y);
    if (sx == 0.0f || sy == 0.0f) return false;
    const int px = roundPixels(cmd.fontSize * view_.ppu * sy);
    if (px <= 0) return false;
    const float boxW = cmd.size.x * sx * view_.ppu, boxH = cmd.size.y * sy * view_.ppu;
    const float pivotX = view_.px(cmd.position.x), pivotY = view_.py(cmd.position.y);
    out[kKind] = kText;
    putColor(out, kColorR, cmd.color);
    out[kX] = pivotX - cmd.pivot.x * boxW;
    // pivot.y counts from the bottom: 0 puts the box's top a full height above the pivot, 1 puts
    // it level with the pivot.
    out[kY] = pivotY - (1.0f - cmd.pivot.y) * boxH;
    out[kW] = boxW;
    out[kH] = boxH;
    out[kPivotX] = pivotX;
    out[kPivotY] = pivotY;
    out[kAngle] = -cmd.rotation;
    out[kFontPx] = static_cast<float>(px);
    // A label scales like a picture: laid out at its height's scale, stretched across by the ratio
    // of its two scales (the page wraps at the box's width in that layout).
    const float stretchX = sx / sy;
    out[kStretchX] = stretchX;
    // A box 100 wide with scales 2 and 1, at one pixel per unit, has boxW 200 and stretch 2, so
    // lines wrap at 100 before stretching. Under one pixel, wrapping is turned off.
    out[kWrap] = cmd.wrap && boxW / stretchX >= 1.0f ? std::floor(boxW / stretchX) : 0.0f;
    // hAlign 1 and vAlign 2 give 7; hAlign must stay below 3 for the two to be told apart.
    out[kAlign] = static_cast<float>(static_cast<int>(cmd.hAlign) + 3 * static_cast<int>(cmd.vAlign));
    // Laid out at rest as when shown (at its height's scale), so its lines break as they will
    // when it settles, and one layout serves every frame of a bounce.
    const float restSy = std::fabs(restScaleOf(cmd).y);
    out[kRestFontPx] = static_cast<float>(std::max(1, roundPixels(cmd.fontSize * view_.ppu * restSy)));
    const float restLayoutW = cmd.size.x * restSy * view_.ppu;
    out[kRestWrap] = cmd.wrap && restLayoutW >= 1.0f ? std::floor(restLayoutW) : 0.0f;
    if (cmd.outline && cmd.outlineColor.a > 0.0f) {
        // Four copies in the effect colour, offset diagonally by its distance (at least a pixel).
        out[kOutline] = 1.0f;
        eng::Color oc = cmd.outlineColor;
        oc.a *= cmd.color.a;
        putColor(out, kOutlineR, oc);
        auto offset = [&](float d, float s) {
            return d == 0.0f ? 0.0f : std::max(1.0f, std::fabs(d) * s * view_.ppu);
        };
        out[kOutlineDX] = offset(cmd.outlineDistance.x, sx);
        out[kOutlineDY] = offset(cmd.outlineDistance.y, sy);
    }
    return true;
}

// Rotation is already worked into the corners, so no pivot or angle goes with them.
bool DrawListEncoder::solid(const eng::DrawCommand& cmd, float* out) const {
    if (cmd.color.a <= 0.0f) return false;
    out[kKind] = kSolid;
    putColor(out, kColorR, cmd.color);
    const float x0 = -cmd.pivot.x * cmd.size.x, y0 = -cmd.pivot.y * cmd.size.y;
    const eng::Vec2 corners[4] = {
        {x0, y0}, {x0 + cmd.size.x, y0}, {x0 + cmd.size.x, y0 + cmd.size.y}, {x0, y0 + cmd.size.y}};
    for (int i = 0; i < 4; ++i) {
        // Scaled before it is turned; the other order would skew the rectangle when the two scales
        // differ.
        const eng::Vec2 w =
            eng::rotate({corners[i].x * cmd.scale.x, corners[i].y * cmd.scale.y}, cmd.rotation);
        // The eight values run from kX to index 12, over the fields other kinds use for size,
        // pivot, angle and kFlipX.
        out[kX + 2 * i] = view_.px(cmd.position.x + w.x);
        out[kX + 2 * i + 1] = view_.py(cmd.position.y + w.y);
    }
    return true;
}

}  // namespace webbackend
