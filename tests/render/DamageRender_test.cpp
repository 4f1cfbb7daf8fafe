// A played session drawn frame by frame from its damage (only what changed since the frame before)
// and drawn whole must give the same pixels, byte for byte: on the software canvas, which keeps its
// surface and draws inside the damage, and on SDL's renderer, which draws a changed frame whole and
// leaves an unchanged one as it was. The session has every kind of motion the game makes (the fade
// from black, pop-ins, the brew button's pulse, a page bouncing open and shut, a drag, merges, the
// advert's reward popup springing, the new-potion panel, the letter flying in with the speech
// bubble) and the output is resized in the middle of a bounce; the canvas makes its pictures ahead
// as the window does (the old rasters drawn scaled after the resize until the new ones come).
// Leaving one command's damage out must show.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless/HeadlessRunner.h"
#include "engine/DrawListDamage.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DrawListRenderer.h"

namespace {

constexpr const char* kSession = R"(
wait 700
set nCoin 500000
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
wait 300
tap @menu_book
wait 700
tap @menu_book
wait 500
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
tap @brew
wait 600
drag @slot0 @slot2
wait 600
tap @menu_ad
tap @ad_gold
wait 5000
tap @ad_close
wait 800
tap @reward_close
wait 1200
drag @slot9 @slot15
wait 600
drag @slot2 @slot15
wait 1500
tap @announce_skip
wait 2500
tap @letter
wait 1500
)";

// One way of drawing: a surface, and a renderer drawing into it from the damage or whole.
class Output {
  public:
    Output(bool canvas, bool fromDamage, int w, int h) : canvas_(canvas), fromDamage_(fromDamage) {
        damage_.setCutAround(true);  // as the window keeps it
        make(w, h);
    }

    // Draws a frame of the session: on the canvas as the window draws, its pictures made ahead
    // (the hidden ones after the first frame, each picture's new raster after a resize) on threads
    // of their own; waited for before each frame, so both outputs take them in at the same frame.
    void play(eng::Engine& engine, const eng::DrawList& list) {
        drawer_->finishPreparing();
        draw(list);
        if (drawer_->wantsHiddenPictures()) {
            engine.buildHiddenDrawList(hidden_);
            drawer_->prepare(hidden_);
        }
    }
    ~Output() { release(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void resize(int w, int h) {
        if (canvas_) {
            // The same renderer, its pictures kept, drawing into a new surface of the new size.
            SDL_FreeSurface(surface_);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        } else {
            release();  // SDL's renderer is bound to its surface: a new one
            make(w, h);
        }
    }
    void draw(const eng::DrawList& list) {
        if (fromDamage_) {
            damage_.update(list, surface_->w, surface_->h);
            drawer_->draw(list, surface_->w, surface_->h, &damage_);
        } else {
            drawer_->draw(list, surface_->w, surface_->h);
        }
        if (!canvas_) SDL_RenderFlush(renderer_);
    }
    eng::DrawListDamage& damage() { return damage_; }
    const SDL_Surface* surface() const { return surface_; }
    sdlbackend::DrawListRenderer& drawer() { return *drawer_; }

  private:
    void make(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The canvas draws itself; its renderer only stands by (on a pixel of its own).
        rendererTarget_ =
            canvas_ ? SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888) : surface_;
        renderer_ = SDL_CreateSoftwareRenderer(rendererTarget_);
        drawer_ = std::make_unique<sdlbackend::DrawListRenderer>(
            renderer_, [this](const std::string& p, std::string& out) { return assets_.read(p, out); });
        damage_.setTextMeasure(&drawer_->textMeasure());        // as the window measures labels
        damage_.setPictureMeasure(&drawer_->pictureMeasure());  // and pictures
        if (canvas_) {
            drawer_->setSoftwareTarget([this] { return surface_; });
            drawer_->setPrepareAhead(true);
        }
    }
    void release() {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (rendererTarget_ && rendererTarget_ != surface_) SDL_FreeSurface(rendererTarget_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        rendererTarget_ = surface_ = nullptr;
    }

    bool canvas_;
    bool fromDamage_;
    sdlbackend::AssetFolder assets_{POTION_SOURCE_DIR "/assets"};
    SDL_Surface* surface_ = nullptr;
    SDL_Surface* rendererTarget_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdlbackend::DrawListRenderer> drawer_;
    eng::DrawListDamage damage_;
    eng::DrawList hidden_;
};

// Pixels that differ between two surfaces of one size.
long long differing(const SDL_Surface* a, const SDL_Surface* b) {
    long long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

struct Tally {
    int frames = 0;
    int framesApart = 0;
    int firstApart = -1;
    long long pixelsApart = 0;
    long long drawnPixels = 0;  // by the damaged output, over the session
    long long wholePixels = 0;
    void count(int frame, long long apart) {
        ++frames;
        if (apart == 0) return;
        ++framesApart;
        pixelsApart += apart;
        if (firstApart < 0) firstApart = frame;
    }
};

class DamageRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("POTION_TEST_SOFTWARE_CANVAS")) GTEST_SKIP() << "draws on both paths itself";
    }
    // Plays the session (its first `frames` frames when given), handing each frame's list to `each`.
    void play(const std::function<void(int frame, eng::Engine&, const eng::DrawList&)>& each,
              int64_t frames = -1) {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.assetsDir = POTION_SOURCE_DIR "/assets";
        o.saveDir =
            (std::filesystem::temp_directory_path() / ("potion-damage-render-" + std::to_string(::getpid())))
                .string();
        if (frames > 0) o.frames = frames;
        std::filesystem::remove_all(o.saveDir);
        std::ostringstream sink;
        std::unique_ptr<HeadlessRunner> runner;
        int frame = 0;
        runner = std::make_unique<HeadlessRunner>(
            o,
            [&](eng::Engine& engine) {
                RegisterGameScenes(engine);
                runner->platform()->setFrameObserver(
                    [&](const eng::DrawList& list) { each(frame++, *runner->engine(), list); });
            },
            sink, sink);
        ASSERT_EQ(runner->runScript(kSession), HeadlessRunner::kExitOk) << sink.str();
        runner.reset();
        std::filesystem::remove_all(o.saveDir);
        // The game's state is the process's: the next run in this process starts afresh.
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
    }
};

