#include "platform/sdl/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define POTION_CANVAS_AVX2 1
#include <immintrin.h>
#endif
#include <atomic>

namespace sdlbackend {

namespace {
// Frames that draw no more pixels than this are drawn on the calling thread alone.
constexpr long long kOneThreadPixels = 700000;
}  // namespace

struct SoftwareCanvas::Op {
    enum class Kind : uint8_t { Fill, Copy, Mapped };
    Kind kind = Kind::Fill;
    bool blend = true;
    bool modulated = false;
    bool hasPicture = false;
    SDL_Rect box{};                       // the target pixels it may touch, inside its clip and the target
    uint32_t color = 0;                   // a fill's colour: premultiplied when blended, as given when not
    uint16_t mul[4]{255, 255, 255, 255};  // a copy's multipliers for b, g, r, a
    Picture picture;
    SDL_Rect src{};
    int sx = 0, sy = 0;  // a one-to-one copy: the picture pixel drawn at the box's corner
    // A mapped op: target point (x, y) → (s, t) in the unit square of the parallelogram.
    double s0 = 0, sxx = 0, sxy = 0, t0 = 0, txx = 0, txy = 0;

    // Copies `p`, its colour multiplied by mod's and every byte by mod's alpha (premultiplied).
    void setPicture(const Picture& p, SDL_Color mod);
};

namespace {

inline uint32_t div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

inline uint32_t modulate(uint32_t p, const uint16_t* m) {
    return (div255(((p >> 24) & 0xFF) * m[3]) << 24) | (div255(((p >> 16) & 0xFF) * m[2]) << 16) |
           (div255(((p >> 8) & 0xFF) * m[1]) << 8) | div255((p & 0xFF) * m[0]);
}

// Premultiplied `s` over `d`.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t keep = 255 - (s >> 24);
    if (keep == 255) return d;
    if (keep == 0) return s;
    return s + ((div255(((d >> 24) & 0xFF) * keep) << 24) | (div255(((d >> 16) & 0xFF) * keep) << 16) |
                (div255(((d >> 8) & 0xFF) * keep) << 8) | div255((d & 0xFF) * keep));
}

#if defined(__SSE2__)
inline __m128i div255x(__m128i v) {
    v = _mm_add_epi16(v, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}
inline __m128i alphas(__m128i px16) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}
// Two pixels in 16-bit lanes: s + d·(255 − a)/255.
inline __m128i over16(__m128i s, __m128i d) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alphas(s));
    return _mm_add_epi16(s, div255x(_mm_mullo_epi16(d, keep)));
}
#endif

#if defined(__SSE2__)
// Four premultiplied pixels `s` into dst[0..3]: multiplied by `m` (the multipliers of two pixels)
// when modulated, over what is there when blending.
inline void put4(uint32_t* dst, __m128i s, __m128i m, bool modulated, bool blend) {
    const __m128i zero = _mm_setzero_si128();
    if (blend) {
        // Four transparent pixels change nothing; four opaque ones unmodulated replace.
        const __m128i a = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;
        if (!modulated && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
            return;
        }
    }
    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
    if (modulated) {
        lo = div255x(_mm_mullo_epi16(lo, m));
        hi = div255x(_mm_mullo_epi16(hi, m));
    }
    if (blend) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
        lo = over16(lo, _mm_unpacklo_epi8(d, zero));
        hi = over16(hi, _mm_unpackhi_epi8(d, zero));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}

inline __m128i multipliers(const uint16_t* mul) {
    return _mm_setr_epi16(static_cast<short>(mul[0]), static_cast<short>(mul[1]), static_cast<short>(mul[2]),
                          static_cast<short>(mul[3]), static_cast<short>(mul[0]), static_cast<short>(mul[1]),
                          static_cast<short>(mul[2]), static_cast<short>(mul[3]));
}
#endif

#if defined(POTION_CANVAS_AVX2)
// Eight pixels at a time where the processor has AVX2 (asked once, at run time): the same
// arithmetic as put4's in each 16-bit lane, so every pixel comes out as the narrower paths make it.
std::atomic<bool> wide{__builtin_cpu_supports("avx2") != 0};

