// The software path's own drawing: a frame's fills and picture copies are recorded, then drawn
// into a 32-bit surface in horizontal bands, one band per thread at a time.
//
// SDL's software renderer draws a scaled or turned blended picture in two or three passes through
// temporary surfaces it allocates for each copy, and blends one pixel at a time; a page bouncing
// open on a large window then costs tens of milliseconds a frame. Here every copy is one pass:
// each target pixel is mapped back into the picture, sampled bilinearly from premultiplied pixels
// (no dark fringe where a transparent edge is filtered) and blended at once, four pixels at a time.
// Bands never overlap and each draws every operation in order, so the picture does not depend on
// how many threads drew it.
//
// The blend is the usual "over": dst = src·mod + dst·(1 − a), in bytes rounded to nearest.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/BandWorkers.h"

namespace sdlbackend {

class SoftwareCanvas {
  public:
    // A picture's pixels: ARGB8888, colour premultiplied by alpha.
    struct Picture {
        const uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
        int width = 0;
        int height = 0;
    };

    // `threads` draw the bands (the caller's own included); 0 picks what the machine has.
    explicit SoftwareCanvas(int threads = 0);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Surfaces it draws into: 32 bits a pixel, ARGB or RGB with the alpha byte unused.
    static bool canDrawInto(const SDL_Surface* target);

    // Starts a frame on `target` (false, and nothing is drawn, when it cannot draw into it). With
    // `areas` (disjoint rectangles of the target) only the pixels inside them are drawn; each is
    // drawn exactly as the whole frame would draw it.
    bool begin(SDL_Surface* target, const std::vector<SDL_Rect>* areas = nullptr);
    // A rectangle of one colour; `blend` false writes the colour as it is.
    void fill(const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color, bool blend);
    // A parallelogram of one colour: corner `origin`, sides `along` and `down` (target pixels).
    void fillTurned(const SDL_Rect& clip, SDL_FPoint origin, SDL_FPoint along, SDL_FPoint down,
                    SDL_Color color, bool blend);
    // The part `src` of `picture` drawn into `dst`, turned by `angle` degrees clockwise about
    // `center` (relative to dst), mirrored as asked, its colour and alpha multiplied by `mod`.
    void copy(const SDL_Rect& clip, const Picture& picture, const SDL_Rect& src, const SDL_FRect& dst,
              double angle, SDL_FPoint center, bool flipX, bool flipY, SDL_Color mod, bool blend);
    // Draws everything recorded since begin().
    void finish();

    int threads() const { return workers_.threads(); }
    // Rows drawn eight pixels at a time where the processor can (the default), or four: the same
    // pixels either way (tests compare them). Returns whether the wide path is on now.
    static bool setWideVectors(bool on);
    // Operations recorded in the last frame.
    size_t operations() const;
    // Target pixels inside the boxes of the last frame's operations: how much it had to draw.
    long long coveredPixels() const;

  private:
    struct Op;
    // An upright copy's columns: the two picture pixels each target column mixes, and how much
    // of the right one (repeated for the four bytes of a pixel).
    struct Taps {
        std::vector<int32_t> left, right;
        std::vector<uint16_t> weight;
    };
    static void sampleCopyRow(uint32_t* dst, const uint32_t* mixed, const Taps& taps, int n,
                              const uint16_t* mul, bool modulated, bool blend);
    void drawBand(int band, int worker);
    // Rows [top, end) of the areas, every operation in order.
    void drawRows(int top, int end, int worker);
    // The part [x0, x1) × [y0, y1) of one operation.
    void drawOp(const Op& op, int x0, int y0, int x1, int y1, int worker);
    static void bandJob(void* self, int band, int worker);
    void mapped(const SDL_Rect& clip, const Picture* picture, const SDL_Rect& src, SDL_FPoint origin,
                SDL_FPoint along, SDL_FPoint down, SDL_Color color, bool blend);

    BandWorkers workers_;
    SDL_Surface* target_ = nullptr;
    SDL_Rect bounds_{};
    int bands_ = 1;
    std::vector<SDL_Rect> areas_;  // where this frame draws
    long long areaPixels_ = 0;
    std::vector<Op> ops_;
    std::vector<std::vector<uint32_t>> scratch_;  // a row of samples for each thread
    std::vector<std::vector<uint32_t>> spans_;    // and a row of two picture rows mixed
    std::vector<Taps> taps_;
};

}  // namespace sdlbackend
