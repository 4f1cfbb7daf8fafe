#include "engine/DrawListDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/ScreenView.h"

namespace eng {

namespace {

// What a label can reach, in ems of its shown size, for the game's fonts (and any sensible one):
// no glyph advances more than this (the widest here, League Spartan Black's, is 1.28)...
constexpr float kMaxAdvanceEm = 1.3f;
// ...no line is set further below the last than this (their line skips are 0.92 to 1.15)...
constexpr float kLineEm = 1.6f;
// ...and no glyph reaches further past its line's box (League Spartan's reach 0.45 above its ascent).
constexpr float kGlyphReachEm = 0.5f;
// Filtering, rounding to whole pixels and the canvas's own box around a turned copy.
constexpr float kMarginPx = 2.0f;
// Two boxes merge when their union adds at most this share of their own area.
constexpr long long kNearbyShare = 8;
// How many times a box is cut around others before it is merged with them instead.
constexpr int kMaxCuts = 3;

constexpr float kFar = 1.0e9f;

uint64_t hashOf(const std::string* s) {
    if (!s) return 0;
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : *s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ s->size();
}

int toPixel(float v, bool up) {
    const float c = std::clamp(up ? std::ceil(v) : std::floor(v), -kFar, kFar);
    return static_cast<int>(c);
}

// The pixels of the box [x0, x1) × [y0, y1) grown by `margin`; a box that is not a number covers everything.
PixelRect pixelBox(float x0, float y0, float x1, float y1, float margin) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
        !std::isfinite(margin))
        return {-static_cast<int>(kFar), -static_cast<int>(kFar), 2 * static_cast<int>(kFar),
                2 * static_cast<int>(kFar)};
    const int l = toPixel(x0 - margin, false), t = toPixel(y0 - margin, false);
    const int r = toPixel(x1 + margin, true), b = toPixel(y1 + margin, true);
    return {l, t, r - l, b - t};
}

// The box of the rectangle [l, r] × [t, b] around the pivot (px, py), turned `angle` degrees
// clockwise on the screen about it, as the backends turn pictures and labels.
PixelRect turnedBox(float px, float py, float l, float t, float r, float b, float angle, float margin) {
    if (angle == 0.0f) return pixelBox(px + l, py + t, px + r, py + b, margin);
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    for (const auto& [x, y] : {std::pair{l, t}, {r, t}, {r, b}, {l, b}}) {
        const double tx = x * c - y * s, ty = x * s + y * c;
        minX = std::min(minX, tx);
        maxX = std::max(maxX, tx);
        minY = std::min(minY, ty);
        maxY = std::max(maxY, ty);
    }
    return pixelBox(px + static_cast<float>(minX), py + static_cast<float>(minY),
                    px + static_cast<float>(maxX), py + static_cast<float>(maxY), margin);
}

PixelRect spriteBox(const ScreenView& v, const DrawCommand& cmd, PictureMeasure* pictures) {
    if (!cmd.sprite || cmd.color.a <= 0.0f) return {};
    const float sx = cmd.scale.x, sy = cmd.scale.y;
    if (sx == 0.0f || sy == 0.0f) return {};
    const bool outlined = cmd.spriteOutline && cmd.spriteOutlineColor.a > 0.0f;
    // The part of the picture that shows anything, when its backend knows it, else all of it (a
    // fill amount shows a part of that), mirrored about the pivot by a negative scale.
    // (Not for a part shown by a fill amount: its backend rounds that part to whole raster pixels, so
    // the picture's pixels may land a little off their place in the rectangle, whose edge clips them.)
    Rect part{0.0f, 0.0f, 1.0f, 1.0f};
    const bool whole = cmd.uv == Rect{0.0f, 0.0f, 1.0f, 1.0f};
    if (pictures && whole && pictures->measure(*cmd.sprite, outlined, part) &&
        (part.w <= 0.0f || part.h <= 0.0f))
        return {};
    const float x0 = -cmd.pivot.x * cmd.size.x, y0 = -cmd.pivot.y * cmd.size.y;
    const float ax = (x0 + part.x * cmd.size.x) * sx, bx = (x0 + (part.x + part.w) * cmd.size.x) * sx;
    const float ay = (y0 + part.y * cmd.size.y) * sy, by = (y0 + (part.y + part.h) * cmd.size.y) * sy;
    float margin = kMarginPx;
    if (outlined) margin += std::max(1.0f, cmd.spriteOutlineSize * v.ppu);
    return turnedBox(v.px(cmd.position.x), v.py(cmd.position.y), std::min(ax, bx) * v.ppu,
                     -std::max(ay, by) * v.ppu, std::max(ax, bx) * v.ppu, -std::min(ay, by) * v.ppu,
                     -cmd.rotation, margin);
}

