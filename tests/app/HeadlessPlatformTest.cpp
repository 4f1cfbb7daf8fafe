// The headless backend: the 1/60 s clock and the wall clock derived from it, input on the next
// frame, assets confined to their folder, what was rendered and sounded.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using headless::HeadlessPlatform;

TEST(HeadlessPlatform, EveryFrameLastsExactlyOneSixtieth) {
    HeadlessPlatform p;
    // Both checks are exact, so the real time has to equal n / 60.0 at each step. A clock that
    // summed rounded deltas would drift off that value within the 600 frames.
    for (int n = 1; n <= 600; ++n) {
        const eng::FrameTiming t = p.beginFrame();
        ASSERT_EQ(t.unscaledDelta, 1.0f / 60.0f);
        ASSERT_EQ(t.realtimeSinceStartup, n / 60.0);
    }
    // 600 frames at 60 a second are 10 s, so both the millisecond counter and the wall clock's
    // distance from its start date read 10000.
    EXPECT_EQ(p.milliseconds(), 10000);
    EXPECT_EQ(p.wallClockNow().millisecondsSince(HeadlessPlatform::startDate()), 10000.0);
    EXPECT_EQ(p.screenSize(), (eng::Vec2{1080.0f, 2170.0f}));
    EXPECT_EQ(p.platformId(), eng::PlatformId::Headless);
}

TEST(HeadlessPlatform, EngineTimeFollowsTheClock) {
    HeadlessPlatform p;
    eng::Engine engine(p);
    engine.registerScene(0, [](eng::Engine&) {});
    engine.loadScene(0);
    for (int i = 0; i < 3; ++i) engine.runFrame();
    EXPECT_EQ(engine.time().deltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(engine.time().smoothDeltaTime(), 1.0f / 60.0f);
    // Three frames were run, so real time is 3/60 = 0.05 s; this comparison tolerates a few units
    // of rounding, unlike the exact ones on the deltas.
    EXPECT_DOUBLE_EQ(engine.time().realtimeSinceStartupAsDouble(), 3.0 / 60.0);
}

TEST(HeadlessPlatform, QueuedEventsArriveOnceInOrder) {
    HeadlessPlatform p;
    p.pointerDown({1, 2});
    p.appPause(true);
    p.backKey();
    std::vector<eng::InputEvent> got;
    p.pollEvents(got);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, eng::InputEvent::Type::PointerDown);
    EXPECT_EQ(got[0].screen, (eng::Vec2{1, 2}));
    EXPECT_TRUE(got[1].paused);
    EXPECT_EQ(got[2].type, eng::InputEvent::Type::BackKey);
    // Emptied first, so that anything found after the second poll could only be an event delivered
    // twice.
    got.clear();
    p.pollEvents(got);
    EXPECT_TRUE(got.empty());
}

TEST(HeadlessPlatform, AssetsAreReadOnlyFromTheirFolder) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("potion-headless-assets-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Images");
    std::ofstream(dir / "Images" / "a.txt") << "art";
    // Names a file beside the folder, reached through "..". It is really created, so the refusal
    // below can't be put down to a missing file.
    const auto outside = "../" + dir.filename().string() + "-outside.txt";
    std::ofstream(dir / outside) << "secret";
    HeadlessPlatform p(dir.string());
    std::string got;
    EXPECT_TRUE(p.readAsset("Images/a.txt", got));
    EXPECT_EQ(got, "art");
    EXPECT_FALSE(p.readAsset("Images/missing.txt", got));
    EXPECT_FALSE(p.readAsset(outside, got));
    // An absolute path is refused even though it points at the very file that was read above by
    // its relative name.
    EXPECT_FALSE(p.readAsset((dir / "Images" / "a.txt").string(), got));
    // This file lies outside the folder, so remove_all would leave it behind. It goes first
    // because its path runs through the folder, which must still exist to resolve "..".
    std::filesystem::remove(dir / outside);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessPlatform, RecordsSoundsAndKeepsTheLastFrameBeyondTheScene) {
    HeadlessPlatform p;
    p.setKeepLastFrame(true);
    eng::Engine engine(p);
    engine.registerScene(0, [](eng::Engine&) {
        eng::Object* o = eng::Object::create("Label");
        o->addComponent<eng::TextLabel>()->setText("Full Inven");
        auto* a = o->addComponent<eng::AudioSource>();
        a->setClip("Sound/pop");
    });
    engine.loadScene(0);
    engine.runFrame();
    engine.findObject("Label")->getComponent<eng::AudioSource>()->play();
    engine.findObject("Label")->getComponent<eng::AudioSource>()->play();
    engine.findObject("Label")->getComponent<eng::AudioSource>()->stop();
    // Plays and stops are counted per call and per clip: the stop does not take a play back, and a
    // clip that was never played reads 0.
    EXPECT_EQ(p.soundPlays("Sound/pop"), 2);
    EXPECT_EQ(p.soundStops("Sound/pop"), 1);
    EXPECT_EQ(p.soundPlays("Sound/other"), 0);
    EXPECT_EQ(p.renderedFrames(), 1);
    // The object's audio source adds no draw command, so the label's is the only one.
    ASSERT_EQ(p.lastCommandCount(), 1u);
    engine.quit();  // the label is gone; the kept frame still reads its text
    ASSERT_TRUE(p.hasLastFrame());
    ASSERT_EQ(p.lastFrame().commands.size(), 1u);
    EXPECT_EQ(*p.lastFrame().commands[0].text, "Full Inven");
}

}  // namespace
