// One rendered frame of a busy game screen at the window's default size and at the reference canvas
// size, on the software path (the game's own canvas drawing into a surface, as the window and the
// screenshots do; POTION_BENCH_THREADS sets its threads) and, where the machine offers one, SDL's
// accelerated renderer drawing into a target texture (run under a display, e.g. xvfb-run; the frame
// is waited for by reading a pixel back). Allocations of the renderer's steady frames are counted,
// the program's own (operator new) and SDL's (its memory functions): the game screen cases fail on
// any of the program's own. The scene is built with the real engine
// and the real art: a full-screen backdrop, 16 potions on the shelf grid, coin and price labels in
// both scripts with outlines, the witch, the cauldron, the waste bin, the letter and the cat as
// skeletons, menu panels and a banner. The baseline is a frame of the same size that only clears,
// so the ratio says how much the scene costs over touching every pixel once.
//
// POTION_BENCH_PNG=dir writes the rendered frames there as PNGs, to look at.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <filesystem>
#include <iostream>

#include "app/headless/HeadlessRunner.h"
#include "bench/AllocationCounter.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"
#include "game/motion/FadeInOutCtr.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "game/quests/SpeakBubbleMgr.h"
#include "game/scenes/GameScenes.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DrawListRenderer.h"

namespace {

// SDL's own heap use, counted through its memory functions.
std::size_t g_sdlAllocations = 0;
SDL_malloc_func g_sdlMalloc = nullptr;
SDL_calloc_func g_sdlCalloc = nullptr;
SDL_realloc_func g_sdlRealloc = nullptr;
SDL_free_func g_sdlFree = nullptr;
void* countedMalloc(size_t n) {
    ++g_sdlAllocations;
    return g_sdlMalloc(n);
}
void* countedCalloc(size_t n, size_t k) {
    ++g_sdlAllocations;
    return g_sdlCalloc(n, k);
}
void* countedRealloc(void* p, size_t n) {
    ++g_sdlAllocations;
    return g_sdlRealloc(p, n);
}
void countedFree(void* p) {
    g_sdlFree(p);
}

struct Allocations {
    std::size_t own = 0;
    std::size_t sdl = 0;
    std::size_t steadyFrames = 0;
    std::size_t rasterFrames = 0;  // frames that rasterised something (not counted)
};

// A full-screen backdrop like the game's: gradients and a few shapes, reference canvas size.
const char* kBackdrop =
    R"SVG(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="2170" viewBox="0 0 1080 2170">
<defs><linearGradient id="wall" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#3b2a4d"/>
<stop offset="100%" stop-color="#1d1426"/></linearGradient>
<radialGradient id="glow" cx="50%" cy="40%" r="60%"><stop offset="0%" stop-color="#ffd27a" stop-opacity="0.35"/>
<stop offset="100%" stop-color="#ffd27a" stop-opacity="0"/></radialGradient></defs>
<rect x="0" y="0" width="1080" height="2170" fill="url(#wall)"/>
<rect x="0" y="0" width="1080" height="2170" fill="url(#glow)"/>
<rect x="60" y="820" width="960" height="900" rx="40" fill="#6b4a2b" stroke="#3a2614" stroke-width="16"/>
<rect x="0" y="1900" width="1080" height="270" fill="#2a1d12"/>
</svg>)SVG";

class BenchPlatform : public eng::Platform {
  public:
    explicit BenchPlatform(std::string assets) : folder_(std::move(assets)) {}
    eng::FrameTiming beginFrame() override { return {t_ += 1.0 / 60.0, 1.0f / 60.0f}; }
    void pollEvents(std::vector<eng::InputEvent>&) override {}
    eng::Vec2 screenSize() const override { return {1080, 2170}; }
    eng::DateTime wallClockNow() const override { return {}; }
    eng::PlatformId platformId() const override { return eng::PlatformId::Headless; }
    std::string persistentDataPath() const override { return "."; }
    bool readAsset(const std::string& path, std::string& out) const override {
        if (path == "bench/backdrop.svg") {
            out = kBackdrop;
            return true;
        }
        return folder_.read(path, out);
    }
    void render(const eng::DrawList&) override {}
    void playSound(const eng::SoundRequest&) override {}
    void setTargetFrameRate(int) override {}
    void setNeverSleep(bool) override {}

  private:
    sdlbackend::AssetFolder folder_;
    double t_ = 0;
};

const std::string kDisplayFont = "Images/font/LuckiestGuy";
const std::string kHangulFont = "Font/ADOBEGOTHICSTD-BOLD";

