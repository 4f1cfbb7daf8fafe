// Motion behaviours on an engine with a fake platform and hand-built objects. Game time is set per
// frame directly (no game clock), so phases end exactly on the durations that matter.
#pragma once
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/FaultWatch.h"

struct MotionFixture : ::testing::Test {
    MotionFixture() {
        G_CommonData::ResetInstanceForTests();
        engine.registerScene(0, [](eng::Engine&) {});
        engine.loadScene(0);
    }
    ~MotionFixture() override { G_CommonData::ResetInstanceForTests(); }

    // Runs n frames, each `ms` ms of game time long.
    void run(int n, int64_t ms) {
        G_CommonData::Instance()->nElipsedTime = ms;
        for (int i = 0; i < n; ++i) engine.runFrame();
    }

    // An object of size w × h at local (x, y, z).
    eng::Object* Make(const char* name, eng::Vec3 at, eng::Vec2 size = {100.0f, 100.0f},
                      eng::Object* parent = nullptr) {
        eng::Object* o = eng::Object::create(name, parent);
        o->setSize(size);
        o->setLocalPosition(at);
        return o;
    }

    // Screen pixel of a world point (no camera: the screen's centre is the origin, y up).
    eng::Vec2 Screen(float wx, float wy) const {
        return {wx + platform.screen.x * 0.5f, platform.screen.y * 0.5f - wy};
    }

    FaultWatch faults;  // a reference the scene left unset, or a broken invariant, fails the test
    eng::test::FakePlatform platform;
    eng::Engine engine{platform};
};
