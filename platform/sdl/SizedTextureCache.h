// Textures rasterised at the size a picture rests at on the current output, kept by content and
// size within a byte budget that follows the output's pixel count (least recently used first out,
// never one used in the current frame).
//
// Motion never makes new rasters: the caller says at which size the picture rests (the engine
// reports it apart from the sizes animations pass through), that size is rasterised once, and a
// picture shown at any other size is drawn from it, scaled by the renderer. A new output size
// throws every texture out, so a resize rasterises each picture once; or, keeping the old ones
// (setKeepStale), draws each from its old raster scaled until its new one is handed in.
//
// Looking up a picture that has its texture allocates nothing: contents are compared piece by
// piece against the stored key, and the rasteriser is a template argument, not a std::function.
#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sdlbackend {

struct RasterSize {
    int w = 0;
    int h = 0;
    friend bool operator==(const RasterSize&, const RasterSize&) = default;
};

// A picture's identity: up to three pieces of text and a number, hashed, compared without joining
// the pieces.
struct ContentKey {
    std::array<std::string_view, 3> parts{};
    int64_t number = 0;
    uint64_t hash = 0;
    static ContentKey of(std::string_view a, std::string_view b = {}, std::string_view c = {},
                         int64_t number = 0);
    bool matches(const std::string& joined) const;
    std::string joined() const;
    // A picture's key: its art file (pictures drawn from one file share their rasters), or its
    // silhouette (the same shape in white, for an outline).
    static ContentKey picture(std::string_view file, bool silhouette) {
        return of(silhouette ? "S" : "I", file);
    }
};

// The part of a picture its rasters show anything in, in fractions of it from its bottom left.
struct ShownPart {
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;  // empty until a raster shows a pixel
    bool empty() const { return u1 <= u0 || v1 <= v0; }
    bool holds(const ShownPart& p) const {
        return p.empty() || (p.u0 >= u0 && p.v0 >= v0 && p.u1 <= u1 && p.v1 <= v1);
    }
};

class SizedTextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: rasterising failed (kept, so it is not retried)
        RasterSize size;                 // the raster size it was made for
        int width = 0;                   // the texture's pixels
        int height = 0;
        bool opaque = false;  // every pixel fully opaque: may be copied without blending
        // In place of the texture when the cache holds pixels only: ARGB8888, premultiplied.
        SDL_Surface* pixels = nullptr;
        bool ready() const { return texture != nullptr || pixels != nullptr; }
    };

    // The budget is `bytesPerOutputPixel` for each pixel of the output, never below `minBytes`.
    SizedTextureCache(SDL_Renderer* renderer, size_t minBytes, size_t bytesPerOutputPixel);
    ~SizedTextureCache();
    SizedTextureCache(const SizedTextureCache&) = delete;
    SizedTextureCache& operator=(const SizedTextureCache&) = delete;

    // Starts a frame on an output of this many pixels. A new output size forgets every texture.
    void beginFrame(int outputWidth, int outputHeight);

    // The texture to draw `content` from when it is shown at `shown` and rests at `rest`: the one
    // of the shown size if it has one, else the one of its rest size, rasterised now if it has
    // none yet. `rasterize(RasterSize)` returns a new SDL_Surface* (or null); the cache turns it
    // into a texture and frees it.
    template <class Rasterize>
    const Entry& get(const ContentKey& content, RasterSize shown, RasterSize rest, Rasterize&& rasterize) {
        Record& r = record(content);
        const std::optional<RasterSize> make = decide(&r, shown, rest);
        if (!make) return *best(r, shown, rest);
        ++rasterisations_;
        return insert(r, *make, rasterize(*make));
    }
    // What get() would rasterise for this request now (nothing when it would draw from a texture
    // it has), and a way to hand that in made elsewhere: surfaces can then be made on several
    // threads at once and only turned into textures here. Neither changes what get() decides.
    std::optional<RasterSize> plan(const ContentKey& content, RasterSize shown, RasterSize rest) const;
    void insertPrepared(const ContentKey& content, RasterSize size, SDL_Surface* surface);

    // Pictures kept as premultiplied pixels instead of textures, for a caller that draws them
    // itself. Switching forgets every picture held (they are made again as asked for).
    void setPixelsOnly(bool pixelsOnly);
    bool pixelsOnly() const { return pixelsOnly_; }

    // On a new output size the pictures of the old one are kept, "stale": get() draws a picture
    // from its stale raster (scaled) instead of rasterising it, until its raster of the new size is
    // handed in (insertPrepared), which replaces it.
    void setKeepStale(bool keep) { keepStale_ = keep; }
    // The size to make for a picture get() would draw from a stale raster now (nothing when it has
    // one of this output, or none at all).
    std::optional<RasterSize> staleOnly(const ContentKey& content, RasterSize shown, RasterSize rest) const;
    // The part of `content` every raster made of it so far shows anything in (a pixel not fully
    // transparent), grown by one of that raster's pixels on each side for filtering: false before
    // its first raster. Kept when the rasters go (a picture's shape does not change with them).
    // Only while learning (setLearnShownParts: off at first, so labels that change leave nothing).
    bool shownPart(const ContentKey& content, ShownPart& out) const { return shownPart(content.hash, out); }
    bool shownPart(uint64_t contentHash, ShownPart& out) const;
    void setLearnShownParts(bool on) { learnShown_ = on; }
    // Whether a raster made since the last call showed something outside the part known for its
    // content before it (a box worked out from that part may not hold what it draws).
    bool takeGrewShownPart() { return std::exchange(grewShownPart_, false); }

    // Whether a raster handed in since the last call replaced a stale one.
    bool takeReplacedStale() { return std::exchange(replacedStale_, false); }
    // Forgets every stale raster.
    void dropStale();

    size_t bytes() const { return bytes_; }
    size_t budget() const { return budget_; }
    size_t count() const { return lru_.size(); }
    size_t pictures() const { return records_.size(); }
    long long rasterisations() const { return rasterisations_; }
    // Of those, rasters of a picture that already had a texture on this output (a rest size).
    long long rerasterisations() const { return rerasterisations_; }

  private:
    struct Slot {
        Entry entry;
        uint64_t contentHash = 0;
        uint64_t lastUsed = 0;
        bool stale = false;  // made for an output of another size
    };
    using Lru = std::list<Slot>;
    struct Record {
        std::string content;
        int64_t number = 0;
        uint64_t hash = 0;
        std::vector<Lru::iterator> slots;  // its textures, one per rest size
    };

    Record& record(const ContentKey& content);
    const Record* find(const ContentKey& content) const;
    // The size to rasterise now, if any.
    static std::optional<RasterSize> decide(const Record* r, RasterSize shown, RasterSize rest);
    const Entry* best(Record& r, RasterSize shown, RasterSize rest);
    const Entry& insert(Record& r, RasterSize size, SDL_Surface* surface);
    void dropAll();
    void learnShownPart(uint64_t contentHash, SDL_Surface* surface);
    void drop(Record& r, bool staleOnly);
    void evict();
    static void release(Entry& e);

    SDL_Renderer* renderer_;
    size_t minBytes_;
    size_t perPixel_;
    size_t budget_;
    size_t bytes_ = 0;
    bool pixelsOnly_ = false;
    bool keepStale_ = false;
    bool anyStale_ = false;
    bool replacedStale_ = false;
    bool grewShownPart_ = false;
    bool learnShown_ = false;
    int outputWidth_ = -1;
    int outputHeight_ = -1;
    uint64_t frame_ = 1;
    long long rasterisations_ = 0;
    long long rerasterisations_ = 0;
    Lru lru_;                                       // most recently used first
    std::unordered_map<uint64_t, Record> records_;  // content hash -> its textures
    // Content hash -> what its rasters show (two contents sharing a hash share one part: larger).
    std::unordered_map<uint64_t, ShownPart> shown_;
};

}  // namespace sdlbackend
