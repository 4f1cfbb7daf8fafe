#include "platform/sdl/SizedTextureCache.h"

#include <algorithm>
#include <cmath>

namespace sdlbackend {

namespace {

constexpr char kSeparator = '\x1f';

bool fullyOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    if (s->format->BytesPerPixel != 4) return false;
    const Uint32 mask = s->format->Amask;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

size_t bytesOf(const SizedTextureCache::Entry& e) {
    return static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
}

}  // namespace

ContentKey ContentKey::of(std::string_view a, std::string_view b, std::string_view c, int64_t number) {
    ContentKey k;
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

SizedTextureCache::~SizedTextureCache() { dropAll(); }

void SizedTextureCache::dropAll() {
    for (Slot& s : lru_)
        if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
    lru_.clear();
    records_.clear();
    bytes_ = 0;
}

void SizedTextureCache::forgetForNewOutput(double k) {
    // Pictures that had no texture on the old output are forgotten; the others keep where their
    // most recently used texture rested, rescaled.
    for (auto it = records_.begin(); it != records_.end();)
        it = it->second.slots.empty() ? records_.erase(it) : std::next(it);
    for (auto& [hash, r] : records_) r.resized.clear();
    for (Slot& s : lru_) {  // most recently used first
        auto rec = records_.find(s.contentHash);
        if (rec == records_.end()) continue;
        const RasterSize was = s.entry.size;
        rec->second.resized.push_back({std::max(was.w > 0 ? 1 : 0, static_cast<int>(std::lround(was.w * k))),
                                       std::max(was.h > 0 ? 1 : 0, static_cast<int>(std::lround(was.h * k)))});
    }
    for (Slot& s : lru_)
        if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
    lru_.clear();
    bytes_ = 0;
    for (auto& [hash, r] : records_) {
        r.slots.clear();
        r.candidates = {};
    }
}

void SizedTextureCache::beginFrame(int outputWidth, int outputHeight, double scale) {
    ++frame_;
    if (outputWidth != outputWidth_ || outputHeight != outputHeight_) {
        // Every rest size changes with the output: the old rasters would only be drawn scaled.
        if (scale_ > 0.0 && scale > 0.0) {
            forgetForNewOutput(scale / scale_);
        } else {
            dropAll();
        }
        scale_ = scale;
        outputWidth_ = outputWidth;
        outputHeight_ = outputHeight;
        const size_t pixels = static_cast<size_t>(std::max(0, outputWidth)) * static_cast<size_t>(std::max(0, outputHeight));
        budget_ = std::max(minBytes_, pixels * perPixel_);
    }
}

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
            if (s->entry.texture) SDL_DestroyTexture(s->entry.texture);
            lru_.erase(s);
        }
        r = Record{};
        r.content = content.joined();
        r.number = content.number;
        r.hash = content.hash;
    }
    return r;
}

const SizedTextureCache::Record* SizedTextureCache::find(const ContentKey& content) const {
    auto it = records_.find(content.hash);
    if (it == records_.end() || it->second.number != content.number || !content.matches(it->second.content))
        return nullptr;
    return &it->second;
}

std::optional<RasterSize> SizedTextureCache::decide(Record& r, RasterSize shown, RasterSize firstGuess, bool track) {
    const std::optional<RasterSize> make = decideConst(&r, shown, firstGuess);
    if (!track || r.slots.empty()) return make;
    for (Lru::iterator s : r.slots)
        if (s->entry.size == shown) return make;
    Candidate* c = nullptr;
    for (Candidate& k : r.candidates)
        if (k.last != 0 && k.size == shown) c = &k;
    if (!c) {
        c = &*std::min_element(r.candidates.begin(), r.candidates.end(),
                               [](const Candidate& a, const Candidate& b) { return a.last < b.last; });
        *c = {shown, frame_, frame_};
    } else if (c->last + 1 < frame_) {
        c->since = frame_;  // the run was broken
    }
    c->last = frame_;
    return make;
}

