#include "platform/sdl/DrawListRenderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/Sprite.h"
#include "platform/sdl/SvgBands.h"

namespace sdlbackend {

namespace {

// Texture budgets: at least these, and more on a large output (bytes per output pixel: several
// screens of art, so every picture of a screen at rest fits with the pages' art beside it).
constexpr size_t kSpriteBudget = 64u << 20;
constexpr size_t kTextBudget = 16u << 20;
constexpr size_t kSpriteBytesPerPixel = 4 * 8;
constexpr size_t kTextBytesPerPixel = 4 * 2;
// The scale a command rests at: the engine's, or where it reports none, the shown one.
eng::Vec2 restScaleOf(const eng::DrawCommand& cmd) {
    return cmd.restScale.x != 0.0f && cmd.restScale.y != 0.0f ? cmd.restScale : cmd.scale;
}

constexpr int kMinRasterCap = 512;
constexpr size_t kMinParallelJobs = 3;
constexpr size_t kMaxWorkers = 8;
// A picture of more pixels than this a band is rasterised in bands on several threads.
constexpr long long kBandPixels = 120000;
// Frames an output size holds before the pictures of what is hidden are made ahead for it.
constexpr int kSettledFrames = 30;

Uint8 toByte(float v) {
    const float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<Uint8>(std::lround(c * 255.0f));
}

SDL_Color toSdl(eng::Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

int roundPixels(float v) {
    return static_cast<int>(std::lround(v));
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

SDL_Surface* toArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// White with the art's coverage: colour modulation then paints it in one colour.
void whiten(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(s);
}

SDL_Surface* stretchTo(SDL_Surface* s, RasterSize size) {
    if (!s || (s->w == size.w && s->h == size.h)) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        if (SDL_SoftStretchLinear(s, nullptr, out, nullptr) != 0) SDL_BlitScaled(s, nullptr, out, nullptr);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, AssetReader reader)
    : renderer_(renderer),
      reader_(std::move(reader)),
      spriteCache_(renderer, kSpriteBudget, kSpriteBytesPerPixel),
      textCache_(renderer, kTextBudget, kTextBytesPerPixel) {
    std::string fontsTxt;
    if (reader_) reader_("fonts.txt", fontsTxt);
    fonts_ = std::make_unique<FontCatalog>(fontsTxt);
    text_ = std::make_unique<TextRasterizer>(*fonts_);
    measurer_ = std::make_unique<TextMeasurer>(*text_);
    spriteCache_.setLearnShownParts(true);
    pictureMeasurer_ = std::make_unique<PictureMeasurer>(spriteCache_);
}

DrawListRenderer::~DrawListRenderer() = default;

void DrawListRenderer::setSoftwareTarget(SurfaceSource target, int threads) {
    softwareTarget_ = std::move(target);
    canvas_ = softwareTarget_ ? std::make_unique<SoftwareCanvas>(threads) : nullptr;
    spriteCache_.setPixelsOnly(canvas_ != nullptr);
    textCache_.setPixelsOnly(canvas_ != nullptr);
}

void DrawListRenderer::setClip(const SDL_Rect* clip) {
    if (canvasFrame_) {
        clip_ = clip ? *clip : SDL_Rect{0, 0, outputWidth_, outputHeight_};
        return;
    }
    SDL_RenderSetClipRect(renderer_, clip);
}

void DrawListRenderer::fillRect(const SDL_Rect& rect, SDL_Color color, bool blend) {
    if (canvasFrame_) {
        canvas_->fill(clip_, rect, color, blend);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &rect);
}

void DrawListRenderer::copyPicture(const SizedTextureCache::Entry& e, const SDL_Rect* src,
                                   const SDL_FRect& dst, double angle, const SDL_FPoint& center, int flip,
                                   SDL_Color mod, bool blend) {
    if (canvasFrame_) {
        if (!e.pixels) return;
        const SoftwareCanvas::Picture picture{static_cast<const uint32_t*>(e.pixels->pixels),
                                              e.pixels->pitch / 4, e.pixels->w, e.pixels->h};
        const SDL_Rect all{0, 0, e.pixels->w, e.pixels->h};
        canvas_->copy(clip_, picture, src ? *src : all, dst, angle, center, (flip & SDL_FLIP_HORIZONTAL) != 0,
                      (flip & SDL_FLIP_VERTICAL) != 0, mod, blend);
        return;
    }
    if (!e.texture) return;
    SDL_SetTextureColorMod(e.texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(e.texture, mod.a);
    SDL_SetTextureBlendMode(e.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (angle == 0.0 && flip == 0) {
        SDL_RenderCopyF(renderer_, e.texture, src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, e.texture, src, &dst, angle, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

DrawListRenderer::Stats DrawListRenderer::stats() const {
    Stats s = frameStats_;
    s.rasterisations = spriteCache_.rasterisations() + textCache_.rasterisations();
    s.spriteRasterisations = spriteCache_.rasterisations();
    s.spritePictures = static_cast<long long>(spriteCache_.pictures());
    s.spriteRerasterisations = spriteCache_.rerasterisations();
    return s;
}

DrawListRenderer::Drawn DrawListRenderer::draw(const eng::DrawList& list, int width, int height,
                                               const eng::DrawListDamage* damage) {
    frameStats_ = {};
    if (width != outputWidth_ || height != outputHeight_) {
        // A new size: what was still waiting to be made for the old one is not wanted any more.
        if (ahead_) {
            droppedAhead_.clear();
            ahead_->dropQueued(droppedAhead_);
            for (const uint64_t tag : droppedAhead_) aheadJobs_.erase(tag);
        }
        framesAtSize_ = 0;
    }
    ++framesAtSize_;
    outputWidth_ = width;
    outputHeight_ = height;
    view_ = eng::ScreenView::of(list, width, height);
    spriteCache_.beginFrame(width, height);
    textCache_.beginFrame(width, height);
    lastScene_ = list.scene;
    takeAhead();
    const SDL_Rect clip{roundPixels(view_.left), roundPixels(view_.top), roundPixels(view_.width),
                        roundPixels(view_.height)};
    // A picture made ahead that shows more than its damage box was measured with: drawn whole.
    const bool grewAhead = spriteCache_.takeGrewShownPart();
    // Whole: asked for (no damage, or all of it), or what was drawn is not there any more.
    bool whole = !damage || damage->whole() || redrawWhole_ || grewAhead;
    canvasFrame_ = false;
    SDL_Surface* target = nullptr;
    if (canvas_) {
        target = softwareTarget_();
        if (target && target->w == width && target->h == height && SoftwareCanvas::canDrawInto(target)) {
            // A surface other than the last frame's holds none of its pixels.
            whole = whole || target != lastTarget_ || target->pixels != lastPixels_;
            if (!whole && damage->nothing()) return Drawn::Nothing;
            lastTarget_ = target;
            lastPixels_ = target->pixels;
            areas_.clear();
            if (!whole)
                for (const eng::PixelRect& r : damage->rects()) areas_.push_back({r.x, r.y, r.w, r.h});
            canvas_->begin(target, whole ? nullptr : &areas_);
            canvasFrame_ = true;
        } else if (target && (target->w != width || target->h != height)) {
            // Sizes that disagree: a window mid-resize. Nothing to draw into this frame.
            redrawWhole_ = true;
            return Drawn::Nothing;
        } else {
            // A surface it cannot draw into: the renderer draws from now on.
            std::fprintf(stderr,
                         "software canvas: cannot draw into the target surface; SDL's renderer draws\n");
            canvas_.reset();
            spriteCache_.setPixelsOnly(false);
            textCache_.setPixelsOnly(false);
        }
    }
    // SDL's renderer keeps no frame from one present to the next: a frame that changed is drawn whole.
    if (!canvasFrame_) {
        if (!whole && damage->nothing()) return Drawn::Nothing;
        whole = true;
    }
    redrawWhole_ = false;
    // Only the commands that reach into the damage: the others put no pixel where it is drawn.
    const auto wanted = [&](size_t i) { return whole || damage->touches(i); };
    frameStats_.drawnPixels = whole ? static_cast<long long>(width) * height : damage->pixels();
    setClip(nullptr);
    if (clip.w <= 0 || clip.h <= 0 || view_.ppu <= 0) {
        clear(list, width, height, clip, true);
        finishFrame();
        return whole ? Drawn::Whole : Drawn::Damage;
    }
    prefetch(list, wanted);
    drawCommands(list, clip, wanted);
    const bool grew = spriteCache_.takeGrewShownPart() || grewAhead;
    if (grew && !whole) {
        // A picture made in this frame shows more than the box its damage was worked out with:
        // the pixels it reaches outside are drawn again too, with everything else.
        canvas_->begin(target, nullptr);
        whole = true;
        frameStats_.drawnPixels = static_cast<long long>(width) * height;
        drawCommands(list, clip, [](size_t) { return true; });
    }
    // The boxes the next damage compares with were too small for it: that frame is drawn whole too.
    if (grew) redrawWhole_ = true;
    finishFrame();
    // Every picture drawn from an old raster has asked for its new one, and all have come: the
    // old ones of pictures not shown since go.
    if (ahead_ && aheadJobs_.empty()) spriteCache_.dropStale();
    return whole ? Drawn::Whole : Drawn::Damage;
}

template <class Wanted>
void DrawListRenderer::drawCommands(const eng::DrawList& list, const SDL_Rect& clip, const Wanted& wanted) {
    setClip(nullptr);
    // A backdrop that covers the viewport with opaque art makes filling it first pointless.
    const bool covered = !list.commands.empty() && coversOpaque(list.commands.front(), clip);
    clear(list, outputWidth_, outputHeight_, clip, !covered);
    setClip(&clip);
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (!wanted(i)) continue;
        const eng::DrawCommand& cmd = list.commands[i];
        switch (cmd.kind) {
            case eng::DrawCommand::Kind::Sprite:
                drawSprite(cmd);
                break;
            case eng::DrawCommand::Kind::Solid:
                drawSolid(cmd);
                break;
            case eng::DrawCommand::Kind::Text:
                drawText(cmd);
                break;
        }
    }
    setClip(nullptr);
}

void DrawListRenderer::setPrepareAhead(bool on) {
    if (on && !ahead_) ahead_ = std::make_unique<PictureWorkers>();
    if (!on) {
        ahead_.reset();
        aheadJobs_.clear();
    }
    spriteCache_.setKeepStale(on);
}

bool DrawListRenderer::wantsHiddenPictures() const {
    // Not while the size is still changing (a window opened and resized at once, or dragged):
    // only for the size it settles at.
    return ahead_ && outputWidth_ > 0 && framesAtSize_ >= kSettledFrames &&
           (outputWidth_ != preparedWidth_ || outputHeight_ != preparedHeight_ ||
            lastScene_ != preparedScene_);
}

void DrawListRenderer::prepare(const eng::DrawList& hidden) {
    if (!ahead_) return;
    preparedWidth_ = outputWidth_;
    preparedHeight_ = outputHeight_;
    preparedScene_ = lastScene_;
    view_ = eng::ScreenView::of(hidden, outputWidth_, outputHeight_);
    for (const eng::DrawCommand& shown : hidden.commands) {
        if (shown.kind != eng::DrawCommand::Kind::Sprite) continue;
        // Placed at the scale it will rest at (a popup shut may stand at no size at all).
        eng::DrawCommand cmd = shown;
        cmd.scale = restScaleOf(cmd);
        SpritePlacement at;
        if (!placeSprite(cmd, at)) continue;
        auto ask = [&](bool silhouette) {
            const ContentKey content = spriteContent(*cmd.sprite, silhouette);
            std::optional<RasterSize> size = spriteCache_.plan(content, at.rest, at.rest);
            if (!size) size = spriteCache_.staleOnly(content, at.rest, at.rest);
            if (size) makeAhead(*cmd.sprite, *size, silhouette);
        };
        ask(false);
        if (cmd.spriteOutline && cmd.spriteOutlineColor.a > 0.0f) ask(true);
    }
}

void DrawListRenderer::finishPreparing() {
    if (ahead_) ahead_->waitAll();
}

void DrawListRenderer::makeAhead(const eng::Sprite& sprite, RasterSize size, bool silhouette) {
    for (const auto& [tag, job] : aheadJobs_)
        if (job.size == size && job.silhouette == silhouette && job.file == sprite.file) return;
    const std::string* bytes = spriteFile(sprite);
    if (!bytes) return;
    const uint64_t tag = nextAhead_++;
    aheadJobs_[tag] = {sprite.file, size, silhouette, outputWidth_, outputHeight_};
    // The bytes stay where they are (files_ keeps every file it read); the name goes with the job.
    ahead_->add(tag, [bytes, file = sprite.file, size, silhouette] {
        return rasteriseArt(*bytes, file, size, silhouette);
    });
}

void DrawListRenderer::takeAhead() {
    if (!ahead_) return;
    aheadDone_.clear();
    ahead_->collect(aheadDone_);
    for (const PictureWorkers::Done& done : aheadDone_) {
        auto job = aheadJobs_.find(done.tag);
        if (job == aheadJobs_.end()) {
            if (done.surface) SDL_FreeSurface(done.surface);
            continue;
        }
        const Ahead& a = job->second;
        if (a.outputWidth != outputWidth_ || a.outputHeight != outputHeight_) {
            // Made for a size the output has left (it was running when the size changed).
            if (done.surface) SDL_FreeSurface(done.surface);
            aheadJobs_.erase(job);
            continue;
        }
        spriteCache_.insertPrepared(ContentKey::picture(a.file, a.silhouette), a.size, done.surface);
        aheadJobs_.erase(job);
    }
    // A picture on screen changed raster: the frame shows it anew everywhere.
    if (spriteCache_.takeReplacedStale()) redrawWhole_ = true;
}

void DrawListRenderer::finishFrame() {
    if (!canvasFrame_) return;
    canvas_->finish();
    frameStats_.canvasOperations = static_cast<int>(canvas_->operations());
    frameStats_.canvasThreads = canvas_->threads();
    frameStats_.canvasPixels = canvas_->coveredPixels();
    canvasFrame_ = false;
}

void DrawListRenderer::clear(const eng::DrawList& list, int width, int height, const SDL_Rect& vp,
                             bool inside) {
    // Each pixel is written once: the bars black, the viewport in the camera's background.
    const SDL_Color bg = toSdl(list.clearColor);
    const SDL_Color black{0, 0, 0, 255};
    const SDL_Rect full{0, 0, width, height};
    SDL_Rect in{};
    if (!SDL_IntersectRect(&vp, &full, &in)) {
        fillRect(full, black, false);
        return;
    }
    const SDL_Rect bars[4] = {
        {0, 0, width, in.y},
        {0, in.y + in.h, width, height - in.y - in.h},
        {0, in.y, in.x, in.h},
        {in.x + in.w, in.y, width - in.x - in.w, in.h},
    };
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) fillRect(b, black, false);
    if (!inside) return;
    fillRect(in, {bg.r, bg.g, bg.b, 255}, false);
}

const std::string* DrawListRenderer::spriteFile(const eng::Sprite& sprite) {
    auto it = files_.find(sprite.file);
    if (it == files_.end()) {
        std::string bytes;
        if (sprite.file.empty() || !reader_ || !reader_(sprite.file, bytes)) {
            std::fprintf(stderr, "art missing for sprite %s (file '%s')\n", sprite.path.c_str(),
                         sprite.file.c_str());
            bytes.clear();
        }
        it = files_.emplace(sprite.file, std::move(bytes)).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

SDL_Surface* DrawListRenderer::rasteriseSprite(const eng::Sprite& sprite, RasterSize size, bool silhouette) {
    const std::string* bytes = spriteFile(sprite);
    return bytes ? rasteriseArt(*bytes, sprite.file, size, silhouette) : nullptr;
}

SDL_Surface* DrawListRenderer::rasteriseArt(const std::string& bytes, const std::string& file,
                                            RasterSize size, bool silhouette) {
    if (size.w <= 0 || size.h <= 0) return nullptr;
    auto open = [&] { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); };
    SDL_Surface* s = nullptr;
    const std::optional<std::string> stretched =
        endsWith(file, ".svg") ? SvgBands::stretched(bytes, size.w, size.h) : std::nullopt;
    if (stretched) {
        // Shown at another aspect than its own: the drawing stretched to the raster, in one pass.
        SDL_RWops* rw = SDL_RWFromConstMem(stretched->data(), static_cast<int>(stretched->size()));
        s = IMG_LoadSizedSVG_RW(rw, size.w, size.h);
        SDL_RWclose(rw);
    } else if (endsWith(file, ".svg")) {
        // SDL_image keeps the drawing's aspect and fits it into the box; a sprite shown at another
        // aspect (whose root the stretch above cannot follow) is rasterised to cover the box and
        // stretched once here.
        SDL_RWops* rw = open();
        s = IMG_LoadSizedSVG_RW(rw, size.w, size.h);
        SDL_RWclose(rw);
        if (s && (std::abs(s->w - size.w) > 1 || std::abs(s->h - size.h) > 1) && s->w > 0 && s->h > 0) {
            const double k = std::max(static_cast<double>(size.w) / s->w, static_cast<double>(size.h) / s->h);
            const int cw = static_cast<int>(std::ceil(s->w * k)), ch = static_cast<int>(std::ceil(s->h * k));
            SDL_FreeSurface(s);
            rw = open();
            s = IMG_LoadSizedSVG_RW(rw, cw, ch);
            SDL_RWclose(rw);
        }
    } else {
        SDL_RWops* rw = open();
        s = IMG_Load_RW(rw, 1);
    }
    if (!s) {
        std::fprintf(stderr, "cannot rasterise %s: %s\n", file.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* out = stretchTo(toArgb(s), size);
    if (out && silhouette) whiten(out);
    return out;
}

ContentKey DrawListRenderer::spriteContent(const eng::Sprite& sprite, bool silhouette) {
    return ContentKey::picture(sprite.file, silhouette);
}

template <class Wanted>
void DrawListRenderer::prefetch(const eng::DrawList& list, const Wanted& wanted) {
    // Every picture this frame needs and the cache lacks, rasterised side by side on worker
    // threads (SVG rasterising is most of a first frame's cost), then made textures here: the
    // renderer itself is used from this thread only.
    struct Job {
        ContentKey content;
        RasterSize size;
        const std::string* bytes;
        const std::string* file;
        bool silhouette;
        SDL_Surface* surface = nullptr;
        bool banded = false;  // rasterised in bands (the silhouette's whitening then comes after)
    };
    std::vector<Job> jobs;
    auto want = [&](const eng::Sprite& sprite, const SpritePlacement& at, bool silhouette) {
        const ContentKey content = spriteContent(sprite, silhouette);
        const std::optional<RasterSize> size = spriteCache_.plan(content, at.raster, at.rest);
        if (!size) {
            // Drawn from an old output's raster: its own is made ahead meanwhile.
            if (ahead_)
                if (const std::optional<RasterSize> later =
                        spriteCache_.staleOnly(content, at.raster, at.rest))
                    makeAhead(sprite, *later, silhouette);
            return;
        }
        for (const Job& j : jobs)
            if (j.content.hash == content.hash && j.size == *size) return;
        const std::string* bytes = spriteFile(sprite);
        if (!bytes) return;
        jobs.push_back({content, *size, bytes, &sprite.file, silhouette});
    };
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const eng::DrawCommand& cmd = list.commands[i];
        SpritePlacement at;
        if (!wanted(i) || cmd.kind != eng::DrawCommand::Kind::Sprite || !placeSprite(cmd, at)) continue;
        want(*cmd.sprite, at, false);
        if (cmd.spriteOutline && cmd.spriteOutlineColor.a > 0.0f) want(*cmd.sprite, at, true);
    }
    if (jobs.size() < kMinParallelJobs) return;  // not worth the threads: drawn the usual way
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min<size_t>({jobs.size(), hw, kMaxWorkers});
    // The pieces of work: a picture each, or a band of rows of a large SVG (a backdrop alone
    // would otherwise keep one thread busy long after the others are done).
    struct Piece {
        size_t job;
        int top = 0, bottom = 0;  // rows of a band; both 0 for a whole picture
        std::string svg;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        const long long area = static_cast<long long>(j.size.w) * j.size.h;
        const int bands =
            static_cast<int>(std::min<long long>(static_cast<long long>(workers), area / kBandPixels));
        const size_t first = pieces.size();
        if (bands >= 2 && endsWith(*j.file, ".svg")) {
            for (int b = 0; b < bands; ++b) {
                const int top = j.size.h * b / bands, bottom = j.size.h * (b + 1) / bands;
                std::optional<std::string> svg =
                    SvgBands::band(*j.bytes, j.size.w, j.size.h, top, bottom, true);
                if (!svg) break;
                pieces.push_back({i, top, bottom, std::move(*svg), nullptr});
            }
            if (pieces.size() - first != static_cast<size_t>(bands)) pieces.resize(first);
            j.banded = pieces.size() > first;
        }
        if (pieces.size() == first) pieces.push_back({i, 0, 0, {}, nullptr});
    }
    // Largest first, so one big picture does not start last.
    std::sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) {
        auto area = [&](const Piece& p) {
            return static_cast<long long>(jobs[p.job].size.w) *
                   (p.bottom > 0 ? p.bottom - p.top : jobs[p.job].size.h);
        };
        return area(a) > area(b);
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k = next++; k < pieces.size(); k = next++) {
            Piece& p = pieces[k];
            const Job& j = jobs[p.job];
            if (p.bottom == 0) {
                p.surface = rasteriseArt(*j.bytes, *j.file, j.size, j.silhouette);
                continue;
            }
            SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
            p.surface = toArgb(IMG_LoadSizedSVG_RW(rw, j.size.w, p.bottom - p.top));
            SDL_RWclose(rw);
        }
    };
    std::vector<std::thread> threads;
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Bands joined into their pictures; a picture with a band that did not come out at its rows
    // is rasterised whole after all.
    std::vector<bool> broken(jobs.size(), false);
    for (const Piece& p : pieces) {
        if (p.bottom == 0) {
            jobs[p.job].surface = p.surface;
            continue;
        }
        Job& j = jobs[p.job];
        if (!p.surface || p.surface->w != j.size.w || p.surface->h != p.bottom - p.top) broken[p.job] = true;
        if (!broken[p.job] && !j.surface)
            j.surface = SDL_CreateRGBSurfaceWithFormat(0, j.size.w, j.size.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!broken[p.job] && j.surface) {
            for (int y = p.top; y < p.bottom; ++y)
                std::memcpy(
                    static_cast<Uint8*>(j.surface->pixels) + static_cast<ptrdiff_t>(y) * j.surface->pitch,
                    static_cast<const Uint8*>(p.surface->pixels) +
                        static_cast<ptrdiff_t>(y - p.top) * p.surface->pitch,
                    static_cast<size_t>(j.size.w) * 4);
        }
        if (p.surface) SDL_FreeSurface(p.surface);
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        if (broken[i]) {
            if (j.surface) SDL_FreeSurface(j.surface);
            j.surface = rasteriseArt(*j.bytes, *j.file, j.size, j.silhouette);
        } else if (j.banded && j.silhouette && j.surface) {
            whiten(j.surface);
        }
        spriteCache_.insertPrepared(j.content, j.size, j.surface);
    }
}

const SizedTextureCache::Entry& DrawListRenderer::spriteTexture(const eng::Sprite& sprite,
                                                                const SpritePlacement& at, bool silhouette) {
    // Rasterised at the size it rests at; shown at any other size, drawn from that.
    return spriteCache_.get(spriteContent(sprite, silhouette), at.raster, at.rest,
                            [&](RasterSize s) { return rasteriseSprite(sprite, s, silhouette); });
}

bool DrawListRenderer::placeSprite(const eng::DrawCommand& cmd, SpritePlacement& out) const {
    if (!cmd.sprite || cmd.color.a <= 0.0f) return false;
    const float sx = cmd.scale.x, sy = cmd.scale.y;
    if (sx == 0.0f || sy == 0.0f) return false;
    const float fullW = std::fabs(cmd.size.x * sx) * view_.ppu;
    const float fullH = std::fabs(cmd.size.y * sy) * view_.ppu;
    out.raster = {roundPixels(fullW), roundPixels(fullH)};
    if (out.raster.w <= 0 || out.raster.h <= 0) return false;
    // A picture far larger than the output (a backdrop stretched past the screen) is rasterised
    // at a bounded size and scaled up: most of it is off screen anyway.
    const int cap = std::max(kMinRasterCap, 2 * std::max(outputWidth_, outputHeight_));
    auto capped = [cap](RasterSize r) {
        if (r.w <= cap && r.h <= cap) return r;
        const double k = static_cast<double>(cap) / std::max(r.w, r.h);
        return RasterSize{std::max(1, static_cast<int>(r.w * k)), std::max(1, static_cast<int>(r.h * k))};
    };
    out.raster = capped(out.raster);
    // Computed as the shown size is, so a picture at rest is its texture one to one.
    const eng::Vec2 rest = restScaleOf(cmd);
    out.rest = capped({std::max(1, roundPixels(std::fabs(cmd.size.x * rest.x) * view_.ppu)),
                       std::max(1, roundPixels(std::fabs(cmd.size.y * rest.y) * view_.ppu))});
    // The shown part of the sprite (fill amount), in uv from the bottom left.
    out.u0 = std::clamp(cmd.uv.x, 0.0f, 1.0f);
    out.u1 = std::clamp(cmd.uv.x + cmd.uv.w, 0.0f, 1.0f);
    out.v0 = std::clamp(cmd.uv.y, 0.0f, 1.0f);
    out.v1 = std::clamp(cmd.uv.y + cmd.uv.h, 0.0f, 1.0f);
    if (out.u1 <= out.u0 || out.v1 <= out.v0) return false;
    // That part in the object's local space (pivot at 0), then scaled (a negative scale mirrors it
    // about the pivot), as offsets from the pivot's world position before rotation.
    const float x0 = -cmd.pivot.x * cmd.size.x, y0 = -cmd.pivot.y * cmd.size.y;
    const float ax = (x0 + out.u0 * cmd.size.x) * sx, bx = (x0 + out.u1 * cmd.size.x) * sx;
    const float ay = (y0 + out.v0 * cmd.size.y) * sy, by = (y0 + out.v1 * cmd.size.y) * sy;
    const float pivotX = view_.px(cmd.position.x), pivotY = view_.py(cmd.position.y);
    out.dst = {pivotX + std::min(ax, bx) * view_.ppu, pivotY - std::max(ay, by) * view_.ppu,
               std::fabs(bx - ax) * view_.ppu, std::fabs(by - ay) * view_.ppu};
    out.center = {pivotX - out.dst.x, pivotY - out.dst.y};
    out.flip = (sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sy < 0 ? SDL_FLIP_VERTICAL : 0);
    out.angle = -static_cast<double>(cmd.rotation);  // world turns counter-clockwise, y up
    return true;
}

bool DrawListRenderer::coversOpaque(const eng::DrawCommand& cmd, const SDL_Rect& area) {
    SpritePlacement at;
    if (cmd.kind != eng::DrawCommand::Kind::Sprite || cmd.color.a < 1.0f || cmd.spriteOutline ||
        !placeSprite(cmd, at) || at.angle != 0.0)
        return false;
    if (at.dst.x > static_cast<float>(area.x) || at.dst.y > static_cast<float>(area.y) ||
        at.dst.x + at.dst.w < static_cast<float>(area.x + area.w) ||
        at.dst.y + at.dst.h < static_cast<float>(area.y + area.h))
        return false;
    const auto& e = spriteTexture(*cmd.sprite, at, false);
    return e.ready() && e.opaque && e.size == at.raster;
}

void DrawListRenderer::drawSprite(const eng::DrawCommand& cmd) {
    SpritePlacement at;
    if (!placeSprite(cmd, at)) return;
    auto blit = [&](const SizedTextureCache::Entry& e, float dx, float dy, SDL_Color mod, bool blend) {
        const SDL_Rect src{roundPixels(at.u0 * static_cast<float>(e.width)),
                           roundPixels((1.0f - at.v1) * static_cast<float>(e.height)),
                           std::max(1, roundPixels((at.u1 - at.u0) * static_cast<float>(e.width))),
                           std::max(1, roundPixels((at.v1 - at.v0) * static_cast<float>(e.height)))};
        SDL_FRect dst{at.dst.x + dx, at.dst.y + dy, at.dst.w, at.dst.h};
        if (std::fabs(dst.w - static_cast<float>(src.w)) < 1.0f &&
            std::fabs(dst.h - static_cast<float>(src.h)) < 1.0f) {
            // Drawn at the size it was rasterised for: whole pixels, so the picture is copied one
            // to one instead of resampled (sharper, and far cheaper in software).
            dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(src.w),
                   static_cast<float>(src.h)};
        }
        copyPicture(e, &src, dst, at.angle, at.center, at.flip, mod, blend);
    };

    if (cmd.spriteOutline && cmd.spriteOutlineColor.a > 0.0f) {
        const auto& s = spriteTexture(*cmd.sprite, at, true);
        if (s.ready()) {
            SDL_Color oc = toSdl(cmd.spriteOutlineColor);
            oc.a = toByte(cmd.spriteOutlineColor.a * cmd.color.a);
            const float d = std::max(1.0f, cmd.spriteOutlineSize * view_.ppu);
            static constexpr int kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
            for (const auto& dir : kDirs)
                blit(s, static_cast<float>(dir[0]) * d, static_cast<float>(dir[1]) * d, oc, true);
        }
    }
    const auto& e = spriteTexture(*cmd.sprite, at, false);
    if (!e.ready()) return;
    const SDL_Color c = toSdl(cmd.color);
    // Opaque art drawn opaque is a plain copy, much cheaper than blending on the software path.
    // (Not when turned: the corners a rotation leaves around the picture are transparent.)
    const bool copy = e.opaque && c.a == 255 && at.angle == 0.0;
    blit(e, 0.0f, 0.0f, c, !copy);
    ++frameStats_.sprites;
    if (!(e.size == at.raster)) ++frameStats_.scaled;
}

void DrawListRenderer::drawSolid(const eng::DrawCommand& cmd) {
    if (cmd.color.a <= 0.0f) return;
    const SDL_Color c = toSdl(cmd.color);
    const float x0 = -cmd.pivot.x * cmd.size.x, y0 = -cmd.pivot.y * cmd.size.y;
    const eng::Vec2 corners[4] = {
        {x0, y0}, {x0 + cmd.size.x, y0}, {x0 + cmd.size.x, y0 + cmd.size.y}, {x0, y0 + cmd.size.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const eng::Vec2 w =
            eng::rotate({corners[i].x * cmd.scale.x, corners[i].y * cmd.scale.y}, cmd.rotation);
        v[i].position = {view_.px(cmd.position.x + w.x), view_.py(cmd.position.y + w.y)};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
    const bool blend = c.a != 255;
    // Unturned, it is the rectangle between two opposite corners.
    const float l = std::min(v[0].position.x, v[2].position.x),
                r = std::max(v[0].position.x, v[2].position.x);
    const float t = std::min(v[0].position.y, v[2].position.y),
                b = std::max(v[0].position.y, v[2].position.y);
    if (canvasFrame_) {
        if (cmd.rotation == 0.0f) {
            // Whole pixels as SDL's software renderer takes them (its corner and size cut to integers),
            // so a panel sits where it did.
            fillRect(
                {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t)},
                c, blend);
        } else {
            const SDL_FPoint along{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
            const SDL_FPoint down{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
            canvas_->fillTurned(clip_, v[0].position, along, down, c, blend);
        }
        ++frameStats_.solids;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (cmd.rotation == 0.0f) {
        const SDL_FRect rect{l, t, r - l, b - t};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &rect);
    } else {
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
    }
    ++frameStats_.solids;
}

void DrawListRenderer::drawText(const eng::DrawCommand& cmd) {
    if (!cmd.text || cmd.text->empty() || !cmd.font || cmd.color.a <= 0.0f) return;
    const float sx = std::fabs(cmd.scale.x), sy = std::fabs(cmd.scale.y);
    if (sx == 0.0f || sy == 0.0f) return;
    const int px = roundPixels(cmd.fontSize * view_.ppu * sy);
    if (px <= 0) return;
    const float boxW = cmd.size.x * sx * view_.ppu, boxH = cmd.size.y * sy * view_.ppu;
    // A label scales like a picture: laid out at its height's scale, then stretched across by the
    // ratio of its two scales (wrapping at its box's width in that layout).
    const float stretchX = sx / sy;
    const float layoutW = boxW / stretchX;
    const int wrap = cmd.wrap && layoutW >= 1.0f ? static_cast<int>(layoutW) : 0;
    // The box around the pivot, unrotated, in pixels.
    const float pivotX = view_.px(cmd.position.x), pivotY = view_.py(cmd.position.y);
    const float left = pivotX - cmd.pivot.x * boxW;
    const float top = pivotY - (1.0f - cmd.pivot.y) * boxH;
    const double angle = -static_cast<double>(cmd.rotation);
    // Its size at rest (computed as the shown one), the size it is rasterised at.
    const eng::Vec2 restScale = restScaleOf(cmd);
    const float restSy = std::fabs(restScale.y);
    const int restPx = std::max(1, roundPixels(cmd.fontSize * view_.ppu * restSy));
    // Laid out at rest as when shown: at its height's scale, the width stretched after.
    const float restLayoutW = cmd.size.x * restSy * view_.ppu;
    const int restWrap = cmd.wrap && restLayoutW >= 1.0f ? static_cast<int>(restLayoutW) : 0;
    // Labels are rasterised once in white and given their colour and opacity by modulation: a label
    // that fades or changes colour keeps its one texture, and its outline's copies share it too.
    auto textTexture = [&]() -> const SizedTextureCache::Entry& {
        static constexpr std::string_view kAligns[3] = {"L", "C", "R"};
        // The wrap width per em is part of what the label is: the same text wrapped otherwise
        // breaks its lines elsewhere. Taken at rest, so a stretch in motion keeps the label.
        const int64_t wrapPerEm = restWrap > 0 ? std::lround(64.0 * restWrap / restPx) : -1;
        const ContentKey content =
            ContentKey::of(*cmd.font, kAligns[static_cast<int>(cmd.hAlign) % 3], *cmd.text, wrapPerEm);
        return textCache_.get(content, {px, wrap}, {restPx, restWrap}, [&](RasterSize s) {
            TextRasterizer::Request req;
            req.text = *cmd.text;
            req.font = *cmd.font;
            req.pixelSize = s.w;
            req.wrapWidth = s.h;
            req.align = cmd.hAlign;
            req.color = {255, 255, 255, 255};
            return text_->render(req);
        });
    };
    auto place = [&](const SizedTextureCache::Entry& e, float dx, float dy, SDL_Color color) {
        const float k = static_cast<float>(px) / static_cast<float>(e.size.w);  // texture -> shown
        const float w = static_cast<float>(e.width) * k * stretchX, h = static_cast<float>(e.height) * k;
        float x = left, y = top;
        if (cmd.hAlign == eng::HAlign::Center) x += (boxW - w) * 0.5f;
        if (cmd.hAlign == eng::HAlign::Right) x += boxW - w;
        if (cmd.vAlign == eng::VAlign::Middle) y += (boxH - h) * 0.5f;
        if (cmd.vAlign == eng::VAlign::Bottom) y += boxH - h;
        // Whole pixels: an exact-size label is copied one to one.
        const bool exact = e.size.w == px && stretchX == 1.0f;
        const SDL_FRect at{std::round(x + dx), std::round(y + dy), exact ? std::round(w) : w,
                           exact ? std::round(h) : h};
        const SDL_FPoint center{pivotX - at.x + dx, pivotY - at.y + dy};
        copyPicture(e, nullptr, at, angle, center, 0, color, true);
    };

    if (cmd.outline && cmd.outlineColor.a > 0.0f) {
        // The outline effect: four copies in the effect colour, offset diagonally by its distance.
        eng::Color oc = cmd.outlineColor;
        oc.a *= cmd.color.a;
        const auto& o = textTexture();
        if (o.ready()) {
            const SDL_Color c = toSdl(oc);
            auto offset = [&](float d, float s) {
                if (d == 0.0f) return 0.0f;
                return std::max(1.0f, std::fabs(d) * s * view_.ppu);
            };
            const float dx = offset(cmd.outlineDistance.x, sx), dy = offset(cmd.outlineDistance.y, sy);
            place(o, dx, dy, c);
            place(o, dx, -dy, c);
            place(o, -dx, dy, c);
            place(o, -dx, -dy, c);
        }
    }
    const auto& e = textTexture();
    if (!e.ready()) return;
    place(e, 0.0f, 0.0f, toSdl(cmd.color));
    ++frameStats_.texts;
    if (e.size.w != px) ++frameStats_.scaled;
}

}  // namespace sdlbackend