PixelRect solidBox(const ScreenView& v, const DrawCommand& cmd) {
    if (cmd.color.a <= 0.0f) return {};
    const float x0 = -cmd.pivot.x * cmd.size.x, y0 = -cmd.pivot.y * cmd.size.y;
    const Vec2 corners[4] = {
        {x0, y0}, {x0 + cmd.size.x, y0}, {x0 + cmd.size.x, y0 + cmd.size.y}, {x0, y0 + cmd.size.y}};
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    for (const Vec2& c : corners) {
        const Vec2 w = rotate({c.x * cmd.scale.x, c.y * cmd.scale.y}, cmd.rotation);
        const float x = v.px(cmd.position.x + w.x), y = v.py(cmd.position.y + w.y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return pixelBox(minX, minY, maxX, maxY, kMarginPx);
}

// Letters of a text (code points), its paragraphs and the letters of its longest paragraph.
struct Letters {
    int count = 0;
    int paragraphs = 1;
    int longest = 0;
};
Letters lettersOf(const std::string& text) {
    Letters k;
    int run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lineBreak = c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
        if (lineBreak) {
            ++k.paragraphs;
            k.longest = std::max(k.longest, run);
            run = 0;
            continue;
        }
        if ((c & 0xC0) == 0x80 || c == '\r') continue;
        ++k.count;
        ++run;
    }
    k.longest = std::max(k.longest, run);
    return k;
}

float outlineReach(const ScreenView& v, const DrawCommand& cmd, float sx, float sy) {
    if (!cmd.outline || cmd.outlineColor.a <= 0.0f) return 0.0f;
    const float dx = std::fabs(cmd.outlineDistance.x) * sx * v.ppu,
                dy = std::fabs(cmd.outlineDistance.y) * sy * v.ppu;
    return std::max({1.0f, dx, dy});
}

// The box of a label drawn as its backend draws it: laid out at its height's scale (wrapped at its
// box's width there) and stretched across by the ratio of its scales, from the raster of the shown
// size or of the size it rests at, whichever the backend holds; so the larger of the two. Its four
// outline copies stand the outline's distance off on each side. False: not measured.
bool measuredTextBox(const ScreenView& v, const DrawCommand& cmd, TextMeasure& measure, PixelRect& out) {
    const float sx = std::fabs(cmd.scale.x), sy = std::fabs(cmd.scale.y);
    const int px = static_cast<int>(std::lround(cmd.fontSize * v.ppu * sy));
    const float boxW = cmd.size.x * sx * v.ppu, boxH = cmd.size.y * sy * v.ppu;
    const float stretchX = sx / sy;
    const float layoutW = boxW / stretchX;
    const int wrap = cmd.wrap && layoutW >= 1.0f ? static_cast<int>(layoutW) : 0;
    const Vec2 rest = cmd.restScale.x != 0.0f && cmd.restScale.y != 0.0f ? cmd.restScale : cmd.scale;
    const float restSy = std::fabs(rest.y);
    const int restPx = std::max(1, static_cast<int>(std::lround(cmd.fontSize * v.ppu * restSy)));
    const float restLayoutW = cmd.size.x * restSy * v.ppu;
    const int restWrap = cmd.wrap && restLayoutW >= 1.0f ? static_cast<int>(restLayoutW) : 0;
    int shownW = 0, shownH = 0, restW = 0, restH = 0;
    if (!measure.measure(*cmd.text, *cmd.font, px, wrap, shownW, shownH) ||
        !measure.measure(*cmd.text, *cmd.font, restPx, restWrap, restW, restH))
        return false;
    const float k = static_cast<float>(px) / static_cast<float>(restPx);
    const float width = std::max(static_cast<float>(shownW), static_cast<float>(restW) * k) * stretchX;
    const float height = std::max(static_cast<float>(shownH), static_cast<float>(restH) * k);
    if (width <= 0.0f || height <= 0.0f) {
        out = {};
        return true;
    }
    const float left = -cmd.pivot.x * boxW, top = -(1.0f - cmd.pivot.y) * boxH;
    float l = left, t = top;
    if (cmd.hAlign == HAlign::Center) l += (boxW - width) * 0.5f;
    if (cmd.hAlign == HAlign::Right) l += boxW - width;
    if (cmd.vAlign == VAlign::Middle) t += (boxH - height) * 0.5f;
    if (cmd.vAlign == VAlign::Bottom) t += boxH - height;
    out = turnedBox(v.px(cmd.position.x), v.py(cmd.position.y), l, t, l + width, t + height, -cmd.rotation,
                    kMarginPx + outlineReach(v, cmd, sx, sy));
    return true;
}

PixelRect textBox(const ScreenView& v, const DrawCommand& cmd, TextMeasure* measure) {
    if (!cmd.text || cmd.text->empty() || !cmd.font || cmd.color.a <= 0.0f) return {};
    const float sx = std::fabs(cmd.scale.x), sy = std::fabs(cmd.scale.y);
    if (sx == 0.0f || sy == 0.0f) return {};
    const float em = cmd.fontSize * v.ppu * sy;
    const long px = std::lround(em);
    if (px <= 0) return {};
    PixelRect measured;
    if (measure && measuredTextBox(v, cmd, *measure, measured)) return measured;
    const float boxW = cmd.size.x * sx * v.ppu, boxH = cmd.size.y * sy * v.ppu;
    const float stretch = sx / sy;
    const float advance = kMaxAdvanceEm * static_cast<float>(px) * stretch;
    const Letters letters = lettersOf(*cmd.text);
    // Laid out at rest (its wrap width there), then drawn at the shown size: the backends' way.
    const Vec2 rest = cmd.restScale.x != 0.0f && cmd.restScale.y != 0.0f ? cmd.restScale : cmd.scale;
    const float restSy = std::fabs(rest.y);
    const long restPx = std::max(1L, std::lround(cmd.fontSize * v.ppu * restSy));
    const float restLayoutW = cmd.size.x * restSy * v.ppu;
    const float wrap = cmd.wrap && restLayoutW >= 1.0f ? std::floor(restLayoutW) * static_cast<float>(px) /
                                                             static_cast<float>(restPx) * stretch
                                                       : 0.0f;
    float width = static_cast<float>(letters.longest) * advance;
    float lines = static_cast<float>(letters.paragraphs);
    if (wrap > 0.0f) {
        // A line holds at least one letter, and two lines together more than the wrap width.
        width = std::min(width, wrap + advance);
        lines =
            std::min(static_cast<float>(letters.count + letters.paragraphs),
                     lines + 2.0f * static_cast<float>(letters.count) * advance / std::max(wrap, advance));
    }
    const float height = lines * kLineEm * static_cast<float>(px);
    // The box around the pivot, before turning.
    const float left = -cmd.pivot.x * boxW, top = -(1.0f - cmd.pivot.y) * boxH;
    float l = left, r = left + width;
    if (cmd.hAlign == HAlign::Center) l = left + (boxW - width) * 0.5f, r = l + width;
    if (cmd.hAlign == HAlign::Right) l = left + boxW - width, r = left + boxW;
    float t = top, b = top + height;
    if (cmd.vAlign == VAlign::Middle) t = top + (boxH - height) * 0.5f, b = t + height;
    if (cmd.vAlign == VAlign::Bottom) t = top + boxH - height, b = top + boxH;
    const float margin = kGlyphReachEm * static_cast<float>(px) * std::max(1.0f, stretch) + kMarginPx +
                         outlineReach(v, cmd, sx, sy);
    return turnedBox(v.px(cmd.position.x), v.py(cmd.position.y), l, t, r, b, -cmd.rotation, margin);
}

PixelRect boundsIn(const ScreenView& v, const DrawCommand& cmd, TextMeasure* measure,
                   PictureMeasure* pictures) {
    switch (cmd.kind) {
        case DrawCommand::Kind::Sprite:
            return spriteBox(v, cmd, pictures);
        case DrawCommand::Kind::Text:
            return textBox(v, cmd, measure);
        case DrawCommand::Kind::Solid:
            return solidBox(v, cmd);
    }
    return {};
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int r = std::min(a.x + a.w, b.x + b.w), btm = std::min(a.y + a.h, b.y + b.h);
    return r > l && btm > t ? PixelRect{l, t, r - l, btm - t} : PixelRect{};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int r = std::max(a.x + a.w, b.x + b.w), btm = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, btm - t};
}

