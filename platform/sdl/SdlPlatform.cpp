#include "platform/sdl/SdlPlatform.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/sdl/ConnectionWait.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SoundPlayer.h"

namespace sdlbackend {

namespace {

// The default frame rate when the game asks for none (-1): a steady 60 instead of spinning.
constexpr int kDefaultFps = 60;

// The largest window of the wanted aspect that fits the display's usable area.
void fitToDisplay(int& w, int& h) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const int maxH = usable.h - 40;  // room for the title bar
    const int maxW = usable.w - 20;
    if (h <= maxH && w <= maxW) return;
    const double k = std::min(static_cast<double>(maxH) / h, static_cast<double>(maxW) / w);
    w = std::max(1, static_cast<int>(w * k));
    h = std::max(1, static_cast<int>(h * k));
}

}  // namespace

SdlPlatform::SdlPlatform(SdlPlatformConfig config) : config_(std::move(config)), assets_(config_.assetsDir) {
    frequency_ = SDL_GetPerformanceFrequency();
    start_ = SDL_GetPerformanceCounter();
#ifdef __linux__
    // The game takes no typed text, so the input method SDL opens needs no compose table: reading
    // the locale's (half a megabyte of key sequences) is most of SDL's video start under X11. A
    // compose file the player names is still read; the setting goes once the method is open.
    const bool noCompose = !std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
#endif
    const bool videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
#ifdef __linux__
    if (noCompose) unsetenv("XCOMPOSEFILE");
#endif
    if (!videoStarted) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    videoUp_ = true;
    // Without a display SDL falls back to its invisible "offscreen" window: the game would run
    // where nobody can see or close it. Only an explicit SDL_VIDEODRIVER may choose such a driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
        error_ = "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return;
    }
    // Textures drawn at a size other than their raster's (an animation's passing sizes) are
    // filtered smoothly, not by dropping pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (config_.renderer == RendererChoice::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = std::max(1, config_.width), h = std::max(1, config_.height);
    if (config_.fitDisplay) fitToDisplay(w, h);
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 135, 271);
    connection_ = std::make_unique<ConnectionWait>(window_);
    if (!createRenderer()) return;
    if (!config_.frameTimesPath.empty()) {
        frameTimes_ = std::fopen(config_.frameTimesPath.c_str(), "w");
        // A line at a time: a check driving the window from outside reads it while it runs.
        if (frameTimes_) std::setvbuf(frameTimes_, nullptr, _IOLBF, 0);
        if (!frameTimes_) {
            error_ =
                "cannot write the frame times to " + config_.frameTimesPath + ": " + std::strerror(errno);
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            return;
        }
    }
    damage_.setWholeEveryFrame(config_.fullRedraw);
    // The canvas draws a pixel the same however the damage is cut (SDL's renderer draws whole).
    damage_.setCutAround(true);
    drawer_ = std::make_unique<DrawListRenderer>(
        renderer_, [this](const std::string& p, std::string& out) { return assets_.read(p, out); });
    // SDL's software renderer draws into the window's own surface.
    if (!accelerated_) drawer_->setSoftwareTarget([this] { return SDL_GetWindowSurface(window_); });
    drawer_->setPrepareAhead(true);
    // A label's damage is the box it draws in, measured as it is laid out.
    damage_.setTextMeasure(&drawer_->textMeasure());
    // A picture's damage is the part of it that shows anything, as its rasters show it.
    damage_.setPictureMeasure(&drawer_->pictureMeasure());
}

namespace {

// The GL_RENDERER string of the current GL context ("" without one), looked up through SDL so the
// program does not link OpenGL itself.
std::string currentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get && SDL_GL_GetCurrentContext() ? get(kGlRenderer) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

}  // namespace

bool SdlPlatform::createRenderer() {
    std::string driver, gl;
    const std::optional<RendererPick> early =
        PickBeforeStarting(config_.renderer, config_.renderer == RendererChoice::Auto && config_.deviceNodes
                                                 ? config_.deviceNodes()
                                                 : std::nullopt);
    if (!early) {
        // A driver that fails to start (no GL context, a broken driver) leaves only the fallback.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            fellBack_ = true;
            if (config_.renderer == RendererChoice::Accelerated)
                std::fprintf(stderr, "potion-shop: no accelerated renderer (%s): drawing in software\n",
                             SDL_GetError());
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            driver = info.name ? info.name : "";
            if (std::strncmp(driver.c_str(), "opengl", 6) == 0) gl = currentGlRenderer();
        }
    }
    const RendererPick pick = early ? *early : PickRenderer(config_.renderer, driver, gl);
    rendererWhy_ = pick.why;
    if (pick.software && (renderer_ || early)) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // The window's own framebuffer, not one more GL copy behind SDL's back.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "";
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    return true;
}

