// Textures rasterised at the size they are shown, kept by content and size with a byte budget
// (least recently used first out, never one used in the current frame).
//
// An object that grows or shrinks over many frames (a pop-in, a pulse) would be rasterised anew at
// every frame if sizes were exact, so a size is rasterised exactly only when it is settled: it was
// wanted in each of the last few frames, or the content has no texture at all yet (most art
// appears at its final size). Otherwise the content is drawn from a texture at a nearby bucket size, scaled
// by the renderer; buckets are a geometric series, so an animation touches only a few of them.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace sdlbackend {

struct RasterSize {
    int w = 0;
    int h = 0;
    friend bool operator==(const RasterSize&, const RasterSize&) = default;
};

class SizedTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: rasterising failed (kept, so it is not retried)
        RasterSize size;                 // the raster size it was made for
        int width = 0;                   // the texture's pixels
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: may be copied without blending
    };
    // Makes the surface for a raster size; the cache turns it into a texture and frees it.
    using Rasterize = std::function<SDL_Surface*(RasterSize)>;
    using Bucket = RasterSize (*)(RasterSize);

    SizedTextureCache(SDL_Renderer* renderer, size_t budgetBytes);
    ~SizedTextureCache();
    SizedTextureCache(const SizedTextureCache&) = delete;
    SizedTextureCache& operator=(const SizedTextureCache&) = delete;

    void beginFrame() { ++frame_; }
    const Entry& get(const std::string& content, RasterSize exact, Bucket bucket, const Rasterize& rasterize);
    // What get() would rasterise for this request now (nothing when it would find a texture), and
    // a way to hand it in made elsewhere: surfaces can then be made on several threads at once
    // and only turned into textures here. Neither changes what get() decides.
    std::optional<RasterSize> plan(const std::string& content, RasterSize exact, Bucket bucket) const;
    void insertPrepared(const std::string& content, RasterSize size, SDL_Surface* surface);

    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }
    long long rasterisations() const { return rasterisations_; }

    // A geometric bucket of a length: the next step of 2^(1/6) (about 12%) at or above it.
    static int bucketLength(int length);

private:
    struct Slot {
        Entry entry;
        std::string key;
        uint64_t lastUsed = 0;
    };
    using Lru = std::list<Slot>;
    Entry* lookup(const std::string& key);
    bool settledAfterThisFrame(const std::string& exactKey) const;
    const Entry& insert(const std::string& key, RasterSize size, SDL_Surface* surface);
    void evict();
    static std::string keyOf(const std::string& content, RasterSize s);

    SDL_Renderer* renderer_;
    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    long long rasterisations_ = 0;
    Lru lru_;  // most recently used first
    std::unordered_map<std::string, Lru::iterator> entries_;
    struct Wanted {
        uint64_t since = 0;  // first frame of the current run of frames that wanted it
        uint64_t last = 0;
    };
    // A size wanted in this many frames in a row counts as settled: slow animations stay on one
    // rounded size for a frame or two, which must not make each of them an exact rasterisation.
    static constexpr uint64_t kSettledFrames = 3;
    std::unordered_map<std::string, Wanted> wanted_;  // exact key -> when it was wanted
    std::unordered_map<std::string, int> contents_;      // content -> textures it has
    uint64_t lastPrune_ = 0;
};

}  // namespace sdlbackend