// Unites `r` with each box of `rects` that `joins(box, r, index)` accepts, taking the box out, and
// looks again from the first after each (the grown box may now join one it did not).
template <typename Joins>
void uniteWhere(std::vector<PixelRect>& rects, PixelRect& r, Joins joins) {
    for (size_t k = 0; k < rects.size();) {
        if (joins(rects[k], r, k)) {
            r = unite(rects[k], r);
            rects[k] = rects.back();
            rects.pop_back();
            k = 0;
        } else {
            ++k;
        }
    }
}

uint64_t keyHash(const Object* object, uint32_t ordinal) {
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object)) * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ (static_cast<uint64_t>(ordinal) * 0xBF58476D1CE4E5B9ull);
    return h ^ (h >> 32);
}

}  // namespace

PixelRect DrawListDamage::bounds(const DrawList& list, const DrawCommand& cmd, int width, int height,
                                 TextMeasure* measure, PictureMeasure* pictures) {
    return boundsIn(ScreenView::of(list, width, height), cmd, measure, pictures);
}

bool DrawListDamage::sameLook(const Seen& a, const Seen& b) {
    const DrawCommand& x = a.look;
    const DrawCommand& y = b.look;
    return a.box == b.box && a.text == b.text && a.font == b.font && x.kind == y.kind &&
           x.position == y.position && x.scale == y.scale && x.restScale == y.restScale &&
           x.rotation == y.rotation && x.size == y.size && x.pivot == y.pivot && x.color == y.color &&
           x.sprite == y.sprite && x.uv == y.uv && x.fontSize == y.fontSize && x.hAlign == y.hAlign &&
           x.vAlign == y.vAlign && x.wrap == y.wrap && x.outline == y.outline &&
           x.outlineColor == y.outlineColor && x.outlineDistance == y.outlineDistance &&
           x.spriteOutline == y.spriteOutline && x.spriteOutlineColor == y.spriteOutlineColor &&
           x.spriteOutlineSize == y.spriteOutlineSize;
}

