/*
 * Keeps rasterised pictures, as textures or as premultiplied pixels, in a list ordered by last
 * use, with a map from content hash to the list slots holding that content. A request through
 * get() or insertPrepared() finds or makes its record, then either draws from a held slot, moving
 * it to the front, or adds a new one and evicts from the back. The list, the slot iterators in the
 * records and bytes_ describe the same rasters, so a slot that leaves must leave all three.
 * beginFrame() has to come before a frame's requests: eviction spares slots stamped with the
 * current frame number.
 */
#include "platform/sdl/SizedTextureCache.h"

#include <algorithm>
#include <cmath>

namespace sdlbackend {

namespace {

// Ends each piece, even an empty one, so that "ab", "c" and "a", "bc" give different keys.
constexpr char kSeparator = '\x1f';

bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    // Pixels of another width are not scanned; answering false just means the picture is blended.
    if (s->format->BytesPerPixel != 4) return false;
    const Uint32 mask = s->format->Amask;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// The part of `s` whose pixels are not fully transparent, grown by a pixel on each side (the
// reach of bilinear filtering), in fractions of it from its bottom left.
ShownPart shownPartOf(SDL_Surface* s) {
    if (s->w <= 0 || s->h <= 0) return {};
    if (!s->format->Amask || s->format->BytesPerPixel != 4) return {0, 0, 1, 1};
    const Uint32 mask = s->format->Amask;
    int x0 = s->w, x1 = 0, y0 = s->h, y1 = 0;  // [x0, x1) × [y0, y1), rows from the top
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int first = 0;
        while (first < s->w && (row[first] & mask) == 0) ++first;
        // Skipping rows that show nothing also guarantees that the backward scan below meets a
        // visible pixel before it runs off the row.
        if (first == s->w) continue;
        int last = s->w - 1;
        while ((row[last] & mask) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    SDL_UnlockSurface(s);
    if (x1 <= x0 || y1 <= y0) return {};
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    // Rows count from the top but v from the bottom, so y1 gives v0. In a 10 by 10 surface showing
    // columns 2 to 4 and rows 1 to 3, x0=2, x1=5, y0=1 and y1=4, which gives u 0.1 to 0.6 and v
    // 0.5 to 1.
    return {
        static_cast<float>(std::max(0, x0 - 1)) / w, 1.0f - static_cast<float>(std::min(s->h, y1 + 1)) / h,
        static_cast<float>(std::min(s->w, x1 + 1)) / w, 1.0f - static_cast<float>(std::max(0, y0 - 1)) / h};
}

// Counts four bytes a pixel. An entry made from a null surface has no width or height and so costs
// nothing.
size_t bytesOf(const SizedTextureCache::Entry& e) {
    return static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
}

}  // namespace

ContentKey ContentKey::of(std::string_view a, std::string_view b, std::string_view c, int64_t number) {
    ContentKey k;
    // The key holds views, so the caller's text must outlive it; a record stores its own joined
    // copy.
    k.parts = {a, b, c};
    k.number = number;
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(number) * 0x9E3779B97F4A7C15ull;  // FNV-1a
    for (const std::string_view part : k.parts) {
        for (const char ch : part) {
            h ^= static_cast<unsigned char>(ch);
            h *= 1099511628211ull;
        }
        h ^= static_cast<unsigned char>(kSeparator);
        h *= 1099511628211ull;
    }
    k.hash = h;
    return k;
}

bool ContentKey::matches(const std::string& joined) const {
    size_t at = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // The length test comes first: it keeps both the compare and the separator lookup inside
        // the string. For pieces "I", "a.png" and "", `at` moves through 2, 8 and 9, the full
        // length.
        if (joined.size() < at + p.size() + 1 || joined.compare(at, p.size(), p) != 0 ||
            joined[at + p.size()] != kSeparator)
            return false;
        at += p.size() + 1;
    }
    return at == joined.size();
}

std::string ContentKey::joined() const {
    std::string out;
    for (const std::string_view p : parts) {
        out += p;
        out.push_back(kSeparator);
    }
    return out;
}

SizedTextureCache::SizedTextureCache(SDL_Renderer* renderer, size_t minBytes, size_t bytesPerOutputPixel)
    : renderer_(renderer), minBytes_(minBytes), perPixel_(bytesPerOutputPixel), budget_(minBytes) {}

// Textures belong to the renderer, so the cache must go before the renderer does.
SizedTextureCache::~SizedTextureCache() {
    dropAll();
}

// A Slot does not free what it points to, so this has to run before the slot is erased from the
// list.
void SizedTextureCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

void SizedTextureCache::setPixelsOnly(bool pixelsOnly) {
    // Dropping everything at a switch keeps textures and bare pixels from being mixed in one
    // cache.
    if (pixelsOnly == pixelsOnly_) return;
    dropAll();
    pixelsOnly_ = pixelsOnly;
}

// Ends the life of entries handed out earlier. What was learnt in shown_ stays.
void SizedTextureCache::dropAll() {
    for (Slot& s : lru_) release(s.entry);
    lru_.clear();
    records_.clear();
    bytes_ = 0;
}

void SizedTextureCache::beginFrame(int outputWidth, int outputHeight) {
    ++frame_;
    if (outputWidth != outputWidth_ || outputHeight != outputHeight_) {
        // Every rest size changes with the output: the old rasters would only be drawn scaled,
        // which is what they are kept for until the new ones come, when asked.
        if (keepStale_) {
            for (Slot& slot : lru_) slot.stale = true;
            anyStale_ = !lru_.empty();
        } else {
            dropAll();
        }
        outputWidth_ = outputWidth;
        outputHeight_ = outputHeight;
        // Clamping and widening before the multiplication keep a negative size from becoming a
        // huge budget. An output of 1000 by 500 at 8 bytes a pixel gives 4,000,000 bytes, unless
        // minBytes_ is larger.
        const size_t pixels =
            static_cast<size_t>(std::max(0, outputWidth)) * static_cast<size_t>(std::max(0, outputHeight));
        budget_ = std::max(minBytes_, pixels * perPixel_);
    }
}

// May return a record without slots, which the caller must fill at once, since best() relies on
// there being one.
SizedTextureCache::Record& SizedTextureCache::record(const ContentKey& content) {
    auto it = records_.find(content.hash);
    if (it == records_.end()) {
        it = records_.emplace(content.hash, Record{}).first;
        it->second.content = content.joined();
        it->second.number = content.number;
        it->second.hash = content.hash;
        return it->second;
    }
    Record& r = it->second;
    if (content.number != r.number || !content.matches(r.content)) {
        // Two contents with one hash: the newcomer takes the place (the other is made again if needed).
        for (Lru::iterator s : r.slots) {
            bytes_ -= bytesOf(s->entry);
            release(s->entry);
            lru_.erase(s);
        }
        // The old iterators point at erased slots, so they must be discarded with the old record.
        r = Record{};
        r.content = content.joined();
        r.number = content.number;
        r.hash = content.hash;
    }
    return r;
}

// Unlike record(), a hash clash here counts as not found and displaces nothing.
const SizedTextureCache::Record* SizedTextureCache::find(const ContentKey& content) const {
    auto it = records_.find(content.hash);
    if (it == records_.end() || it->second.number != content.number || !content.matches(it->second.content))
        return nullptr;
    return &it->second;
}

// With a slot of 100x100, a picture resting at 100x100 and shown at 120x120 needs nothing new.
// With just a fresh 80x80 slot the answer is 100x100, while a stale 80x80 slot would do for now.
std::optional<RasterSize> SizedTextureCache::decide(const Record* r, RasterSize shown, RasterSize rest) {
    if (r)
        for (Lru::iterator s : r->slots)
            if (s->entry.size == shown || s->entry.size == rest || s->stale) return std::nullopt;
    return rest;
}

std::optional<RasterSize> SizedTextureCache::staleOnly(const ContentKey& content, RasterSize shown,
                                                       RasterSize rest) const {
    const Record* r = find(content);
    if (!r) return std::nullopt;
    bool stale = false;
    // The loop cannot stop at the first stale slot, because a later one may have a fitting size
    // and settle the matter.
    for (Lru::iterator s : r->slots) {
        if (s->entry.size == shown || s->entry.size == rest) return std::nullopt;
        stale = stale || s->stale;
    }
    return stale ? std::optional<RasterSize>(rest) : std::nullopt;
}

// Leaves the record in place even when its last slot goes; the caller must then erase or refill
// it.
void SizedTextureCache::drop(Record& r, bool staleOnly) {
    for (auto it = r.slots.begin(); it != r.slots.end();) {
        Lru::iterator s = *it;
        if (staleOnly && !s->stale) {
            ++it;
            continue;
        }
        bytes_ -= bytesOf(s->entry);
        release(s->entry);
        lru_.erase(s);
        it = r.slots.erase(it);
    }
}

void SizedTextureCache::dropStale() {
    if (!anyStale_) return;
    for (auto it = records_.begin(); it != records_.end();) {
        drop(it->second, true);
        it = it->second.slots.empty() ? records_.erase(it) : std::next(it);
    }
    anyStale_ = false;
}

// Needs at least one slot. The shown size wins over the rest size, and with neither present the
// earliest added slot is drawn scaled.
const SizedTextureCache::Entry* SizedTextureCache::best(Record& r, RasterSize shown, RasterSize rest) {
    Lru::iterator pick = r.slots.front();
    for (Lru::iterator s : r.slots) {
        if (s->entry.size == shown || s->entry.size == rest) {
            // A raster of the very size is as good as new, whichever output it was made for.
            s->stale = false;
            pick = s;
            if (s->entry.size == shown) break;
        }
    }
    pick->lastUsed = frame_;
    // Splicing moves the node without invalidating the iterators kept in the records.
    lru_.splice(lru_.begin(), lru_, pick);
    return &pick->entry;
}

std::optional<RasterSize> SizedTextureCache::plan(const ContentKey& content, RasterSize shown,
                                                  RasterSize rest) const {
    return decide(find(content), shown, rest);
}

// Takes ownership of the surface, also when a raster of that size is already held and the new one
// is freed unused.
void SizedTextureCache::insertPrepared(const ContentKey& content, RasterSize size, SDL_Surface* surface) {
    Record& r = record(content);
    for (Lru::iterator s : r.slots)
        if (s->entry.size == size) {
            s->stale = false;
            if (surface) SDL_FreeSurface(surface);
            return;
        }
    // Its raster of this output replaces the one it was drawn from meanwhile.
    const size_t before = r.slots.size();
    drop(r, true);
    replacedStale_ = replacedStale_ || r.slots.size() != before;
    ++rasterisations_;
    insert(r, size, surface);
}

const SizedTextureCache::Entry& SizedTextureCache::insert(Record& r, RasterSize size, SDL_Surface* surface) {
    Slot slot;
    slot.contentHash = r.hash;
    slot.lastUsed = frame_;
    slot.entry.size = size;
    if (surface) {
        // The surface must be read here, before the steps below free or convert it.
        if (learnShown_) learnShownPart(r.hash, surface);
        slot.entry.opaque = fullyOpaque(surface);
        slot.entry.width = surface->w;
        slot.entry.height = surface->h;
        if (pixelsOnly_) {
            if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(surface);
                surface = argb;
            }
            // Conversion may have returned null, hence the check. If premultiplying fails the
            // surface is freed and the entry is kept, not ready.
            if (surface && SDL_PremultiplyAlpha(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888,
                                                surface->pixels, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                                                surface->pixels, surface->pitch) == 0) {
                slot.entry.pixels = surface;
            } else if (surface) {
                SDL_FreeSurface(surface);
            }
        } else {
            slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (slot.entry.texture) {
            SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
            // Shown at other sizes while it moves: filtered smoothly, whatever the hints say.
            SDL_SetTextureScaleMode(slot.entry.texture, SDL_ScaleModeLinear);
        }
    }
    bytes_ += bytesOf(slot.entry);
    // Tested before the new slot is added, so a picture's first raster is not counted.
    if (!r.slots.empty()) ++rerasterisations_;
    lru_.push_front(std::move(slot));
    r.slots.push_back(lru_.begin());
    // The new slot carries the current frame number, so eviction can take neither it nor the
    // record `r`, and it is still at the front afterwards.
    evict();
    return lru_.front().entry;
}

void SizedTextureCache::learnShownPart(uint64_t contentHash, SDL_Surface* surface) {
    const ShownPart part = shownPartOf(surface);
    auto [it, first] = shown_.try_emplace(contentHash, part);
    // A first raster sets the part without counting as growth.
    if (first || it->second.holds(part)) return;
    ShownPart& known = it->second;
    if (known.empty()) {
        known = part;
    } else {
        // The union of both boxes: a known u range of 0.1 to 0.6 and a new one of 0.05 to 0.55
        // become 0.05 to 0.6.
        known = {std::min(known.u0, part.u0), std::min(known.v0, part.v0), std::max(known.u1, part.u1),
                 std::max(known.v1, part.v1)};
    }
    grewShownPart_ = true;
}

bool SizedTextureCache::shownPart(uint64_t contentHash, ShownPart& out) const {
    const auto it = shown_.find(contentHash);
    if (it == shown_.end()) return false;
    out = it->second;
    return true;
}

void SizedTextureCache::evict() {
    // Use moves a slot to the front, so once the back one belongs to this frame they all do.
    // bytes_ may therefore stay over budget until a later frame.
    while (bytes_ > budget_ && !lru_.empty() && lru_.back().lastUsed < frame_) {
        const Lru::iterator s = std::prev(lru_.end());
        bytes_ -= bytesOf(s->entry);
        release(s->entry);
        if (auto rec = records_.find(s->contentHash); rec != records_.end()) {
            auto& slots = rec->second.slots;
            slots.erase(std::remove(slots.begin(), slots.end(), s), slots.end());
            // An emptied record goes too, or a later lookup would find one with no slot to draw
            // from.
            if (slots.empty()) records_.erase(rec);
        }
        // Erased last, since the steps above still read the slot and compare its iterator.
        lru_.erase(s);
    }
}

}  // namespace sdlbackend