eng::Object* image(const std::string& name, eng::Object* parent, const char* sprite, eng::Vec3 at,
                   float scale = 1.0f) {
    eng::Object* o = eng::Object::create(name, parent);
    auto* img = o->addComponent<eng::Image>();
    img->setSprite(eng::Engine::current().resources().sprite(sprite));
    img->setNativeSize();
    o->setLocalPosition(at);
    o->setLocalScale({scale, scale, 1});
    return o;
}

void label(eng::Object* parent, const std::string& text, const std::string& font, eng::Vec3 at,
           eng::Vec2 size, float fontSize, bool outline) {
    eng::Object* o = eng::Object::create("Label", parent);
    auto* t = o->addComponent<eng::TextLabel>();
    t->setText(text);
    t->setFont(font);
    t->setFontSize(fontSize);
    o->setSize(size);
    o->setLocalPosition(at);
    if (outline) {
        auto* ol = o->addComponent<eng::Outline>();
        ol->setEffectColor({0.2f, 0.1f, 0.05f, 1});
        ol->setEffectDistance({3, -3});
    }
}

void skeleton(eng::Object* parent, const char* path, const char* anim, eng::Vec3 at, float scale,
              const char* skin = "") {
    eng::Object* o = eng::Object::create(path, parent);
    auto* sk = o->addComponent<eng::SkeletonAnimation>();
    sk->setInitial(anim, true, skin);
    sk->setSkeletonDataPath(path);
    o->setLocalPosition(at);
    o->setLocalScale({scale, scale, 1});
}

void buildBusyScene(eng::Engine& engine) {
    engine.resources().addSprite("bench/backdrop", {1080, 2170}, "bench/backdrop.svg");
    eng::Object* cam = eng::Object::create("Main Camera");
    cam->addComponent<eng::Camera>()->setHalfHeight(1085);
    eng::Object* canvas = eng::Object::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    canvas->setSize({1080, 2170});
    image("Backdrop", canvas, "bench/backdrop", {0, 0, 0});
    skeleton(canvas, "Spine/witch", "idle", {-300, 420, 0}, 0.6f);
    skeleton(canvas, "Spine/pot", "idle", {-170, 380, 0}, 0.8f, "pot_bubble_orange");
    skeleton(canvas, "Spine/letter", "02_rotate", {330, 700, 0}, 1.0f);
    skeleton(canvas, "Spine/bin", "idle", {-378, -860, 0}, 1.0f, "0004");
    skeleton(canvas, "Spine/cat", "idle", {380, 300, 0}, 0.7f);
    static const char* kColours[4] = {"blue", "green", "orange", "purple"};
    for (int i = 0; i < 16; ++i) {
        const int col = i % 4, row = i / 4;
        char path[64];
        std::snprintf(path, sizeof path, "Images/potion/%s/%s_%04d", kColours[i % 4], kColours[i % 4],
                      1 + i % 9);
        const eng::Vec3 at{-345.0f + 230.0f * static_cast<float>(col),
                           196.0f - 230.0f * static_cast<float>(row), 0};
        image("Slot", canvas, path, at);
    }
    image("Coin", canvas, "Images/coin/coin", {-420, 980, 0});
    label(canvas, "1234567", kDisplayFont, {-200, 980, 0}, {360, 90}, 64, true);
    image("Buff", canvas, "Images/buff/buff", {250, 980, 0});
    label(canvas, "03:00", kDisplayFont, {400, 980, 0}, {220, 90}, 56, true);
    label(canvas, "Brew 포션 만들기", kHangulFont, {0, -600, 0}, {500, 90}, 52, true);
    label(canvas, "150", kDisplayFont, {0, -680, 0}, {300, 70}, 48, false);
    for (int i = 0; i < 3; ++i) {
        eng::Object* panel = eng::Object::create("Menu", canvas);
        auto* img = panel->addComponent<eng::Image>();
        img->setColor({0.95f, 0.85f, 0.6f, 1});
        panel->setSize({300, 160});
        panel->setLocalPosition({-340.0f + 340.0f * static_cast<float>(i), -930, 0});
        static const char* kMenus[3] = {"Book 도감", "Shop 상점", "AD 광고"};
        label(panel, kMenus[i], kHangulFont, {0, 0, 0}, {280, 120}, 44, false);
    }
    image("Heart", canvas, "Images/book/heart", {420, 560, 0});
    label(canvas, "Orange potion, level 3, please!\r\n주황색 포션 3단계를 부탁해요!", kHangulFont,
          {200, 800, 0}, {560, 160}, 34, false);
}