std::optional<RasterSize> SizedTextureCache::decideConst(const Record* r, RasterSize shown, RasterSize firstGuess) const {
    // A guess within a pixel or two of the shown size is the shown size (rounding, not motion).
    const auto near = [&](RasterSize g) { return std::abs(g.w - shown.w) <= 2 && std::abs(g.h - shown.h) <= 2; };
    if (r)
        for (Lru::iterator s : r->slots)
            if (s->entry.size == shown) return std::nullopt;
    if (r)
        for (const RasterSize& was : r->resized)
            if (near(was)) return shown;  // where it rested on the old output
    if (!r || r->slots.empty()) {
        const RasterSize guess = r && !r->resized.empty() ? r->resized.front() : firstGuess;
        return near(guess) ? shown : guess;
    }
    for (const Candidate& k : r->candidates) {
        if (k.last == 0 || !(k.size == shown)) continue;
        const uint64_t since = k.last + 1 < frame_ ? frame_ : k.since;  // counting this frame
        if (frame_ - since + 1 >= kRestFrames) return shown;
    }
    return std::nullopt;
}

const SizedTextureCache::Entry* SizedTextureCache::best(Record& r, RasterSize shown) {
    // The exact size, else the smallest texture that covers the shown size, else the largest.
    Lru::iterator pick = r.slots.front();
    auto area = [](const Slot& s) { return static_cast<long long>(s.entry.size.w) * s.entry.size.h; };
    auto covers = [&](const Slot& s) { return s.entry.size.w >= shown.w && s.entry.size.h >= shown.h; };
    for (Lru::iterator s : r.slots) {
        if (s->entry.size == shown) {
            pick = s;
            break;
        }
        const bool c = covers(*s), pc = covers(*pick);
        if ((c && (!pc || area(*s) < area(*pick))) || (!c && !pc && area(*s) > area(*pick))) pick = s;
    }
    pick->lastUsed = frame_;
    lru_.splice(lru_.begin(), lru_, pick);
    return &pick->entry;
}

std::optional<RasterSize> SizedTextureCache::plan(const ContentKey& content, RasterSize shown,
                                                  RasterSize firstGuess) const {
    return decideConst(find(content), shown, firstGuess);
}

void SizedTextureCache::insertPrepared(const ContentKey& content, RasterSize size, SDL_Surface* surface) {
    Record& r = record(content);
    for (Lru::iterator s : r.slots)
        if (s->entry.size == size) {
            if (surface) SDL_FreeSurface(surface);
            return;
        }
    ++rasterisations_;
    insert(r, size, surface);
}

const SizedTextureCache::Entry& SizedTextureCache::insert(Record& r, RasterSize size, SDL_Surface* surface) {
    Slot slot;
    slot.contentHash = r.hash;
    slot.lastUsed = frame_;
    slot.entry.size = size;
    if (surface) {
        slot.entry.opaque = fullyOpaque(surface);
        slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        slot.entry.width = surface->w;
        slot.entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (slot.entry.texture) {
            SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
            // Shown at other sizes while it moves: filtered smoothly, whatever the hints say.
            SDL_SetTextureScaleMode(slot.entry.texture, SDL_ScaleModeLinear);
        }
    }
    bytes_ += bytesOf(slot.entry);
    if (!r.slots.empty()) ++rerasterisations_;
    lru_.push_front(std::move(slot));
    r.slots.push_back(lru_.begin());
    // That old size is made now (or the content shows at sizes it never had).
    const auto made = std::find_if(r.resized.begin(), r.resized.end(), [&](RasterSize g) {
        return std::abs(g.w - size.w) <= 2 && std::abs(g.h - size.h) <= 2;
    });
    if (made != r.resized.end()) r.resized.erase(made);
    evict();
    return lru_.front().entry;
}

void SizedTextureCache::evict() {
    while (bytes_ > budget_ && !lru_.empty() && lru_.back().lastUsed < frame_) {
        const Lru::iterator s = std::prev(lru_.end());
        bytes_ -= bytesOf(s->entry);
        if (s->entry.texture) SDL_DestroyTexture(s->entry.texture);
        if (auto rec = records_.find(s->contentHash); rec != records_.end()) {
            auto& slots = rec->second.slots;
            slots.erase(std::remove(slots.begin(), slots.end(), s), slots.end());
            if (slots.empty()) records_.erase(rec);
        }
        lru_.erase(s);
    }
}

}  // namespace sdlbackend