const std::vector<PixelRect>& DrawListDamage::update(const DrawList& list, int width, int height) {
    rects_.clear();
    whole_ = false;
    const Frame frame{
        list.viewport, list.cameraCenter, list.cameraHalfHeight, list.clearColor, list.scene, width, height};
    const bool wholeFrame = invalid_ || wholeEveryFrame_ || !(frame == frame_);
    frame_ = frame;
    invalid_ = false;

    const ScreenView view = ScreenView::of(list, width, height);
    const size_t n = list.commands.size();
    current_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const DrawCommand& cmd = list.commands[i];
        Seen& s = current_[i];
        s.object = cmd.object;
        s.ordinal = i > 0 && list.commands[i - 1].object == cmd.object ? current_[i - 1].ordinal + 1 : 0;
        s.box = boundsIn(view, cmd, measure_, pictures_);
        s.text = cmd.kind == DrawCommand::Kind::Text ? hashOf(cmd.text) : 0;
        s.font = cmd.kind == DrawCommand::Kind::Text ? hashOf(cmd.font) : 0;
        s.look = cmd;
    }
    if (wholeFrame) {
        setWhole();
        previous_.swap(current_);
        return rects_;
    }

    indexPrevious();
    matched_.assign(n, -1);
    claimed_.assign(previous_.size(), 0);
    for (size_t i = 0; i < n; ++i) {
        const int j = findPrevious(current_[i].object, current_[i].ordinal);
        if (j >= 0 && !claimed_[static_cast<size_t>(j)]) {
            matched_[i] = j;
            claimed_[static_cast<size_t>(j)] = 1;
        }
    }
    markOrder();
    for (size_t i = 0; i < n; ++i) {
        if (static_cast<int>(i) == leftOut_) continue;
        const Seen& now = current_[i];
        const int j = matched_[i];
        if (j < 0) {
            add(now.box);
            continue;
        }
        const Seen& before = previous_[static_cast<size_t>(j)];
        if (inOrder_[i] && sameLook(now, before)) continue;
        add(before.box);
        add(now.box);
    }
    for (size_t j = 0; j < previous_.size(); ++j)
        if (!claimed_[j]) add(previous_[j].box);
    previous_.swap(current_);
    return rects_;
}

