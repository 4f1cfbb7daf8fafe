/*
 * Answers label sizes from a table keyed by a hash of text, font, pixel size and wrap width, and
 * asks TextRasterizer for a layout only when the table has no matching entry.
 */
#include "platform/sdl/TextMeasurer.h"

#include "platform/sdl/TextRasterizer.h"

namespace sdlbackend {

namespace {

uint64_t mix(uint64_t h, const std::string& s) {
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;  // FNV-1a
    }
    // Mixing in the length marks where a string ends, so "ab" with "c" does not simply hash like
    // "a" with "bc".
    return (h ^ s.size()) * 1099511628211ull;
}

}  // namespace

bool TextMeasurer::measure(const std::string& text, const std::string& font, int pixelSize, int wrapWidth,
                           int& width, int& height) {
    uint64_t key = mix(mix(1469598103934665603ull, text), font);
    key = (key ^ static_cast<uint32_t>(pixelSize)) * 0x9E3779B97F4A7C15ull;
    key = (key ^ static_cast<uint32_t>(wrapWidth)) * 0xBF58476D1CE4E5B9ull;
    auto it = known_.find(key);
    // Two labels may share a hash, so the stored inputs are compared too; a clash costs a new
    // layout, not a wrong size.
    if (it == known_.end() || it->second.pixelSize != pixelSize || it->second.wrapWidth != wrapWidth ||
        it->second.text != text || it->second.font != font) {
        if (known_.size() >= kMaxKnown) known_.clear();
        TextRasterizer::Request req;
        // Colour and alignment stay at their defaults because layout() does not read them.
        req.text = text;
        req.font = font;
        req.pixelSize = pixelSize;
        req.wrapWidth = wrapWidth;
        const TextRasterizer::Layout lay = text_.layout(req);
        ++layouts_;
        Known k{text, font, pixelSize, wrapWidth, 0, 0};
        // render() draws nothing for a layout without area.
        if (lay.width > 0 && lay.height > 0) k.width = lay.width, k.height = lay.height;
        // Overwrites a clashing entry, and renews `it`, which clear() may have invalidated.
        it = known_.insert_or_assign(key, std::move(k)).first;
    }
    width = it->second.width;
    height = it->second.height;
    return true;
}

}  // namespace sdlbackend