struct Scene {
    Scene() : platform(std::string(POTION_SOURCE_DIR) + "/assets"), engine(platform) {
        engine.registerScene(0, buildBusyScene);
        engine.loadScene(0);
        for (int i = 0; i < 10; ++i) engine.runFrame();  // poses the skeletons
        engine.buildDrawList();
    }
    BenchPlatform platform;
    eng::Engine engine;
};

Scene& scene() {
    static Scene s;
    return s;
}

struct Target {
    Target(int w, int h, bool accelerated = false) : width(w), height(h) {
        if (accelerated) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                error = std::string("no video: ") + SDL_GetError();
                return;
            }
            window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            renderer =
                window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                       : nullptr;
            if (!renderer) {
                error = std::string("no accelerated renderer: ") + SDL_GetError();
                return;
            }
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            driver = info.name;
            canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!canvas || SDL_SetRenderTarget(renderer, canvas) != 0) {
                error = std::string("no target texture: ") + SDL_GetError();
                return;
            }
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = SDL_CreateSoftwareRenderer(surface);
            driver = "software";
        }
        drawer = std::make_unique<sdlbackend::DrawListRenderer>(
            renderer,
            [](const std::string& p, std::string& out) { return scene().platform.readAsset(p, out); });
        if (surface) {
            // POTION_BENCH_THREADS=n draws the software frames on n threads (default: the machine's).
            const char* threads = std::getenv("POTION_BENCH_THREADS");
            drawer->setSoftwareTarget([this] { return surface; }, threads ? std::atoi(threads) : 0);
        }
    }
    ~Target() {
        drawer.reset();
        if (canvas) SDL_DestroyTexture(canvas);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return error.empty(); }
    void draw(const eng::DrawList& list) {
        drawer->draw(list, width, height);
        if (canvas) {
            // The frame is done when its pixels can be read.
            const SDL_Rect one{0, 0, 1, 1};
            Uint32 px = 0;
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        } else {
            SDL_RenderFlush(renderer);
        }
    }
    // A draw whose allocations are added to `counted` when it was a steady frame (no picture or
    // label was rasterised in it).
    void countedDraw(const eng::DrawList& list, Allocations& counted) {
        const std::size_t own = g_allocations, sdl = g_sdlAllocations;
        const long long rasters = drawer->stats().rasterisations;
        draw(list);
        if (drawer->stats().rasterisations != rasters) {
            ++counted.rasterFrames;
            return;
        }
        ++counted.steadyFrames;
        counted.own += g_allocations - own;
        counted.sdl += g_sdlAllocations - sdl;
    }
    void savePng(const std::string& name) {
        const char* dir = std::getenv("POTION_BENCH_PNG");
        if (!dir || !surface) return;
        const std::string file = std::string(dir) + "/" + name + "_" + std::to_string(width) + ".png";
        IMG_SavePNG(surface, file.c_str());
    }
    int width, height;
    std::string error;
    std::string driver;
    SDL_Window* window = nullptr;
    SDL_Texture* canvas = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdlbackend::DrawListRenderer> drawer;
};

// Frames drawn before timing: longer than a picture needs to come to rest at a size of its own.
constexpr int kWarmFrames = 40;

void reportAllocations(benchmark::State& state, const Allocations& a, const Target& target) {
    const double frames = static_cast<double>(std::max<std::size_t>(1, a.steadyFrames));
    state.counters["allocs_per_frame"] = static_cast<double>(a.own) / frames;
    state.counters["sdl_allocs_per_frame"] = static_cast<double>(a.sdl) / frames;
    state.counters["raster_frames"] = static_cast<double>(a.rasterFrames);
    const auto stats = target.drawer->stats();
    if (stats.canvasThreads > 0) {
        state.counters["threads"] = stats.canvasThreads;
        // Pixels drawn over in the last frame, in screens of the output: what the frame had to do.
        state.counters["screens_drawn"] =
            static_cast<double>(stats.canvasPixels) / (static_cast<double>(target.width) * target.height);
    }
    state.SetLabel(target.driver);
    if (a.own > 0) {
        std::fprintf(stderr, "%s %dx%d: %zu allocations in %zu steady frames\n", target.driver.c_str(),
                     target.width, target.height, a.own, a.steadyFrames);
        state.SkipWithError("the renderer allocated on the heap in steady frames");
    }
}

void BM_ClearOnly(benchmark::State& state) {
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::DrawList empty = scene().engine.drawList();
    empty.commands.clear();
    for (auto _ : state) target.draw(empty);
}

