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

}  // namespace
