/*
 * Checks how the game clock turns frame times into whole milliseconds. The first test feeds the
 * static formula directly; the others load a scene holding a TimeCtr, run engine frames on a
 * scripted platform and read the result from the shared G_CommonData.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/core/TimeCtr.h"
#include "tests/core/TestPlatform.h"

namespace {

TEST(FrameMilliseconds, MeanOfThreeMeasuresTruncated) {
    const float f60 = 1.0f / 60.0f;
    struct Row {
        float delta, smooth, real;
        int64_t speed, ms;
    };
    // The sum of the three measures is multiplied by 0.33333 and cut to whole milliseconds before
    // the speed factor applies. At 60 fps and speed 3 that gives 16 x 3 = 48, where multiplying
    // first would give 49.
    const Row rows[] = {
        {f60, f60, f60, 1, 16},  // a steady 60 fps frame counts 16 ms, not 16.7
        {f60, f60, f60, 3, 48},  // the speed factor multiplies the truncated value
        {f60, f60, f60, 0, 0},
        {0.1f, 0.1f, 0.1f, 1, 99},   // 0.33333 is not a third: 99.999 truncates to 99
        {0.05f, 0.0f, 0.0f, 1, 16},  // 16.6665
        {0.0f, 0.0f, 0.0f, 1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TimeCtr::FrameMilliseconds(r.delta, r.smooth, r.real, r.speed), r.ms)
            << r.delta << " " << r.smooth << " " << r.real << " x" << r.speed;
}

class GameClock : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shared state outlives a test, so a speed factor set by one would otherwise change
        // the next.
        G_CommonData::ResetInstanceForTests();
        engine.registerScene(
            0, [this](eng::Engine&) { clock = eng::Object::create("Clock")->addComponent<TimeCtr>(); });
    }
    void TearDown() override { G_CommonData::ResetInstanceForTests(); }
    TestPlatform platform;
    // Declared after platform, which it refers to and must not outlive.
    eng::Engine engine{platform};
    TimeCtr* clock = nullptr;
};

TEST_F(GameClock, SixtyFramesASecondGiveSixteenMilliseconds) {
    engine.loadScene(0);
    EXPECT_EQ(platform.targetFrameRate, 60);
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
    for (int i = 0; i < 5; ++i) {
        engine.runFrame();
        EXPECT_EQ(G_CommonData::Instance()->nElipsedTime, 16) << "frame " << i;
    }
    G_CommonData::Instance()->nTest_MultiSpeed = 3;
    engine.runFrame();
    EXPECT_EQ(G_CommonData::Instance()->nElipsedTime, 48);
}

TEST_F(GameClock, FirstFrameMeasuresFromTheClocksCreation) {
    platform.realtime = 1000.0;  // the app has run a long time before the game scene
    engine.runFrame();
    engine.loadScene(0);
    // The clock takes its start time when it is created. Starting from zero would make its first
    // real measure about 1000 s.
    EXPECT_FLOAT_EQ(clock->lastFrame, 1000.0f + 1.0f / 60.0f);
    engine.runFrame();
    EXPECT_EQ(G_CommonData::Instance()->nElipsedTime, 16);
}

TEST_F(GameClock, AStalledFrameCountsInTheMean) {
    engine.loadScene(0);
    engine.runFrame();
    platform.frameDelta = 0.1f;  // one slow frame: delta 0.1, smoothed 0.0333, real 0.1
    engine.runFrame();
    const float smooth = engine.time().smoothDeltaTime();
    EXPECT_EQ(G_CommonData::Instance()->nElipsedTime,
              TimeCtr::FrameMilliseconds(0.1f, smooth, clock->myDelta, 1));
    // The mean is about (0.1 + 0.0333 + 0.1) / 3, near 77 ms, so the slow frame is neither ignored
    // nor counted in full.
    EXPECT_GT(G_CommonData::Instance()->nElipsedTime, 50);
}

}  // namespace
