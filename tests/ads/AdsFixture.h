// The advert drivers on an engine with a fake platform and its stand-in advertising SDK. Frames last
// 1/60 s for the SDK and 16 ms of game time for the drivers, as in the game; each test starts as a
// new process would (shared state, settings and the process-wide banner forgotten).
#pragma once
#include <gtest/gtest.h>

#include "engine/Object.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdmobBannerScript.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/core/G_CommonData.h"
#include "game/pages/Popup_Msg.h"
#include "tests/engine/FakePlatform.h"
#include "tests/engine/FaultWatch.h"

struct AdsFixture : ::testing::Test {
    AdsFixture() {
        G_CommonData::ResetInstanceForTests();
        AdSettings::SetCurrent(AdSettings{});
        AdmobBannerScript::ResetForTests();
        engine.registerScene(0, [](eng::Engine&) {});
        engine.loadScene(0);
        G_CommonData::Instance()->nElipsedTime = 16;
        eng::Object* msg = eng::Object::create("Popup_Msg");
        msg->addComponent<eng::Image>();
        eng::Object::create("Text", msg)->addComponent<eng::TextLabel>();
        popup = msg->addComponent<Popup_Msg>();
    }
    ~AdsFixture() override {
        AdmobBannerScript::ResetForTests();
        AdSettings::SetCurrent(AdSettings{});
        G_CommonData::ResetInstanceForTests();
    }

    // The rewarded driver on an object of its own; it creates and loads its advert as it wakes.
    AdmobVideoScript* MakeVideo() {
        eng::Object* o = eng::Object::create("Admob");
        auto* v = o->addComponent<AdmobVideoScript>();
        v->scPopupMsg = popup;
        return v;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    // Frames until `ms` of SDK time have passed (60 frames a second, rounded up).
    void WaitMs(int64_t ms) { Frames(static_cast<int>((ms * 60 + 999) / 1000)); }
    eng::AdService& Ads() { return engine.ads(); }
    // Watches the showing advert to its end (or not) and closes it with the card's control.
    void WatchAndClose(bool toTheEnd) {
        if (toTheEnd) WaitMs(static_cast<int64_t>(Ads().settings().watchTimeMs));
        platform.press(
            engine.worldToScreen({Ads().closeButtonCenter().x, Ads().closeButtonCenter().y, 0.0f}));
        Frames(1);
    }

    FaultWatch faults;  // a reference the scene left unset, or a broken invariant, fails the test
    eng::test::FakePlatform platform;
    eng::Engine engine{platform};
    Popup_Msg* popup = nullptr;
};
