#include "game/ads/AdmobBannerScript.h"

#include "tests/ads/AdsFixture.h"

namespace {

using AdmobBanner = AdsFixture;

TEST_F(AdmobBanner, RequestedOncePerProcessAtTheBottomWithTheTestDevice) {
    AdSettings settings;
    settings.strBannerID = "banner-9";
    settings.strTestDeviceID = "device-3";
    AdSettings::SetCurrent(settings);
    EXPECT_FALSE(AdmobBannerScript::isAdsBannerLoaded);
    eng::Object::create("Banner")->addComponent<AdmobBannerScript>();
    ASSERT_NE(AdmobBannerScript::Banner(), nullptr);
    EXPECT_TRUE(AdmobBannerScript::isAdsBannerLoaded);
    const eng::BannerView* banner = AdmobBannerScript::Banner();
    EXPECT_EQ(banner->unitId(), "banner-9");
    EXPECT_EQ(banner->position(), eng::BannerView::Position::Bottom);
    WaitMs(1500);
    EXPECT_TRUE(banner->loaded());

    // The scene loaded again, and a second driver in it: nothing more is requested.
    engine.loadScene(0);
    eng::Object::create("Banner")->addComponent<AdmobBannerScript>();
    eng::Object::create("Banner2")->addComponent<AdmobBannerScript>();
    Frames(1);
    EXPECT_EQ(AdmobBannerScript::Banner(), banner);
    EXPECT_EQ(banner->loadCount(), 1);
    EXPECT_EQ(Ads().banners().size(), 1u);
    EXPECT_TRUE(banner->loaded());  // the scene change does not take it away
}

TEST_F(AdmobBanner, OfflineBannerStaysUnloadedAndIsNotAskedAgain) {
    Ads().settings().fill = false;
    eng::Object::create("Banner")->addComponent<AdmobBannerScript>();
    WaitMs(3000);
    EXPECT_FALSE(AdmobBannerScript::Banner()->loaded());
    EXPECT_EQ(AdmobBannerScript::Banner()->loadCount(), 1);
}

// The game started again in the same process (a new engine) shows a banner as a new process would;
// the old one went with its engine.
TEST(AdmobBannerAcrossEngines, ANewEngineAsksForItsOwnBanner) {
    AdmobBannerScript::ResetForTests();
    for (int run = 0; run < 2; ++run) {
        eng::test::FakePlatform platform;
        eng::Engine engine{platform};
        engine.registerScene(
            0, [](eng::Engine&) { eng::Object::create("Banner")->addComponent<AdmobBannerScript>(); });
        engine.loadScene(0);
        for (int i = 0; i < 90; ++i) engine.runFrame();  // 1.5 s: the stand-in's load time
        ASSERT_EQ(engine.ads().banners().size(), 1u) << "run " << run;
        EXPECT_EQ(engine.ads().banners()[0], AdmobBannerScript::Banner());
        EXPECT_EQ(AdmobBannerScript::Banner()->loadCount(), 1);
        EXPECT_TRUE(AdmobBannerScript::Banner()->loaded()) << "run " << run;
    }
    EXPECT_FALSE(AdmobBannerScript::Banner()->inService());
    AdmobBannerScript::ResetForTests();
}

}  // namespace