void DrawListDamage::setWhole() {
    rects_.clear();
    if (frame_.width > 0 && frame_.height > 0) rects_.push_back({0, 0, frame_.width, frame_.height});
    whole_ = true;
}

void DrawListDamage::indexPrevious() {
    size_t size = 16;
    while (size < 2 * previous_.size()) size *= 2;
    table_.assign(size, -1);
    for (size_t j = 0; j < previous_.size(); ++j) {
        size_t at = keyHash(previous_[j].object, previous_[j].ordinal) & (size - 1);
        while (table_[at] >= 0) at = (at + 1) & (size - 1);
        table_[at] = static_cast<int32_t>(j);
    }
}

int DrawListDamage::findPrevious(const Object* object, uint32_t ordinal) const {
    const size_t mask = table_.size() - 1;
    for (size_t at = keyHash(object, ordinal) & mask; table_[at] >= 0; at = (at + 1) & mask) {
        const Seen& s = previous_[static_cast<size_t>(table_[at])];
        if (s.object == object && s.ordinal == ordinal && !claimed_[static_cast<size_t>(table_[at])])
            return table_[at];
    }
    return -1;
}

void DrawListDamage::markOrder() {
    const size_t n = matched_.size();
    inOrder_.assign(n, 1);
    int last = -1;
    bool increasing = true;
    for (size_t i = 0; i < n && increasing; ++i) {
        if (matched_[i] < 0) continue;
        increasing = matched_[i] > last;
        last = matched_[i];
    }
    if (increasing) return;
    // The longest run of matched commands whose old indices increase (patience sorting).
    tails_.clear();
    tailAt_.clear();
    before_.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        const int v = matched_[i];
        if (v < 0) continue;
        const size_t k =
            static_cast<size_t>(std::lower_bound(tails_.begin(), tails_.end(), v) - tails_.begin());
        if (k == tails_.size()) {
            tails_.push_back(v);
            tailAt_.push_back(static_cast<int32_t>(i));
        } else {
            tails_[k] = v;
            tailAt_[k] = static_cast<int32_t>(i);
        }
        before_[i] = k > 0 ? tailAt_[k - 1] : -1;
    }
    std::fill(inOrder_.begin(), inOrder_.end(), 0);
    for (int i = tailAt_.empty() ? -1 : tailAt_.back(); i >= 0; i = before_[static_cast<size_t>(i)])
        inOrder_[static_cast<size_t>(i)] = 1;
}

