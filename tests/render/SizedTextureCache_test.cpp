// The texture cache's bounds: its byte budget, and what it may never throw out.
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
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 100000);
    int made = 0;
    auto make = [&](sdlbackend::RasterSize s) {
        ++made;
        return solid(s);
    };
    // One frame wanting five different pictures: all five are kept while the frame lasts.
    cache_->beginFrame();
    for (int i = 0; i < 5; ++i) {
        const auto& e = cache_->get("picture" + std::to_string(i), {100, 100}, nullptr, make);
        EXPECT_NE(e.texture, nullptr);
    }
    EXPECT_EQ(cache_->count(), 5u);
    // The next frame uses one of them and one new picture: the rest go, oldest first.
    cache_->beginFrame();
    cache_->get("picture4", {100, 100}, nullptr, make);
    cache_->get("picture5", {100, 100}, nullptr, make);
    EXPECT_LE(cache_->bytes(), 100000u);
    EXPECT_EQ(made, 6);
    cache_->beginFrame();
    cache_->get("picture4", {100, 100}, nullptr, make);  // still there: not made again
    EXPECT_EQ(made, 6);
    cache_->get("picture0", {100, 100}, nullptr, make);  // was evicted: made again
    EXPECT_EQ(made, 7);
}

TEST_F(SizedTextureCacheTest, AFailedRasterisationIsRememberedNotRetried) {
    cache_ = std::make_unique<sdlbackend::SizedTextureCache>(renderer_, 1 << 20);
    int tries = 0;
    auto fail = [&](sdlbackend::RasterSize) -> SDL_Surface* {
        ++tries;
        return nullptr;
    };
    for (int frame = 0; frame < 5; ++frame) {
        cache_->beginFrame();
        EXPECT_EQ(cache_->get("broken", {10, 10}, nullptr, fail).texture, nullptr);
    }
    EXPECT_EQ(tries, 1);
}

TEST(SizedTextureCacheBuckets, BucketsCoverTheLengthInFewSteps) {
    int previous = 0, steps = 0;
    for (int length = 1; length <= 2000; ++length) {
        const int b = sdlbackend::SizedTextureCache::bucketLength(length);
        EXPECT_GE(b, length);
        EXPECT_LE(b, length + length / 8 + 1);  // at most about 12 % larger
        if (b != previous) ++steps;
        previous = b;
    }
    EXPECT_LT(steps, 60);  // 1 to 2000 in a few dozen sizes
}

}  // namespace