__attribute__((target("avx2"))) inline __m256i div255y(__m256i v) {
    v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i over16y(__m256i s, __m256i d) {
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_add_epi16(s, div255y(_mm256_mullo_epi16(d, keep)));
}
__attribute__((target("avx2"))) inline void put8(uint32_t* dst, __m256i s, __m256i m, bool modulated,
                                                 bool blend) {
    const __m256i zero = _mm256_setzero_si256();
    if (blend) {
        const __m256i a = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) return;
        if (!modulated && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(255))) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
            return;
        }
    }
    __m256i lo = _mm256_unpacklo_epi8(s, zero), hi = _mm256_unpackhi_epi8(s, zero);
    if (modulated) {
        lo = div255y(_mm256_mullo_epi16(lo, m));
        hi = div255y(_mm256_mullo_epi16(hi, m));
    }
    if (blend) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
        lo = over16y(lo, _mm256_unpacklo_epi8(d, zero));
        hi = over16y(hi, _mm256_unpackhi_epi8(d, zero));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), _mm256_packus_epi16(lo, hi));
}

// copyRow's first pixels, eight at a time: how many it did.
__attribute__((target("avx2"))) int copyRow8(uint32_t* dst, const uint32_t* src, int n, const uint16_t* mul,
                                             bool modulated, bool blend) {
    const __m256i m = _mm256_broadcastsi128_si256(multipliers(mul));
    int i = 0;
    for (; i + 8 <= n; i += 8)
        put8(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), m, modulated, blend);
    return i;
}

// sampleCopyRow's first pixels, eight at a time: how many it did.
__attribute__((target("avx2"))) int sampleCopyRow8(uint32_t* dst, const uint32_t* mixed, const int32_t* left,
                                                   const int32_t* right, const uint16_t* weight, int n,
                                                   const uint16_t* mul, bool modulated, bool blend) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i m = _mm256_broadcastsi128_si256(multipliers(mul));
    const int* base = reinterpret_cast<const int*>(mixed);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // Loaded one by one: a gather is slower than eight loads on many processors.
        const __m256i a =
            _mm256_setr_epi32(base[left[i]], base[left[i + 1]], base[left[i + 2]], base[left[i + 3]],
                              base[left[i + 4]], base[left[i + 5]], base[left[i + 6]], base[left[i + 7]]);
        const __m256i b =
            _mm256_setr_epi32(base[right[i]], base[right[i + 1]], base[right[i + 2]], base[right[i + 3]],
                              base[right[i + 4]], base[right[i + 5]], base[right[i + 6]], base[right[i + 7]]);
        // Weights of pixels 0-3 and 4-7, four lanes each; the unpacked halves hold pixels 0, 1 | 4, 5
        // (low) and 2, 3 | 6, 7 (high).
        const __m256i w03 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + 4 * i));
        const __m256i w47 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weight + 4 * i + 16));
        const __m256i wlo = _mm256_permute2x128_si256(w03, w47, 0x20);
        const __m256i whi = _mm256_permute2x128_si256(w03, w47, 0x31);
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), _mm256_sub_epi16(full, wlo)),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wlo)),
            8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), _mm256_sub_epi16(full, whi)),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), whi)),
            8);
        put8(dst + i, _mm256_packus_epi16(lo, hi), m, modulated, blend);
    }
    return i;
}

inline bool useWide() {
    return wide.load(std::memory_order_relaxed);
}
#endif

// One premultiplied pixel `s` onto `d`, as put4 does four.
inline uint32_t put1(uint32_t d, uint32_t s, const uint16_t* mul, bool modulated, bool blend) {
    const uint32_t m = modulated ? modulate(s, mul) : s;
    return blend ? over(m, d) : m;
}

// dst[i] = src[i]·mul (when modulated), over dst[i] when blending.
void copyRow(uint32_t* dst, const uint32_t* src, int n, const uint16_t* mul, bool modulated, bool blend) {
    if (!blend && !modulated) {
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        return;
    }
    int i = 0;
#if defined(POTION_CANVAS_AVX2)
    if (useWide()) i = copyRow8(dst, src, n, mul, modulated, blend);
#endif
#if defined(__SSE2__)
    const __m128i m = multipliers(mul);
    for (; i + 4 <= n; i += 4)
        put4(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), m, modulated, blend);
