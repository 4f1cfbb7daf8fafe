// Pages are tested on an engine with a fake platform and hand-built objects; game time is set per
// frame directly (no game clock), so ages land exactly on the durations that matter.
#pragma once
#include <gtest/gtest.h>

#include "game/core/G_CommonData.h"
#include "tests/engine/FakePlatform.h"

struct PagesFixture : ::testing::Test {
    PagesFixture() { G_CommonData::ResetInstanceForTests(); }
    ~PagesFixture() override { G_CommonData::ResetInstanceForTests(); }

    // Runs n frames, each `ms` ms of game time long.
    void run(int n, int64_t ms) {
        G_CommonData::Instance()->nElipsedTime = ms;
        for (int i = 0; i < n; ++i) fx.engine.runFrame();
    }

    eng::test::EngineFixture fx;
};
