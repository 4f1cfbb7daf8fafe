// Pages are tested on an engine with a fake platform and hand-built objects. Game time is set per
// frame directly (no game clock), so ages land exactly on the durations that matter; the wall
// clock is set by the test. Scene 0 is where the objects live; scene 1 is empty and counts loads.
#pragma once
#include <gtest/gtest.h>

#include "game/core/G_CommonData.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/FaultWatch.h"

class ClockPlatform : public eng::test::FakePlatform {
  public:
    eng::DateTime wallClockNow() const override { return clock; }
    eng::DateTime clock = eng::DateTime::fromParts(2026, 12, 24, 9, 0, 0, 0);
};

struct PagesFixture : ::testing::Test {
    PagesFixture() {
        G_CommonData::ResetInstanceForTests();
        engine.registerScene(0, [](eng::Engine&) {});
        engine.registerScene(1, [this](eng::Engine&) { ++scene1Loads; });
        engine.loadScene(0);
    }
    ~PagesFixture() override { G_CommonData::ResetInstanceForTests(); }

    // Runs n frames, each `ms` ms of game time long.
    void run(int n, int64_t ms) {
        G_CommonData::Instance()->nElipsedTime = ms;
        for (int i = 0; i < n; ++i) engine.runFrame();
    }

    FaultWatch faults;  // a reference the scene left unset, or a broken invariant, fails the test
    ClockPlatform platform;
    eng::Engine engine{platform};
    int scene1Loads = 0;
};