#endif
    for (; i < n; ++i) dst[i] = put1(dst[i], src[i], mul, modulated, blend);
}

void fillRow(uint32_t* dst, int n, uint32_t color, bool blend) {
    if (!blend || (color >> 24) == 255) {
        std::fill_n(dst, n, color);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alphas(c));
    for (; i + 4 <= n; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = _mm_add_epi16(c, div255x(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
        const __m128i hi = _mm_add_epi16(c, div255x(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = over(color, dst[i]);
}

// a + (b − a)·w/256 on the four bytes at once, two in each half of the word.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
    constexpr uint32_t kRedBlue = 0x00FF00FFu;
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & kRedBlue) * iw + (b & kRedBlue) * w) >> 8) & kRedBlue;
    const uint32_t ag = (((a >> 8) & kRedBlue) * iw + ((b >> 8) & kRedBlue) * w) & ~kRedBlue;
    return rb | ag;
}

// out[i] = a[i] + (b[i] − a[i])·w/256, the two rows of a bilinear sample mixed once.
void mixRows(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, uint32_t w) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wb = _mm_set1_epi16(static_cast<short>(w)),
                  wa = _mm_set1_epi16(static_cast<short>(256 - w));
    for (; i + 4 <= n; i += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                                        _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb)),
                                          8);
        const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                                        _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb)),
                                          8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) out[i] = lerp(a[i], b[i], w);
}

}  // namespace

// Samples a row of the two picture rows mixed (`mixed`) at each column's taps and puts the samples
// straight into `dst` as copyRow() puts a row: one pass over the row.
void SoftwareCanvas::sampleCopyRow(uint32_t* dst, const uint32_t* mixed, const Taps& taps, int n,
                                   const uint16_t* mul, bool modulated, bool blend) {
    const int32_t* left = taps.left.data();
    const int32_t* right = taps.right.data();
    const uint16_t* weight = taps.weight.data();
    int i = 0;
#if defined(POTION_CANVAS_AVX2)
    if (useWide()) i = sampleCopyRow8(dst, mixed, left, right, weight, n, mul, modulated, blend);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    const __m128i m = multipliers(mul);
    for (; i + 4 <= n; i += 4) {
        const __m128i a =
            _mm_setr_epi32(static_cast<int>(mixed[left[i]]), static_cast<int>(mixed[left[i + 1]]),
                           static_cast<int>(mixed[left[i + 2]]), static_cast<int>(mixed[left[i + 3]]));
        const __m128i b =
            _mm_setr_epi32(static_cast<int>(mixed[right[i]]), static_cast<int>(mixed[right[i + 1]]),
                           static_cast<int>(mixed[right[i + 2]]), static_cast<int>(mixed[right[i + 3]]));
        const __m128i w0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + 4 * i));
        const __m128i w1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + 4 * i + 8));
        const __m128i lo =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_sub_epi16(full, w0)),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), w0)),
                           8);
        const __m128i hi =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_sub_epi16(full, w1)),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), w1)),
                           8);
        put4(dst + i, _mm_packus_epi16(lo, hi), m, modulated, blend);
    }
#endif
    for (; i < n; ++i)
        dst[i] = put1(dst[i], lerp(mixed[left[i]], mixed[right[i]], weight[4 * i]), mul, modulated, blend);
}

namespace {

inline uint32_t* targetRow(SDL_Surface* t, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<Uint8*>(t->pixels) + static_cast<ptrdiff_t>(y) * t->pitch);
}

uint32_t premultiplied(SDL_Color c) {
    return (static_cast<uint32_t>(c.a) << 24) | (div255(static_cast<uint32_t>(c.r) * c.a) << 16) |
           (div255(static_cast<uint32_t>(c.g) * c.a) << 8) | div255(static_cast<uint32_t>(c.b) * c.a);
}
uint32_t straight(SDL_Color c) {
    return (static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
           (static_cast<uint32_t>(c.g) << 8) | c.b;
}

// The x range [first, end) of target pixels in row y (centre yc) whose centres lie where
// a + b·xc is in [0, 1).
void narrow(double a, double b, double& lo, double& hi) {
    if (std::fabs(b) < 1e-12) {
        if (a < 0.0 || a >= 1.0) hi = lo;  // none of the row
        return;
    }
    double x0 = -a / b, x1 = (1.0 - a) / b;
    if (x0 > x1) std::swap(x0, x1);
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
}

}  // namespace

