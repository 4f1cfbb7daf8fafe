// The texture cache's bounds (its byte budget, what it may never throw out) and when it rasterises:
// once for each size a picture rests at, again on a new output size; never a passing size.
#include "platform/sdl/SizedTextureCache.h"

#include <gtest/gtest.h>

namespace {

class SizedTextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    static SDL_Surface* solid(sdlbackend::RasterSize s) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surf, nullptr, 0xFF336699u);
        return surf;
    }
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdlbackend::SizedTextureCache> cache_;
};

TEST_F(SizedTextureCacheTest, StaysWithinItsBudgetButKeepsWhatThisFrameUses) {
    // 100 × 100 textures are 40000 bytes: a budget of 100000 holds two.
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 100000, 0);
    int made = 0;
    auto make = [&](sdlbackend::RasterSize s) {
        ++made;
        return solid(s);
    };
    // One frame wanting five different pictures: all five are kept while the frame lasts.
    cache_->beginFrame(64, 64);
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) names.push_back("picture" + std::to_string(i));
    auto key = [&](int i) { return sdlbackend::ContentKey::of(names[static_cast<size_t>(i)]); };
    for (int i = 0; i < 5; ++i) {
        const auto& e = cache_->get(key(i), {100, 100}, {100, 100}, make);
        EXPECT_NE(e.texture, nullptr);
    }
    EXPECT_EQ(cache_->count(), 5u);
    // The next frame uses one of them and one new picture: the rest go, oldest first.
    cache_->beginFrame(64, 64);
    cache_->get(key(4), {100, 100}, {100, 100}, make);
    cache_->get(key(5), {100, 100}, {100, 100}, make);
    EXPECT_LE(cache_->bytes(), 100000u);
    EXPECT_EQ(made, 6);
    cache_->beginFrame(64, 64);
    cache_->get(key(4), {100, 100}, {100, 100}, make);  // still there: not made again
    EXPECT_EQ(made, 6);
    cache_->get(key(0), {100, 100}, {100, 100}, make);  // was evicted: made again
    EXPECT_EQ(made, 7);
}

TEST_F(SizedTextureCacheTest, AFailedRasterisationIsRememberedNotRetried) {
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 1 << 20, 0);
    int tries = 0;
    auto fail = [&](sdlbackend::RasterSize) -> SDL_Surface* {
        ++tries;
        return nullptr;
    };
    for (int frame = 0; frame < 5; ++frame) {
        cache_->beginFrame(64, 64);
        EXPECT_EQ(cache_->get(sdlbackend::ContentKey::of("broken"), {10, 10}, {10, 10}, fail).texture,
                  nullptr);
    }
    EXPECT_EQ(tries, 1);
}

TEST_F(SizedTextureCacheTest, APictureIsRasterisedAtItsRestSizeOnlyAndDrawnFromThatWhileItMoves) {
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 64 << 20, 0);
    std::vector<sdlbackend::RasterSize> made;
    auto make = [&](sdlbackend::RasterSize s) {
        made.push_back(s);
        return solid(s);
    };
    const auto key = sdlbackend::ContentKey::of("panel", "x");
    // First shown mid-growth towards 100: its rest size is rasterised in that first frame, once.
    for (int i = 0; i < 100; ++i) {
        cache_->beginFrame(64, 64);
        const int side = 50 + i % 50;  // a new size every frame, over and over
        const auto& e = cache_->get(key, {side, side}, {100, 100}, make);
        EXPECT_EQ(e.size, (sdlbackend::RasterSize{100, 100}));
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], (sdlbackend::RasterSize{100, 100}));
    // Put to rest at 80 (say, on a page of its own): that size straight away, then kept.
    for (int i = 0; i < 5; ++i) {
        cache_->beginFrame(64, 64);
        EXPECT_EQ(cache_->get(key, {80, 80}, {80, 80}, make).size, (sdlbackend::RasterSize{80, 80}));
    }
    // Both rest sizes now shown side by side, and one growing to 80: nothing new.
    for (int i = 0; i < 5; ++i) {
        cache_->beginFrame(64, 64);
        EXPECT_EQ(cache_->get(key, {100, 100}, {100, 100}, make).size, (sdlbackend::RasterSize{100, 100}));
        EXPECT_EQ(cache_->get(key, {60 + i, 60 + i}, {80, 80}, make).size, (sdlbackend::RasterSize{80, 80}));
    }
    EXPECT_EQ(made.size(), 2u);
    // Another content with the same pieces joined differently is another picture.
    cache_->beginFrame(64, 64);
    cache_->get(sdlbackend::ContentKey::of("pan", "elx"), {80, 80}, {80, 80}, make);
    EXPECT_EQ(made.size(), 3u);
}

