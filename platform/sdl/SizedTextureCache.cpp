#include "platform/sdl/SizedTextureCache.h"

#include <cmath>

namespace sdlbackend {

namespace {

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

}  // namespace

SizedTextureCache::SizedTextureCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SizedTextureCache::~SizedTextureCache() {
    for (Slot& s : lru_)
        if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
}

int SizedTextureCache::bucketLength(int length) {
    if (length <= 8) return length;
    const double step = std::pow(2.0, 1.0 / 6.0);
    const double k = std::ceil(std::log(static_cast<double>(length)) / std::log(step) - 1e-9);
    return static_cast<int>(std::ceil(std::pow(step, k) - 1e-6));
}

std::string SizedTextureCache::keyOf(const std::string& content, RasterSize s) {
    std::string key = content;
    key.push_back('\x1f');
    key += std::to_string(s.w);
    key.push_back('x');
    key += std::to_string(s.h);
    return key;
}

SizedTextureCache::Entry* SizedTextureCache::lookup(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second->lastUsed = frame_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return &it->second->entry;
}

bool SizedTextureCache::settledAfterThisFrame(const std::string& exactKey) const {
    auto it = wanted_.find(exactKey);
    if (it == wanted_.end()) return false;
    const Wanted& w = it->second;
    const uint64_t since = w.last + 1 < frame_ ? frame_ : w.since;  // a broken streak starts now
    return frame_ - since >= kSettledFrames;
}

std::optional<RasterSize> SizedTextureCache::plan(const std::string& content, RasterSize exact, Bucket bucket) const {
    const std::string exactKey = keyOf(content, exact);
    if (entries_.count(exactKey)) return std::nullopt;
    const auto has = contents_.find(content);
    const bool fresh = has == contents_.end() || has->second == 0;
    if (settledAfterThisFrame(exactKey) || fresh || !bucket) return exact;
    const RasterSize size = bucket(exact);
    if (entries_.count(keyOf(content, size))) return std::nullopt;
    return size;
}

void SizedTextureCache::insertPrepared(const std::string& content, RasterSize size, SDL_Surface* surface) {
    const std::string key = keyOf(content, size);
    if (entries_.count(key)) {
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    ++rasterisations_;
    insert(key, size, surface);
}

const SizedTextureCache::Entry& SizedTextureCache::get(const std::string& content, RasterSize exact, Bucket bucket,
                                                       const Rasterize& rasterize) {
    // Forget sizes nobody wanted for a while (an animation's passing sizes).
    if (frame_ - lastPrune_ >= 120) {
        lastPrune_ = frame_;
        for (auto it = wanted_.begin(); it != wanted_.end();)
            it = it->second.last + 2 < frame_ ? wanted_.erase(it) : std::next(it);
    }
    const std::string exactKey = keyOf(content, exact);
    const bool settled = settledAfterThisFrame(exactKey);
    auto [seen, firstTime] = wanted_.try_emplace(exactKey, Wanted{frame_, frame_});
    Wanted& w = seen->second;
    if (!firstTime && w.last + 1 < frame_) w.since = frame_;  // the streak was broken
    w.last = frame_;

    if (Entry* e = lookup(exactKey)) return *e;
    const auto has = contents_.find(content);
    const bool fresh = has == contents_.end() || has->second == 0;
    RasterSize size = exact;
    if (!settled && !fresh && bucket) {
        size = bucket(exact);
        if (Entry* e = lookup(keyOf(content, size))) return *e;
    }
    ++rasterisations_;
    return insert(keyOf(content, size), size, rasterize(size));
}

const SizedTextureCache::Entry& SizedTextureCache::insert(const std::string& key, RasterSize size,
                                                          SDL_Surface* surface) {
    Slot slot;
    slot.key = key;
    slot.lastUsed = frame_;
    slot.entry.size = size;
    if (surface) {
        slot.entry.opaque = fullyOpaque(surface);
        slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        slot.entry.width = surface->w;
        slot.entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (slot.entry.texture) SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
    }
    bytes_ += static_cast<size_t>(slot.entry.width) * static_cast<size_t>(slot.entry.height) * 4;
    lru_.push_front(std::move(slot));
    entries_[key] = lru_.begin();
    ++contents_[key.substr(0, key.rfind('\x1f'))];
    evict();
    return lru_.front().entry;
}

void SizedTextureCache::evict() {
    while (bytes_ > budget_ && !lru_.empty() && lru_.back().lastUsed < frame_) {
        Slot& s = lru_.back();
        bytes_ -= static_cast<size_t>(s.entry.width) * static_cast<size_t>(s.entry.height) * 4;
        if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
        const std::string content = s.key.substr(0, s.key.rfind('\x1f'));
        if (auto c = contents_.find(content); c != contents_.end() && --c->second <= 0) contents_.erase(c);
        entries_.erase(s.key);
        lru_.pop_back();
    }
}

}  // namespace sdlbackend
