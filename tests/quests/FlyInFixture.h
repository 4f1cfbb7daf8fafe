// Reward bursts on an engine with a fake platform: the burst's parent sits at the world origin, the
// icons' sprites are registered at their art's sizes, and game time is set per frame directly (no
// game clock), so ages land exactly on the durations that matter.
#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/G_CommonData.h"
#include "game/quests/Input_ItemCtr.h"
#include "game/scenes/InputItemCtrTemplate.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/FaultWatch.h"

struct FlyInFixture : ::testing::Test {
    FlyInFixture() {
        G_CommonData::ResetInstanceForTests();
        engine.resources().addSprite(Input_ItemCtr::kCoinSprite, {90.0f, 90.0f});
        engine.resources().addSprite(Input_ItemCtr::kHeartSprite, {84.0f, 76.0f});
        RegisterInputItemCtrTemplate(engine.resources());
        engine.registerScene(0, [this](eng::Engine&) { parent = eng::Object::create("Quest"); });
        engine.loadScene(0);
    }
    ~FlyInFixture() override { G_CommonData::ResetInstanceForTests(); }

    // A spawner made from the template, as the quest manager makes one, and started.
    Input_ItemCtr* Burst(int32_t type, double count, float scale, int32_t style,
                         eng::Vec3 start = {355.0f, 810.0f, 0.0f}) {
        const eng::Object* tmpl = engine.resources().loadTemplate(Input_ItemCtr::kTemplate);
        eng::Object* o = eng::Object::instantiate(*tmpl, parent);
        auto* spawner = o->getComponent<Input_ItemCtr>();
        spawner->SetInput(type, 0, count, start, scale, style);
        return spawner;
    }
    void Run(int n, int64_t ms) {
        G_CommonData::Instance()->nElipsedTime = ms;
        for (int i = 0; i < n; ++i) engine.runFrame();
    }

    FaultWatch faults;  // a reference the scene left unset, or a broken invariant, fails the test
    eng::test::FakePlatform platform;
    eng::Engine engine{platform};
    eng::Object* parent = nullptr;
};