void SoftwareCanvas::Op::setPicture(const Picture& p, SDL_Color mod) {
    picture = p;
    hasPicture = true;
    const uint32_t a = mod.a;
    mul[0] = static_cast<uint16_t>(div255(mod.b * a));
    mul[1] = static_cast<uint16_t>(div255(mod.g * a));
    mul[2] = static_cast<uint16_t>(div255(mod.r * a));
    mul[3] = static_cast<uint16_t>(a);
    modulated = mul[0] != 255 || mul[1] != 255 || mul[2] != 255 || a != 255;
}

SoftwareCanvas::SoftwareCanvas(int threads)
    : workers_(threads > 0 ? threads : BandWorkers::defaultThreads()) {
    scratch_.resize(static_cast<size_t>(workers_.threads()));
    spans_.resize(static_cast<size_t>(workers_.threads()));
    taps_.resize(static_cast<size_t>(workers_.threads()));
    // Room for a busy frame's operations from the start: a frame with one more copy than any
    // before it should not be the one that allocates.
    ops_.reserve(4096);
}

SoftwareCanvas::~SoftwareCanvas() = default;

bool SoftwareCanvas::setWideVectors(bool on) {
#if defined(POTION_CANVAS_AVX2)
    if (on && !__builtin_cpu_supports("avx2")) return false;
    wide.store(on, std::memory_order_relaxed);
    return on;
#else
    (void)on;
    return false;
#endif
}

size_t SoftwareCanvas::operations() const {
    return ops_.size();
}

long long SoftwareCanvas::coveredPixels() const {
    long long n = 0;
    for (const Op& op : ops_) n += static_cast<long long>(op.box.w) * op.box.h;
    return n;
}

