// The game's own screen with its own art at 1080 × 2170: the pages' bounce, the message popup's
// spring, the reward popup and the speech bubble draw from the textures made at their rest sizes
// when they first show (no picture is rasterised again while they move, nor when they open a second
// time), and a resize rasterises each picture once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

#include "app/headless/HeadlessRunner.h"
#include "engine/Engine.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "game/quests/SpeakBubbleMgr.h"
#include "game/scenes/GameScenes.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DrawListRenderer.h"
#include "platform/sdl/SizedTextureCache.h"

namespace {

class RestSizeRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Options o;
        o.headless = true;
        o.seed = 3;
        o.assetsDir = std::string(POTION_SOURCE_DIR) + "/assets";
        save_ = std::filesystem::temp_directory_path() / ("potion-restsize-" + std::to_string(::getpid()));
        std::filesystem::remove_all(save_);
        o.saveDir = save_.string();
        runner_ = std::make_unique<HeadlessRunner>(o, RegisterGameScenes, sink_, sink_);
        ASSERT_EQ(runner_->runScript("set nCoin 50000\ntap @brew\ntap @brew\ntap @brew\nwait 600\n"),
                  HeadlessRunner::kExitOk)
            << sink_.str();
        folder_ = std::make_unique<sdlbackend::AssetFolder>(o.assetsDir);
        resize(1080, 2170);
    }
    void TearDown() override {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        runner_.reset();
        std::error_code ec;
        std::filesystem::remove_all(save_, ec);
    }
    // A new output of this size; the renderer (and its textures) stays.
    void resize(int w, int h) {
        SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(next, nullptr);
        if (!renderer_) {
            renderer_ = SDL_CreateSoftwareRenderer(next);
            drawer_ = std::make_unique<sdlbackend::DrawListRenderer>(
                renderer_, [this](const std::string& p, std::string& out) { return folder_->read(p, out); });
        } else {
            // The software renderer draws on the surface it was made for: a new one for the new
            // size shares nothing, so the textures are made with a renderer of the same kind.
            drawer_.reset();
            SDL_DestroyRenderer(renderer_);
            renderer_ = SDL_CreateSoftwareRenderer(next);
            drawer_ = std::make_unique<sdlbackend::DrawListRenderer>(
                renderer_, [this](const std::string& p, std::string& out) { return folder_->read(p, out); });
        }
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = next;
        width_ = w;
        height_ = h;
    }
    eng::Engine& engine() { return *runner_->engine(); }
    // One engine frame and its drawing; the pictures rasterised in it again (at another size
    // than they already had a texture for), or all rasterised when `all`.
    long long frame(bool all = false) {
        const auto count = [&] {
            return all ? drawer_->stats().spriteRasterisations : drawer_->stats().spriteRerasterisations;
        };
        const long long before = count();
        engine().runFrame();
        engine().buildDrawList();
        drawer_->draw(engine().drawList(), width_, height_);
        SDL_RenderFlush(renderer_);
        return count() - before;
    }
    template <class T>
    T* component(const char* path) {
        eng::Object* o = engine().findObject(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    std::filesystem::path save_;
    std::ostringstream sink_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::unique_ptr<sdlbackend::AssetFolder> folder_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdlbackend::DrawListRenderer> drawer_;
    int width_ = 0, height_ = 0;
};

TEST_F(RestSizeRenderTest, AnimationsAtTheLargeSizeDrawFromTheTexturesOfTheirFirstFrame) {
    auto* pages = component<PageCtr>("GameRoot/UI/Menu");
    auto* popup = component<Popup_Msg>("GameRoot/Popup_Msg");
    auto* bubble = component<SpeakBubbleMgr>("GameRoot/Quest/SpeechBubble");
    eng::Object* rewardObj = engine().findObject("GameRoot/Popup_AD_Reward");
    ASSERT_TRUE(pages && popup && bubble && rewardObj);
    auto* reward = rewardObj->getComponent<Popup_AD_Reward>();
    ASSERT_NE(reward, nullptr);
    for (int i = 0; i < 40; ++i) frame();  // the screen at rest

    struct Opening {
        const char* what;
        std::function<void()> open, close;
    };
    const Opening openings[] = {
        {"a page's bounce", [&] { pages->OnClick_Page(0); }, [&] { pages->OnClick_Page(0); }},
        {"the message popup's spring", [&] { popup->SetMessage(0); }, [] {}},
        {"the speech bubble",
         [&] {
             bubble->SetView({-250, 650, 0}, "Hello there!\nA potion, please.", 2, 0.5f, 56, true);
         },
         [&] { bubble->SetClose(); }},
        {"the reward popup",
         [&] {
             rewardObj->setActive(true);
             reward->OpenPopup(Popup_AD_Reward::kGold);
         },
         [&] { rewardObj->setActive(false); }},
    };
    // Its first opening: pictures are rasterised in the frame they first show, straight at the
    // size they rest at (the bubble lays itself out at scale 0 first, so it shows in the second),
    // and never again while they move, settle or close. Its second opening draws from those
    // textures and rasterises nothing at all.
    for (const Opening& o : openings) {
        for (int round = 0; round < 2; ++round) {
            const long long before = drawer_->stats().spriteRasterisations;
            o.open();
            frame();
            frame();
            long long later = 0;
            for (int i = 0; i < 58; ++i) later += frame(true);
            o.close();
            for (int i = 0; i < 60; ++i) later += frame(true);
            const long long all = drawer_->stats().spriteRasterisations - before;
            EXPECT_EQ(later, 0) << o.what << ", opening " << round + 1 << ": rasterised after it showed";
            if (round == 1) {
                EXPECT_EQ(all, 0) << o.what << ": its second opening rasterised";
            }
        }
    }
}

TEST_F(RestSizeRenderTest, AResizeRasterisesEachPictureOnce) {
    resize(540, 1085);
    for (int i = 0; i < 40; ++i) frame();
    // One frame of the screen, drawn as it is until every picture is at its rest size.
    const eng::DrawList list = engine().drawList();
    auto draw = [&](int w, int h) {
        const long long before = drawer_->stats().spriteRasterisations;
        drawer_->draw(list, w, h);
        SDL_RenderFlush(renderer_);
        return drawer_->stats().spriteRasterisations - before;
    };
    for (int i = 0; i < 40; ++i) draw(540, 1085);
    const long long pictures = drawer_->stats().spritePictures;
    ASSERT_GT(pictures, 10);
    // The window grows to 1080 × 2170 (the renderer draws into the top left of its surface:
    // what it rasterises is the same): each picture at each of its rest sizes once, straight
    // in the first frame, then nothing.
    const long long first = draw(1080, 2170);
    long long later = 0;
    for (int i = 0; i < 40; ++i) later += draw(1080, 2170);
    EXPECT_GE(first, pictures - 3);  // (a few pictures of earlier frames are not in this one)
    EXPECT_LE(first, pictures + 3);  // (a few are shown at two sizes)
    EXPECT_EQ(later, 0);
}

}  // namespace