void DrawListDamage::add(PixelRect r, int depth) {
    // Inside the output.
    const int l = std::max(r.x, 0), t = std::max(r.y, 0);
    const int right = std::min(r.x + r.w, frame_.width), bottom = std::min(r.y + r.h, frame_.height);
    r = {l, t, right - l, bottom - t};
    if (r.empty()) return;
    if (!cutAround_) {
        // Merged with every box it overlaps or nearly joins.
        uniteWhere(rects_, r, [](const PixelRect& box, const PixelRect& grown, size_t) {
            const long long own = box.area() + grown.area();
            return overlap(box, grown) || (unite(box, grown).area() - own) * kNearbyShare <= own;
        });
        rects_.push_back(r);
        if (rects_.size() > kMaxRects) cap();
        return;
    }
    // Merged with a box when the two together are nearly their bounding box (one inside the other,
    // neighbours) and that reaches into no other box, again until none is left...
    const auto alone = [this](const PixelRect& u, size_t except) {
        for (size_t j = 0; j < rects_.size(); ++j)
            if (j != except && overlap(rects_[j], u)) return false;
        return true;
    };
    uniteWhere(rects_, r, [&alone](const PixelRect& box, const PixelRect& grown, size_t k) {
        const PixelRect u = unite(box, grown);
        const long long both = box.area() + grown.area() - intersection(box, grown).area();
        return (u.area() - both) * kNearbyShare <= both && alone(u, k);
    });
    // ...otherwise only its parts outside a box it overlaps are added: the damage stays the union of
    // the boxes, not the box around boxes that cross (a turning figure's limbs).
    // (A part cut again and again is taken whole instead.)
    if (depth >= kMaxCuts) {
        absorb(r);
        if (rects_.size() > kMaxRects) cap();
        return;
    }
    for (const PixelRect& box : rects_) {
        if (!overlap(box, r)) continue;
        const PixelRect in = intersection(box, r);
        const PixelRect parts[4] = {
            {r.x, r.y, r.w, in.y - r.y},                         // above
            {r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h},    // below
            {r.x, in.y, in.x - r.x, in.h},                       // left
            {in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h},  // right
        };
        for (const PixelRect& part : parts)
            if (!part.empty()) add(part, depth + 1);
        return;
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) cap();
}

void DrawListDamage::absorb(PixelRect r) {
    // Merged with every box it overlaps, again until none is left: disjoint boxes, never more.
    uniteWhere(rects_, r,
               [](const PixelRect& box, const PixelRect& grown, size_t) { return overlap(box, grown); });
    rects_.push_back(r);
}

void DrawListDamage::cap() {
    // The two boxes whose union adds the least, merged, until there are few enough.
    while (rects_.size() > kMaxRects) {
        size_t a = 0, b = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < rects_.size(); ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j) {
                const long long extra =
                    unite(rects_[i], rects_[j]).area() - rects_[i].area() - rects_[j].area();
                if (extra < best) best = extra, a = i, b = j;
            }
        const PixelRect u = unite(rects_[a], rects_[b]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(b));
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(a));
        absorb(u);
    }
}

long long DrawListDamage::pixels() const {
    long long n = 0;
    for (const PixelRect& r : rects_) n += r.area();
    return n;
}

uint32_t DrawListDamage::reach(size_t index) const {
    if (index >= previous_.size()) return 0;
    const PixelRect& box = previous_[index].box;
    if (box.empty()) return 0;
    uint32_t bits = 0;
    for (size_t k = 0; k < rects_.size(); ++k)
        if (overlap(rects_[k], box)) bits |= 1u << k;
    return bits;
}

}  // namespace eng