bool SoftwareCanvas::canDrawInto(const SDL_Surface* target) {
    if (!target || !target->format || !target->pixels || target->format->BytesPerPixel != 4) return false;
    const Uint32 f = target->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

bool SoftwareCanvas::begin(SDL_Surface* target, const std::vector<SDL_Rect>* areas) {
    ops_.clear();
    target_ = canDrawInto(target) ? target : nullptr;
    if (!target_) return false;
    bounds_ = {0, 0, target_->w, target_->h};
    areas_.clear();
    areaPixels_ = 0;
    if (!areas) {
        areas_.push_back(bounds_);
    } else {
        for (const SDL_Rect& a : *areas) {
            SDL_Rect in{};
            if (SDL_IntersectRect(&a, &bounds_, &in)) areas_.push_back(in);
        }
    }
    for (const SDL_Rect& a : areas_) areaPixels_ += static_cast<long long>(a.w) * a.h;
    // Several bands a thread, taken as each thread comes free: a popup in the middle of the
    // screen is most of a frame's work, and equal shares of rows would leave most threads idle.
    // At least eight even on one thread: a band's rows stay in the cache while every operation
    // over them is drawn. Not thinner than 32 rows, where walking the operations costs more than
    // it saves.
    bands_ = std::clamp(target_->h / 32, 1, std::max(8, 4 * workers_.threads()));
    for (auto& row : scratch_)
        if (row.size() < static_cast<size_t>(target_->w)) row.resize(static_cast<size_t>(target_->w));
    // A picture is never rasterised wider than twice the output's longer side.
    const auto span = static_cast<size_t>(2 * std::max(target_->w, target_->h) + 2);
    for (auto& row : spans_)
        if (row.size() < span) row.resize(span);
    for (Taps& t : taps_)
        if (t.left.size() < static_cast<size_t>(target_->w)) {
            t.left.resize(static_cast<size_t>(target_->w));
            t.right.resize(static_cast<size_t>(target_->w));
            t.weight.resize(4 * static_cast<size_t>(target_->w));
        }
    return true;
}

void SoftwareCanvas::fill(const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color, bool blend) {
    if (!target_ || (blend && color.a == 0)) return;
    Op op;
    op.kind = Op::Kind::Fill;
    op.blend = blend;
    op.color = blend ? premultiplied(color) : straight(color);
    SDL_Rect limit{};
    if (!SDL_IntersectRect(&clip, &bounds_, &limit) || !SDL_IntersectRect(&rect, &limit, &op.box)) return;
    ops_.push_back(op);
}

void SoftwareCanvas::fillTurned(const SDL_Rect& clip, SDL_FPoint origin, SDL_FPoint along, SDL_FPoint down,
                                SDL_Color color, bool blend) {
    if (!target_ || (blend && color.a == 0)) return;
    mapped(clip, nullptr, {}, origin, along, down, color, blend);
}

void SoftwareCanvas::copy(const SDL_Rect& clip, const Picture& picture, const SDL_Rect& src,
                          const SDL_FRect& dst, double angle, SDL_FPoint center, bool flipX, bool flipY,
                          SDL_Color mod, bool blend) {
    if (!target_ || !picture.pixels || picture.width <= 0 || picture.height <= 0) return;
    if (!(dst.w > 0.0f) || !(dst.h > 0.0f) || (blend && mod.a == 0)) return;
    SDL_Rect part = src;
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    if (!SDL_IntersectRect(&part, &whole, &part)) return;
    const bool whole_pixels = dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    if (angle == 0.0 && !flipX && !flipY && whole_pixels && dst.w == static_cast<float>(part.w) &&
        dst.h == static_cast<float>(part.h)) {
        Op op;
        op.kind = Op::Kind::Copy;
        op.blend = blend;
        op.setPicture(picture, mod);
        const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), part.w, part.h};
        SDL_Rect limit{};
        if (!SDL_IntersectRect(&clip, &bounds_, &limit) || !SDL_IntersectRect(&at, &limit, &op.box)) return;
        op.sx = part.x + (op.box.x - at.x);
        op.sy = part.y + (op.box.y - at.y);
        ops_.push_back(op);
        return;
    }
    // Turned about the centre: the corner and the two sides of the drawn rectangle.
    const double rad = angle * M_PI / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    const double cx = dst.x + center.x, cy = dst.y + center.y;
    auto turn = [&](double x, double y) {
        return SDL_FPoint{static_cast<float>(x * cs - y * sn), static_cast<float>(x * sn + y * cs)};
    };
    const SDL_FPoint rel = turn(-center.x, -center.y);
    SDL_FPoint origin{static_cast<float>(cx + rel.x), static_cast<float>(cy + rel.y)};
    SDL_FPoint along = turn(dst.w, 0.0), down = turn(0.0, dst.h);
    if (flipX) {
        origin = {origin.x + along.x, origin.y + along.y};
        along = {-along.x, -along.y};
    }
    if (flipY) {
        origin = {origin.x + down.x, origin.y + down.y};
        down = {-down.x, -down.y};
    }
    mapped(clip, &picture, part, origin, along, down, mod, blend);
}

void SoftwareCanvas::mapped(const SDL_Rect& clip, const Picture* picture, const SDL_Rect& src,
                            SDL_FPoint origin, SDL_FPoint along, SDL_FPoint down, SDL_Color color,
                            bool blend) {
    const double det = static_cast<double>(along.x) * down.y - static_cast<double>(down.x) * along.y;
    if (std::fabs(det) < 1e-9) return;
    Op op;
    op.kind = Op::Kind::Mapped;
    op.blend = blend;
    op.sxx = down.y / det;
    op.sxy = -down.x / det;
    op.s0 = -(op.sxx * origin.x + op.sxy * origin.y);
    op.txx = -along.y / det;
    op.txy = along.x / det;
    op.t0 = -(op.txx * origin.x + op.txy * origin.y);
    if (picture) {
        op.setPicture(*picture, color);
        op.src = src;
    } else {
        op.color = blend ? premultiplied(color) : straight(color);
    }
    // The box of the four corners.
    const float xs[4] = {origin.x, origin.x + along.x, origin.x + down.x, origin.x + along.x + down.x};
    const float ys[4] = {origin.y, origin.y + along.y, origin.y + down.y, origin.y + along.y + down.y};
    const float minX = *std::min_element(xs, xs + 4), maxX = *std::max_element(xs, xs + 4);
    const float minY = *std::min_element(ys, ys + 4), maxY = *std::max_element(ys, ys + 4);
    if (!(maxX - minX < 1e7f) || !(maxY - minY < 1e7f)) return;  // not a number, or absurdly far
    const SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                       static_cast<int>(std::ceil(maxX) - std::floor(minX)) + 1,
                       static_cast<int>(std::ceil(maxY) - std::floor(minY)) + 1};
    SDL_Rect limit{};
    if (!SDL_IntersectRect(&clip, &bounds_, &limit) || !SDL_IntersectRect(&box, &limit, &op.box)) return;
    ops_.push_back(op);
}