TEST_F(SizedTextureCacheTest, ANewOutputSizeRasterisesEachPictureOnceAndGrowsTheBudget) {
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 1 << 20, 32);
    std::vector<sdlbackend::RasterSize> made;
    auto make = [&](sdlbackend::RasterSize s) {
        made.push_back(s);
        return solid(s);
    };
    const std::string names[3] = {"a", "b", "c"};
    // Each rests at 30 × 30 world units, shown on its way there at 40 × 40.
    auto frame = [&](int w, int h, double scale) {
        cache_->beginFrame(w, h);
        const int rest = static_cast<int>(30 * scale * 2), shown = static_cast<int>(40 * scale * 2);
        for (const std::string& n : names)
            cache_->get(sdlbackend::ContentKey::of(n), {shown, shown}, {rest, rest}, make);
    };
    for (int i = 0; i < 40; ++i) frame(540, 1085, 0.5);
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(cache_->budget(), size_t{540} * 1085 * 32);
    // Twice the size: each picture once, at its rest size there.
    made.clear();
    for (int i = 0; i < 40; ++i) frame(1080, 2170, 1.0);
    ASSERT_EQ(made.size(), 3u);
    for (const auto& m : made) EXPECT_EQ(m, (sdlbackend::RasterSize{60, 60}));
    EXPECT_EQ(cache_->count(), 3u);  // the old output's rasters are gone
    EXPECT_EQ(cache_->budget(), size_t{1080} * 2170 * 32);
}

TEST_F(SizedTextureCacheTest, KeptStaleAfterAResizeAPictureIsDrawnFromItsOldRasterUntilItsNewOneComes) {
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 1 << 24, 0);
    cache_->setKeepStale(true);
    int made = 0;
    auto make = [&](sdlbackend::RasterSize s) {
        ++made;
        return solid(s);
    };
    const std::string name = "picture", other = "other";
    const auto key = sdlbackend::ContentKey::of(name);
    cache_->beginFrame(64, 64);
    cache_->get(key, {40, 40}, {40, 40}, make);
    cache_->get(sdlbackend::ContentKey::of(other), {10, 10}, {10, 10}, make);
    cache_->beginFrame(128, 128);  // twice the size: each picture rests at twice its size
    EXPECT_EQ(cache_->staleOnly(key, {80, 80}, {80, 80}), (sdlbackend::RasterSize{80, 80}));
    EXPECT_FALSE(cache_->plan(key, {80, 80}, {80, 80})) << "nothing to make now";
    EXPECT_EQ(cache_->get(key, {80, 80}, {80, 80}, make).size, (sdlbackend::RasterSize{40, 40}));
    EXPECT_EQ(made, 2);
    EXPECT_FALSE(cache_->takeReplacedStale());
    cache_->insertPrepared(key, {80, 80}, solid({80, 80}));  // made elsewhere
    EXPECT_TRUE(cache_->takeReplacedStale());
    EXPECT_FALSE(cache_->takeReplacedStale());
    EXPECT_EQ(cache_->get(key, {80, 80}, {80, 80}, make).size, (sdlbackend::RasterSize{80, 80}));
    EXPECT_FALSE(cache_->staleOnly(key, {80, 80}, {80, 80}));
    // The stale rasters left go when asked; a picture that has none is made the usual way.
    cache_->dropStale();
    EXPECT_EQ(cache_->pictures(), 1u);
    cache_->get(sdlbackend::ContentKey::of(other), {20, 20}, {20, 20}, make);
    EXPECT_EQ(made, 3);
}

}  // namespace