void BM_BusyFrame(benchmark::State& state) {
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const eng::DrawList& list = scene().engine.drawList();
    for (int i = 0; i < kWarmFrames; ++i) target.draw(list);  // the art rasterised, and come to rest
    const long long rasterised = target.drawer->stats().rasterisations;
    for (auto _ : state) target.draw(list);
    const auto stats = target.drawer->stats();
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
    state.counters["solids"] = stats.solids;
    state.counters["rerasterised"] = static_cast<double>(stats.rasterisations - rasterised);
    target.savePng("busy");
}

// The first frame: rasterising every picture and label of the screen once (start-up cost).
void BM_FirstFrame(benchmark::State& state) {
    const eng::DrawList& list = scene().engine.drawList();
    for (auto _ : state) {
        Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        target.draw(list);
    }
}

// A letter's lines being typed: every frame shows one more character, so every frame is a new label
// to lay out, wrap and rasterise (the cost of the dialogue's typing effect, per frame).
void BM_TypingLabel(benchmark::State& state) {
    Target target(540, 1085);
    eng::DrawList list = scene().engine.drawList();
    list.commands.clear();
    const std::string full =
        "Hello, witch! My garden needs an orange potion of level 3 before the rain comes. "
        "안녕하세요, 마녀님! 비가 오기 전에 주황색 포션 3단계가 필요해요. 부탁드려요!";
    std::vector<size_t> cuts;  // character boundaries
    for (size_t i = 1; i <= full.size(); ++i)
        if (i == full.size() || (static_cast<unsigned char>(full[i]) & 0xC0) != 0x80) cuts.push_back(i);
    std::string shown;
    eng::DrawCommand label;
    label.kind = eng::DrawCommand::Kind::Text;
    label.text = &shown;
    label.font = &kHangulFont;
    label.fontSize = 40;
    label.size = {900, 400};
    label.hAlign = eng::HAlign::Left;
    label.vAlign = eng::VAlign::Top;
    list.commands.push_back(label);
    size_t k = 0;
    int round = 0;
    for (auto _ : state) {
        shown.assign(full, 0, cuts[k]);
        if (++k == cuts.size()) {
            // Another shade each round through the text, so no label is ever found in the cache.
            k = 0;
            ++round;
            list.commands[0].color = {static_cast<float>(round % 256) / 255.0f, 1.0f, 1.0f, 1.0f};
        }
        target.draw(list);
    }
}

// The game's own screen after ten brews (the README screenshot's script), as the headless run draws it.
// Kept between the cases; let go before main returns, while the engine's registries still exist.
std::unique_ptr<HeadlessRunner> g_screenRunner;

void BM_GameScreen(benchmark::State& state) {
    std::unique_ptr<HeadlessRunner>& runner = g_screenRunner;
    static std::ostringstream sink;
    if (!runner) {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.assetsDir = std::string(POTION_SOURCE_DIR) + "/assets";
        o.saveDir = (std::filesystem::temp_directory_path() / ("potion-bench-" + std::to_string(::getpid())))
                        .string();
        std::filesystem::remove_all(o.saveDir);
        runner = std::make_unique<HeadlessRunner>(o, RegisterGameScenes, sink, sink);
        std::string script = "set nCoin 50000\n";
        for (int i = 0; i < 10; ++i) script += "tap @brew\n";
        script += "wait 600\n";
        if (runner->runScript(script) != HeadlessRunner::kExitOk) {
            state.SkipWithError(("the game's script failed: " + sink.str()).c_str());
            return;
        }
        runner->engine()->buildDrawList();
        std::filesystem::remove_all(o.saveDir);
    }
    const eng::DrawList& list = runner->engine()->drawList();
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!target.ok()) {
        state.SkipWithError(target.error.c_str());
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) target.draw(list);
    const long long rasterised = target.drawer->stats().rasterisations;
    Allocations allocations;
    for (auto _ : state) target.countedDraw(list, allocations);
    const auto stats = target.drawer->stats();
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
    state.counters["rerasterised"] = static_cast<double>(stats.rasterisations - rasterised);
    state.counters["scaled"] = stats.scaled;
    reportAllocations(state, allocations, target);
}