void SoftwareCanvas::finish() {
    if (!target_ || ops_.empty() || areas_.empty()) return;
    const bool locked = SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) == 0;
    if (areaPixels_ <= kOneThreadPixels) {
        // A few changed places (a frame at rest): waking the other threads would cost more than
        // they take off.
        drawRows(0, bounds_.h, 0);
    } else {
        workers_.run(bands_, &SoftwareCanvas::bandJob, this);
    }
    if (locked) SDL_UnlockSurface(target_);
}

void SoftwareCanvas::bandJob(void* self, int band, int worker) {
    static_cast<SoftwareCanvas*>(self)->drawBand(band, worker);
}

void SoftwareCanvas::drawBand(int band, int worker) {
    const int h = bounds_.h;
    drawRows(static_cast<int>(static_cast<long long>(h) * band / bands_),
             static_cast<int>(static_cast<long long>(h) * (band + 1) / bands_), worker);
}

void SoftwareCanvas::drawRows(int top, int end, int worker) {
    for (const SDL_Rect& a : areas_) {
        const int ay0 = std::max(a.y, top), ay1 = std::min(a.y + a.h, end);
        if (ay0 >= ay1) continue;
        for (const Op& op : ops_) {
            const int y0 = std::max(op.box.y, ay0), y1 = std::min(op.box.y + op.box.h, ay1);
            const int x0 = std::max(op.box.x, a.x), x1 = std::min(op.box.x + op.box.w, a.x + a.w);
            if (y0 < y1 && x0 < x1) drawOp(op, x0, y0, x1, y1, worker);
        }
    }
}