constexpr int kWidth = 270, kHeight = 543;
constexpr int kResizedWidth = 324, kResizedHeight = 651;
constexpr int kResizeAt = 200;  // frames: the book's page is bouncing open

TEST_F(DamageRenderTest, EveryFrameDrawnFromItsDamageIsTheFullRedraw) {
    Output canvasDamage(true, true, kWidth, kHeight), canvasWhole(true, false, kWidth, kHeight);
    Output sdlDamage(false, true, kWidth, kHeight), sdlWhole(false, false, kWidth, kHeight);
    Tally canvas, sdl;
    play([&](int frame, eng::Engine& engine, const eng::DrawList& list) {
        if (frame == kResizeAt)
            for (Output* o : {&canvasDamage, &canvasWhole, &sdlDamage, &sdlWhole})
                o->resize(kResizedWidth, kResizedHeight);
        for (Output* o : {&canvasDamage, &canvasWhole, &sdlDamage, &sdlWhole}) o->play(engine, list);
        canvas.count(frame, differing(canvasDamage.surface(), canvasWhole.surface()));
        sdl.count(frame, differing(sdlDamage.surface(), sdlWhole.surface()));
        canvas.drawnPixels += canvasDamage.drawer().stats().drawnPixels;
        canvas.wholePixels += static_cast<long long>(canvasWhole.surface()->w) * canvasWhole.surface()->h;
    });
    EXPECT_GT(canvas.frames, 1000);
    EXPECT_EQ(canvas.framesApart, 0) << "first at frame " << canvas.firstApart << ", " << canvas.pixelsApart
                                     << " pixels";
    EXPECT_EQ(sdl.framesApart, 0) << "first at frame " << sdl.firstApart << ", " << sdl.pixelsApart
                                  << " pixels";
    // Drawing from the damage is worth it: well under half of what whole frames draw.
    EXPECT_LT(canvas.drawnPixels * 2, canvas.wholePixels)
        << canvas.drawnPixels << " of " << canvas.wholePixels;
}

TEST_F(DamageRenderTest, LeavingOutOneCommandsDamageShows) {
    // The fade from black changes every pixel it covers in every frame: without its damage, the
    // canvas keeps pixels of the frame before where nothing else moved.
    Output canvasDamage(true, true, kWidth, kHeight), canvasWhole(true, false, kWidth, kHeight);
    Tally canvas;
    play(
        [&](int frame, eng::Engine&, const eng::DrawList& list) {
            int fade = -1;
            for (size_t i = 0; i < list.commands.size(); ++i)
                if (list.commands[i].object && list.commands[i].object->name() == "Fade")
                    fade = static_cast<int>(i);
            canvasDamage.damage().leaveOutCommandForTest(fade);
            canvasDamage.draw(list);
            canvasWhole.draw(list);
            canvas.count(frame, differing(canvasDamage.surface(), canvasWhole.surface()));
        },
        30);
    EXPECT_GT(canvas.framesApart, 0);
}

}  // namespace