// The game's screen with everything moving at once, one engine frame and one draw per iteration:
// every 60 frames the scene fades in from black again, a notice springs into view, the witch's
// bubble pops open with three lines (and shuts 40 frames later), a page opens or closes with its
// bounce and, every other time, the advert's reward popup bounces open with its reward springing
// (and closes 40 frames later), while the shelf's potions, the witch, the cauldron and the letter animate as
// they do.
void BM_GameScreenMoving(benchmark::State& state) {
    Options o;
    o.headless = true;
    o.seed = 3;
    o.assetsDir = std::string(POTION_SOURCE_DIR) + "/assets";
    o.saveDir =
        (std::filesystem::temp_directory_path() / ("potion-bench-moving-" + std::to_string(::getpid())))
            .string();
    std::filesystem::remove_all(o.saveDir);
    std::ostringstream sink;
    HeadlessRunner runner(o, RegisterGameScenes, sink, sink);
    std::string script = "set nCoin 50000\n";
    for (int i = 0; i < 10; ++i) script += "tap @brew\n";
    script += "wait 600\n";
    if (runner.runScript(script) != HeadlessRunner::kExitOk) {
        state.SkipWithError(("the game's script failed: " + sink.str()).c_str());
        return;
    }
    eng::Engine& engine = *runner.engine();
    eng::Object* fadeObj = engine.findObject("Fade");
    auto* fade = fadeObj ? fadeObj->getComponent<FadeInOutCtr>() : nullptr;
    eng::Object* bubbleObj = engine.findObject("GameRoot/Quest/SpeechBubble");
    auto* bubble = bubbleObj ? bubbleObj->getComponent<SpeakBubbleMgr>() : nullptr;
    eng::Object* popupObj = engine.findObject("GameRoot/Popup_Msg");
    auto* popup = popupObj ? popupObj->getComponent<Popup_Msg>() : nullptr;
    eng::Object* menu = engine.findObject("GameRoot/UI/Menu");
    auto* pages = menu ? menu->getComponent<PageCtr>() : nullptr;
    eng::Object* rewardObj = engine.findObject("GameRoot/Popup_AD_Reward");
    auto* reward = rewardObj ? rewardObj->getComponent<Popup_AD_Reward>() : nullptr;
    if (!fade || !bubble || !popup || !pages || !reward) {
        state.SkipWithError("the game screen lacks the fade, the bubble, a popup or the pages");
        return;
    }
    Target target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (!target.ok()) {
        state.SkipWithError(target.error.c_str());
        return;
    }
    Allocations allocations;
    bool counting = false;
    long long frame = 0;
    auto step = [&] {
        const long long phase = frame++ % 60;
        if (phase == 0) {
            fadeObj->setActive(false);
            fade->bFadeIn = true;
            fadeObj->setActive(true);
            popup->SetMessage(0);
            bubble->SetView({-250, 650, 0}, "Hello there!\nA potion, please,\nbefore the rain.", 3, 0.5f, 56,
                            (frame / 60) % 2 == 0);
            pages->OnClick_Page(0);
            if ((frame / 60) % 2 == 0) {
                rewardObj->setActive(true);
                reward->OpenPopup(Popup_AD_Reward::kGold);
            }
        } else if (phase == 40) {
            bubble->SetClose();
            rewardObj->setActive(false);
        }
        engine.runFrame();
        engine.buildDrawList();
        if (counting) {
            target.countedDraw(engine.drawList(), allocations);
        } else {
            target.draw(engine.drawList());
        }
    };
    for (int i = 0; i < 120; ++i) step();  // every texture the cycle needs, rasterised
    const long long rasterised = target.drawer->stats().rasterisations;
    counting = true;
    for (auto _ : state) step();
    const auto stats = target.drawer->stats();
    state.counters["sprites"] = stats.sprites;
    state.counters["texts"] = stats.texts;
    state.counters["rerasterised"] = static_cast<double>(stats.rasterisations - rasterised);
    state.counters["scaled"] = stats.scaled;
    reportAllocations(state, allocations, target);
    target.savePng(state.range(2) ? "moving_accelerated" : "moving");
    std::filesystem::remove_all(o.saveDir);
}

}  // namespace

// Arguments: width, height, renderer (0 software, 1 accelerated).
// Whole cycles of the motion (60 frames each), so every phase of it weighs the same in the mean.
BENCHMARK(BM_GameScreenMoving)
    ->ArgNames({"w", "h", "accelerated"})
    ->Iterations(600)
    ->ArgsProduct({{540}, {1085}, {0, 1}})
    ->ArgsProduct({{1080}, {2170}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameScreen)
    ->ArgNames({"w", "h", "accelerated"})
    ->ArgsProduct({{540}, {1085}, {0, 1}})
    ->ArgsProduct({{1080}, {2170}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypingLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->Args({540, 1085})->Args({1080, 2170})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrame)->Args({540, 1085})->Args({1080, 2170})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->Args({540, 1085})->Args({1080, 2170})->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) {
    // Before SDL allocates anything: its heap use is counted from the start.
    SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_screenRunner.reset();
    return 0;
}
