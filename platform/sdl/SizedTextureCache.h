// Textures rasterised at the size a picture rests at on the current output, kept by content and
// size within a byte budget that follows the output's pixel count (least recently used first out,
// never one used in the current frame).
//
// Motion never makes new rasters: a picture shown at a size it has no texture for is drawn from a
// texture it already has, scaled by the renderer. A size is rasterised only when the picture has no
// texture at all yet (its first frame: at the caller's guess of its rest size), or when the picture
// has stayed at that size for kRestFrames frames in a row (it came to rest there). A new output size
// throws every texture out, so a resize rasterises each picture once.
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
    static ContentKey of(std::string_view a, std::string_view b = {}, std::string_view c = {}, int64_t number = 0);
    bool matches(const std::string& joined) const;
    std::string joined() const;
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

    // The budget is `bytesPerOutputPixel` for each pixel of the output, never below `minBytes`.
    SizedTextureCache(SDL_Renderer* renderer, size_t minBytes, size_t bytesPerOutputPixel);
    ~SizedTextureCache();
    SizedTextureCache(const SizedTextureCache&) = delete;
    SizedTextureCache& operator=(const SizedTextureCache&) = delete;

    // Starts a frame on an output of this many pixels, drawn at `scale` pixels per world unit. A
    // new output size forgets every texture; a picture's first raster on it is then the size it
    // rested at before, rescaled, so each picture is rasterised once for the new size.
    void beginFrame(int outputWidth, int outputHeight, double scale = 1.0);

    // The texture to draw `content` from when it is shown at `shown`; `firstGuess` is the size
    // rasterised when the content has no texture yet. `rasterize(RasterSize)` returns a new
    // SDL_Surface* (or null); the cache turns it into a texture and frees it.
    template <class Rasterize>
    const Entry& get(const ContentKey& content, RasterSize shown, RasterSize firstGuess, Rasterize&& rasterize) {
        Record& r = record(content);
        const std::optional<RasterSize> make = decide(r, shown, firstGuess, true);
        if (!make) return *best(r, shown);
        ++rasterisations_;
        return insert(r, *make, rasterize(*make));
    }
    // What get() would rasterise for this request now (nothing when it would draw from a texture
    // it has), and a way to hand that in made elsewhere: surfaces can then be made on several
    // threads at once and only turned into textures here. Neither changes what get() decides.
    std::optional<RasterSize> plan(const ContentKey& content, RasterSize shown, RasterSize firstGuess) const;
    void insertPrepared(const ContentKey& content, RasterSize size, SDL_Surface* surface);

    size_t bytes() const { return bytes_; }
    size_t budget() const { return budget_; }
    size_t count() const { return lru_.size(); }
    size_t pictures() const { return records_.size(); }
    long long rasterisations() const { return rasterisations_; }
    // Of those, rasters of a picture that already had a texture on this output (a rest size).
    long long rerasterisations() const { return rerasterisations_; }

    // Frames a picture must stay at one size before that size gets a texture of its own: longer
    // than any pause an animation makes on one pixel size, short enough that art which rests at
    // an unforeseen size is sharp again within a moment.
    static constexpr uint64_t kRestFrames = 30;

private:
    struct Slot {
        Entry entry;
        uint64_t contentHash = 0;
        uint64_t lastUsed = 0;
    };
    using Lru = std::list<Slot>;
    struct Candidate {  // a size the content was shown at without a texture of that size
        RasterSize size;
        uint64_t since = 0;  // first frame of the current run of frames it was shown at
        uint64_t last = 0;
    };
    struct Record {
        std::string content;
        int64_t number = 0;
        uint64_t hash = 0;
        std::vector<Lru::iterator> slots;  // its textures, one per size
        std::array<Candidate, 4> candidates{};
        std::vector<RasterSize> resized;  // after a new output size: its old sizes, rescaled, latest first
    };

    Record& record(const ContentKey& content);
    const Record* find(const ContentKey& content) const;
    // The size to rasterise now, if any; `track` notes the showing for the rest test.
    std::optional<RasterSize> decide(Record& r, RasterSize shown, RasterSize firstGuess, bool track);
    std::optional<RasterSize> decideConst(const Record* r, RasterSize shown, RasterSize firstGuess) const;
    const Entry* best(Record& r, RasterSize shown);
    const Entry& insert(Record& r, RasterSize size, SDL_Surface* surface);
    void dropAll();
    void forgetForNewOutput(double k);
    void evict();

    SDL_Renderer* renderer_;
    size_t minBytes_;
    size_t perPixel_;
    size_t budget_;
    size_t bytes_ = 0;
    int outputWidth_ = -1;
    int outputHeight_ = -1;
    double scale_ = 0.0;
    uint64_t frame_ = 1;
    long long rasterisations_ = 0;
    long long rerasterisations_ = 0;
    Lru lru_;  // most recently used first
    std::unordered_map<uint64_t, Record> records_;  // content hash -> its textures
};

}  // namespace sdlbackend