void SdlPlatform::startSound() {
    soundStarted_ = true;
    sound_ = std::make_unique<SoundPlayer>(
        [this](const std::string& p, std::string& out) { return assets_.read(p, out); });
}

SdlPlatform::~SdlPlatform() {
    if (frameTimes_) std::fclose(frameTimes_);
    sound_.reset();
    damage_.setTextMeasure(nullptr);
    damage_.setPictureMeasure(nullptr);
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL_Quit, not only the video subsystem: it also closes what SDL opened on the side (its
    // D-Bus connection for the screen saver and input methods).
    if (videoUp_) SDL_Quit();
}

bool SdlPlatform::soundAvailable() const {
    return sound_ && sound_->available();
}

namespace {

// Events that start the frame at once instead of when it is due: a press, a release, a key, the
// window's own. A pointer merely moving waits for the frame.
bool startsFrame(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            return false;
        default:
            return true;
    }
}

}  // namespace

eng::FrameTiming SdlPlatform::beginFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    const int fps = targetFps_ > 0 ? targetFps_ : kDefaultFps;
    const uint64_t period = frequency_ / static_cast<uint64_t>(fps);
    if (!firstFrame_) {
        // Asleep until the frame is due, in a wait that a press ends at once (it is answered in
        // this frame, not a frame later). Never spinning, and one wake-up a frame: the wait is
        // rounded up to the millisecond, so the frame starts up to a millisecond late rather than
        // waking once more for the last fraction (the pace below keeps the frames due on time).
        const uint64_t due = nextDue_;
        bool woken = false;
        while (now < due && !woken) {
            const double leftMs = static_cast<double>(due - now) * 1000.0 / static_cast<double>(frequency_);
            woken = waitForInput(static_cast<int>(std::ceil(leftMs)));
            now = SDL_GetPerformanceCounter();
        }
        // The frames keep their pace: the next is due a period after this one was due (or after
        // this one, when it came early or too late to catch up with).
        nextDue_ = now < due || now >= due + period ? now + period : due + period;
    } else {
        nextDue_ = now + period;
    }
    const float delta =
        firstFrame_
            ? 0.0f
            : static_cast<float>(static_cast<double>(now - lastFrame_) / static_cast<double>(frequency_));
    firstFrame_ = false;
    lastFrame_ = now;
    updateStart_ = now;
    return {static_cast<double>(now - start_) / static_cast<double>(frequency_), delta};
}

bool SdlPlatform::takeQueued() {
    bool starts = false;
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (e.type == SDL_POLLSENTINEL) continue;  // SDL's own marker of a finished poll
        waited_.push_back(e);
        starts = starts || startsFrame(e);
    }
    return starts;
}

bool SdlPlatform::waitForInput(int ms) {
    if (!connection_ || !connection_->available()) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, ms) != 1) return false;
        waited_.push_back(e);
        return startsFrame(e);
    }
    // On the display connection itself: SDL is pumped only when something came (the frame pumps
    // once more when it takes its input), not several times around every wait.
    if (takeQueued()) return true;
    if (!connection_->wait(ms)) return false;
    SDL_PumpEvents();
    return takeQueued();
}

eng::Vec2 SdlPlatform::screenSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

eng::Vec2 SdlPlatform::toScreen(float windowX, float windowY) const {
    // Mouse events come in window points; on a high-density display the output has more pixels.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const eng::Vec2 out = screenSize();
    return {windowX * out.x / static_cast<float>(std::max(1, ww)),
            windowY * out.y / static_cast<float>(std::max(1, wh))};
}

void SdlPlatform::notifyPause(bool paused, std::vector<eng::InputEvent>& out) {
    if (paused == paused_) return;  // minimising also takes the focus: one notification
    paused_ = paused;
    if (paused && (mouseDown_ || fingerDown_)) {
        // A press cannot end while the app is away; release it so no drag is left hanging.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        out.push_back({eng::InputEvent::Type::PointerUp,
                       toScreen(static_cast<float>(x), static_cast<float>(y)), false});
        mouseDown_ = fingerDown_ = false;
    }
    out.push_back({eng::InputEvent::Type::AppPause, {}, paused});
}

void SdlPlatform::pollEvents(std::vector<eng::InputEvent>& out) {
    for (const SDL_Event& e : waited_) handle(e, out);
    waited_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, out);
}