void SoftwareCanvas::drawOp(const Op& op, int x0, int y0, int x1, int y1, int worker) {
    uint32_t* samples = scratch_[static_cast<size_t>(worker)].data();
    {
        switch (op.kind) {
            case Op::Kind::Fill:
                for (int y = y0; y < y1; ++y)
                    fillRow(targetRow(target_, y) + x0, x1 - x0, op.color, op.blend);
                break;
            case Op::Kind::Copy:
                for (int y = y0; y < y1; ++y) {
                    const uint32_t* from = op.picture.pixels +
                                           static_cast<ptrdiff_t>(op.sy + (y - op.box.y)) * op.picture.pitch +
                                           op.sx + (x0 - op.box.x);
                    copyRow(targetRow(target_, y) + x0, from, x1 - x0, op.mul, op.modulated, op.blend);
                }
                break;
            case Op::Kind::Mapped: {
                const SDL_Rect& s = op.src;
                const int32_t minU = s.x << 16, maxU = (s.x + s.w - 1) << 16;
                const int32_t minV = s.y << 16, maxV = (s.y + s.h - 1) << 16;
                // Not turned (mirrored or not): a row of the target is one row of the picture.
                const bool axisAligned = op.sxy == 0.0 && op.txx == 0.0;
                // Its columns' taps are then the same in every row: worked out once.
                Taps& taps = taps_[static_cast<size_t>(worker)];
                int tapsFirst = -1, tapsCount = -1;
                for (int y = y0; y < y1; ++y) {
                    const double yc = y + 0.5;
                    const double sa = op.s0 + op.sxy * yc, ta = op.t0 + op.txy * yc;
                    double lo = x0 + 0.5, hi = x1 + 0.5;
                    narrow(sa, op.sxx, lo, hi);
                    narrow(ta, op.txx, lo, hi);
                    if (!(lo < hi)) continue;
                    const int first = std::max(x0, static_cast<int>(std::ceil(lo - 0.5)));
                    const int end = std::min(x1, static_cast<int>(std::ceil(hi - 0.5)));
                    if (first >= end) continue;
                    uint32_t* out = targetRow(target_, y) + first;
                    const int n = end - first;
                    if (!op.hasPicture) {
                        fillRow(out, n, op.color, op.blend);
                        continue;
                    }
                    // Picture coordinates of the first pixel and their step, in 16.16. Stepped from
                    // the operation's own first column, so a pixel samples the same place however
                    // the row is cut (by the areas of the frame, by the bands).
                    const double xc = op.box.x + 0.5;
                    const double u = s.x + (sa + op.sxx * xc) * s.w - 0.5,
                                 v = s.y + (ta + op.txx * xc) * s.h - 0.5;
                    const int64_t du = std::llround(op.sxx * s.w * 65536.0),
                                  dv = std::llround(op.txx * s.h * 65536.0);
                    int64_t fu = std::llround(u * 65536.0) + du * (first - op.box.x);
                    int64_t fv = std::llround(v * 65536.0) + dv * (first - op.box.x);
                    const uint32_t* pixels = op.picture.pixels;
                    const ptrdiff_t pitch = op.picture.pitch;
                    const int lastX = s.x + s.w - 1, lastY = s.y + s.h - 1;
                    auto clampU = [&](int64_t f) {
                        return static_cast<int32_t>(std::clamp<int64_t>(f, minU, maxU));
                    };
                    const int spanA = clampU(fu) >> 16, spanB = clampU(fu + du * (n - 1)) >> 16;
                    const int spanLo = std::min(spanA, spanB),
                              spanHi = std::min(std::max(spanA, spanB) + 1, lastX);
                    std::vector<uint32_t>& rowBuffer = spans_[static_cast<size_t>(worker)];
                    const int spanWidth = spanHi - spanLo + 1;
                    if (axisAligned && static_cast<size_t>(spanWidth) <= rowBuffer.size() &&
                        spanWidth <= 2 * n + 2) {
                        // Upright and not shrunk much: the two picture rows are mixed once across
                        // the span the row needs, then each pixel mixes two neighbours of that.
                        // (Shrunk further, the span outgrows the row: each pixel takes its four.)
                        const auto cv = static_cast<int32_t>(std::clamp<int64_t>(fv, minV, maxV));
                        const int ty = cv >> 16;
                        const uint32_t wy = (static_cast<uint32_t>(cv) >> 8) & 0xFF;
                        const uint32_t* r0 = pixels + ty * pitch;
                        const uint32_t* mixed = r0;
                        if (wy != 0) {
                            const uint32_t* r1 = pixels + std::min(ty + 1, lastY) * pitch;
                            mixRows(rowBuffer.data(), r0 + spanLo, r1 + spanLo, spanHi - spanLo + 1, wy);
                            mixed = rowBuffer.data() - spanLo;
                        }
                        if (first != tapsFirst || n != tapsCount) {
                            for (int i = 0; i < n; ++i, fu += du) {
                                const int32_t cu = clampU(fu);
                                const int tx = cu >> 16;
                                const auto w = static_cast<uint16_t>((static_cast<uint32_t>(cu) >> 8) & 0xFF);
                                taps.left[static_cast<size_t>(i)] = tx;
                                taps.right[static_cast<size_t>(i)] = std::min(tx + 1, lastX);
                                std::fill_n(taps.weight.begin() + 4 * static_cast<ptrdiff_t>(i), 4, w);
                            }
                            tapsFirst = first;
                            tapsCount = n;
                        }
                        sampleCopyRow(out, mixed, taps, n, op.mul, op.modulated, op.blend);
                        continue;
                    } else {
                        // A pixel's four picture pixels and its two weights.
                        struct Tap {
                            uint32_t a, b, c, d, wx, wy;
                        };
                        const auto tap = [&](int64_t atU, int64_t atV) {
                            const int32_t cu = clampU(atU);
                            const auto cv = static_cast<int32_t>(std::clamp<int64_t>(atV, minV, maxV));
                            const int tx = cu >> 16, ty = cv >> 16;
                            const uint32_t* r0 = pixels + ty * pitch;
                            const uint32_t* r1 = pixels + std::min(ty + 1, lastY) * pitch;
                            const int tx1 = std::min(tx + 1, lastX);
                            return Tap{r0[tx],
                                       r0[tx1],
                                       r1[tx],
                                       r1[tx1],
                                       (static_cast<uint32_t>(cu) >> 8) & 0xFF,
                                       (static_cast<uint32_t>(cv) >> 8) & 0xFF};
                        };
                        int i = 0;
#if defined(__SSE2__)
                        // Two pixels at a time in 16-bit lanes, each mix the same floor((x·(256 − w) +
                        // y·w) / 256) as lerp(), so a pixel comes out the same in either path.
                        const __m128i zero = _mm_setzero_si128();
                        const __m128i full = _mm_set1_epi16(256);
                        const auto mix = [&](__m128i from, __m128i to, __m128i w) {
                            return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(from, _mm_sub_epi16(full, w)),
                                                                _mm_mullo_epi16(to, w)),
                                                  8);
                        };
                        // A pixel's two neighbours in a row come in one load: [left, right] in 64 bits
                        // (at the picture's last column both are that column).
                        struct Pair {
                            __m128i top, bottom;
                            uint32_t wx, wy;
                        };
                        const auto neighbours = [&](int64_t atU, int64_t atV) {
                            const int32_t cu = clampU(atU);
                            const auto cv = static_cast<int32_t>(std::clamp<int64_t>(atV, minV, maxV));
                            const int tx = cu >> 16, ty = cv >> 16;
                            const uint32_t* r0 = pixels + ty * pitch + tx;
                            const uint32_t* r1 = pixels + std::min(ty + 1, lastY) * pitch + tx;
                            const auto both = [](const uint32_t* at, bool right) {
                                if (right) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
                                const __m128i one = _mm_cvtsi32_si128(static_cast<int>(*at));
                                return _mm_unpacklo_epi32(one, one);
                            };
                            const bool right = tx < lastX;
                            return Pair{both(r0, right), both(r1, right),
                                        (static_cast<uint32_t>(cu) >> 8) & 0xFF,
                                        (static_cast<uint32_t>(cv) >> 8) & 0xFF};
                        };
                        const auto weights = [&](uint32_t low, uint32_t high) {
                            const auto f = static_cast<short>(low), g = static_cast<short>(high);
                            return _mm_unpacklo_epi64(_mm_set1_epi16(f), _mm_set1_epi16(g));
                        };
                        for (; i + 2 <= n; i += 2, fu += 2 * du, fv += 2 * dv) {
                            const Pair p = neighbours(fu, fv), q = neighbours(fu + du, fv + dv);
                            const __m128i any =
                                _mm_or_si128(_mm_or_si128(p.top, p.bottom), _mm_or_si128(q.top, q.bottom));
                            if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) {
                                samples[i] = samples[i + 1] = 0;  // the clear parts around a picture's shape
                                continue;
                            }
                            // [p's left, q's left, p's right, q's right] of each row.
                            const __m128i t = _mm_unpacklo_epi32(p.top, q.top),
                                          b = _mm_unpacklo_epi32(p.bottom, q.bottom);
                            const __m128i wx = weights(p.wx, q.wx), wy = weights(p.wy, q.wy);
                            const __m128i top =
                                mix(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), wx);
                            const __m128i bottom =
                                mix(_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero), wx);
                            _mm_storel_epi64(reinterpret_cast<__m128i*>(samples + i),
                                             _mm_packus_epi16(mix(top, bottom, wy), zero));
                        }
#endif
                        for (; i < n; ++i, fu += du, fv += dv) {
                            const Tap p = tap(fu, fv);
                            if ((p.a | p.b | p.c | p.d) == 0) {
                                samples[i] = 0;
                                continue;
                            }
                            samples[i] = lerp(lerp(p.a, p.b, p.wx), lerp(p.c, p.d, p.wx), p.wy);
                        }
                    }
                    copyRow(out, samples, n, op.mul, op.modulated, op.blend);
                }
                break;
            }
        }
    }
}

}  // namespace sdlbackend