void SdlPlatform::handle(const SDL_Event& e, std::vector<eng::InputEvent>& out) {
    using T = eng::InputEvent::Type;
    {
        switch (e.type) {
            case SDL_QUIT:
                if (!config_.screenshotPath.empty()) {
                    std::string err;
                    if (!writeScreenshot(config_.screenshotPath, &err))
                        std::fprintf(stderr, "potion-shop: %s\n", err.c_str());
                }
                out.push_back({T::Quit, {}, false});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        notifyPause(true, out);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        notifyPause(true, out);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        damage_.invalidate();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        minimised_ = false;
                        notifyPause(false, out);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // The window's pixels are to be shown again, or its surface is a new one.
                        damage_.invalidate();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                mouseDown_ = true;
                out.push_back({T::PointerDown,
                               toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                               false});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                    break;
                mouseDown_ = false;
                out.push_back({T::PointerUp,
                               toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                               false});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.push_back({T::PointerMove,
                               toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                               false});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; other fingers are ignored.
                const eng::Vec2 s = screenSize();
                const eng::Vec2 at{e.tfinger.x * s.x, e.tfinger.y * s.y};
                if (e.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
                    fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
                    out.push_back({T::PointerDown, at, false});
                } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) out.push_back({T::PointerMove, at, false});
                    if (e.type == SDL_FINGERUP) {
                        fingerDown_ = false;
                        out.push_back({T::PointerUp, at, false});
                    }
                }
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    out.push_back({T::BackKey, {}, false});
                break;
            default:
                break;
        }
    }
}

eng::DateTime SdlPlatform::wallClockNow() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return eng::DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec, ms);
}

void SdlPlatform::render(const eng::DrawList& list) {
    lastList_ = &list;
    if (!drawer_ || minimised_) return;  // nothing to see; the game still runs
    const eng::Vec2 size = screenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    damage_.update(list, w, h);
    const DrawListRenderer::Drawn drawn = drawer_->draw(list, w, h, &damage_);
    if (drawn == DrawListRenderer::Drawn::Nothing) return;  // nothing changed: nothing presented
    if (drawn == DrawListRenderer::Drawn::Damage && drawer_->drawsInSoftware()) {
        // The canvas drew into the window's own surface: only the changed rectangles go out.
        presentRects_.clear();
        for (const eng::PixelRect& r : damage_.rects()) presentRects_.push_back({r.x, r.y, r.w, r.h});
        SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(), static_cast<int>(presentRects_.size()));
    } else {
        SDL_RenderPresent(renderer_);
    }
    if (frameTimes_) {
        const double ms = static_cast<double>(SDL_GetPerformanceCounter() - updateStart_) * 1000.0 /
                          static_cast<double>(frequency_);
        std::fprintf(frameTimes_, "%llu %.3f %lld\n", static_cast<unsigned long long>(++frameNumber_), ms,
                     drawer_->stats().drawnPixels);
    }
    if (hiddenPictures_ && drawer_->wantsHiddenPictures()) {
        // After the frame is out: what the pages and popups will need is made in the frames after.
        hiddenPictures_(hidden_);
        drawer_->prepare(hidden_);
    }
    if (!presented_) {
        presented_ = true;
        reportFirstFrame();
        // Opening the audio device can take a tenth of a second (sound servers are probed one by
        // one): done once the first picture is up, so the window does not wait for it.
        if (!soundStarted_) startSound();
    }
}

void SdlPlatform::reportFirstFrame() {
    if (!config_.reportFirstFrame) return;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    const double sinceInit =
        static_cast<double>(SDL_GetPerformanceCounter() - start_) * 1000.0 / static_cast<double>(frequency_);
    std::fprintf(stderr, "first-frame epoch_us=%lld since_platform_ms=%.1f renderer=%s why=\"%s\"\n",
                 static_cast<long long>(us), sinceInit, rendererName_.c_str(), rendererWhy_.c_str());
}

void SdlPlatform::playSound(const eng::SoundRequest& request) {
    if (!soundStarted_) startSound();
    sound_->play(request);
}

void SdlPlatform::setNeverSleep(bool neverSleep) {
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool SdlPlatform::writeScreenshot(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (!drawer_ || !lastList_) return fail("no frame drawn yet to take a screenshot of");
    const eng::Vec2 size = screenSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    drawer_->draw(*lastList_, w, h);  // drawn again, not presented: the back buffer is read
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return fail(std::string("cannot make the screenshot surface: ") + SDL_GetError());
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    const bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!read) return fail(std::string("cannot read the window's pixels: ") + SDL_GetError());
    if (!saved) return fail("cannot write " + path + ": " + IMG_GetError());
    return true;
}

}  // namespace sdlbackend
