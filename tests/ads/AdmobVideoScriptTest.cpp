#include "game/ads/AdmobVideoScript.h"

#include <functional>

#include "engine/Engine.h"
#include "tests/ads/AdsFixture.h"

namespace {

using AdmobVideo = AdsFixture;

// Calls `call` in its frame step of frame `atFrame`.
struct CallInFrame : eng::ComponentOf<CallInFrame> {
    int atFrame = -1;
    std::function<void()> call;
    void update() override {
        if (eng::Engine::current().time().frameCount() == atFrame && call) call();
    }
};

TEST_F(AdmobVideo, StartupLoadsOnePlainRequestAndLaterLoadsRegisterTheTestDevice) {
    AdSettings settings;
    settings.strVideoID = "unit-7";
    settings.strTestDeviceID = "device-3";
    AdSettings::SetCurrent(settings);
    AdmobVideoScript* v = MakeVideo();
    ASSERT_EQ(Ads().adverts().size(), 1u);
    const eng::RewardedAd* first = v->videoAd.get();
    EXPECT_EQ(first->unitId(), "unit-7");
    ASSERT_EQ(first->requests().size(), 1u);
    EXPECT_TRUE(first->requests()[0].testDevices().empty());
    WaitMs(1500);
    ASSERT_TRUE(v->videoAd->isLoaded());

    // Closing an advert makes a new object and loads it, reward earned or not.
    for (bool toTheEnd : {false, true}) {
        const eng::RewardedAd* before = v->videoAd.get();
        v->Show();
        WatchAndClose(toTheEnd);
        EXPECT_NE(v->videoAd.get(), before);
        EXPECT_EQ(Ads().adverts().size(), 1u);  // the closed one is dropped
        EXPECT_EQ(v->videoAd->unitId(), "unit-7");
        ASSERT_EQ(v->videoAd->requests().size(), 1u);
        EXPECT_EQ(v->videoAd->requests()[0].testDevices(), std::vector<std::string>{"device-3"});
        EXPECT_EQ(v->videoAd->state(), eng::RewardedAd::State::Loading);
        WaitMs(1500);
    }
}

TEST_F(AdmobVideo, ShowWithAnAdvertReadyShowsAtOnceWithoutMessage) {
    AdmobVideoScript* v = MakeVideo();
    WaitMs(1500);
    v->Show();
    EXPECT_TRUE(Ads().showing());
    EXPECT_EQ(popup->ShownText(), "");
}

TEST_F(AdmobVideo, ShowWithNothingReadySaysSoAndStillAsksOneFrameLater) {
    // The tap comes inside a frame, before the driver's step (as a button's click would).
    eng::Object* button = eng::Object::create("Button");
    auto* tap = button->addComponent<CallInFrame>();
    AdmobVideoScript* v = MakeVideo();
    tap->atFrame = 89;  // the advert's load ends in frame 90
    tap->call = [v] { v->Show(); };
    Frames(89);
    EXPECT_EQ(popup->ShownText(), "No playable ADs");
    EXPECT_FALSE(Ads().showing());
    EXPECT_GE(v->nShowFrame, 0);  // the request waits for the next frame
    Frames(1);                    // the advert loads, and the request made now finds it
    EXPECT_TRUE(Ads().showing());
    EXPECT_EQ(v->nShowFrame, -1);
}

TEST_F(AdmobVideo, EarnedRewardOnlySetsTheFlag) {
    G_CommonData* data = G_CommonData::Instance();
    AdmobVideoScript* v = MakeVideo();
    WaitMs(1500);
    const int64_t coins = data->nCoin, autoPlay = data->nAutoPlayTime;
    v->Show();
    WaitMs(4000);
    EXPECT_FALSE(data->bADReward);  // still counting down
    WatchAndClose(true);
    EXPECT_TRUE(data->bADReward);
    EXPECT_EQ(data->nCoin, coins);
    EXPECT_EQ(data->nAutoPlayTime, autoPlay);
}

TEST_F(AdmobVideo, ClosingEarlyEarnsNothing) {
    AdmobVideoScript* v = MakeVideo();
    WaitMs(1500);
    v->Show();
    WaitMs(4900);
    WatchAndClose(false);
    EXPECT_FALSE(Ads().showing());
    EXPECT_FALSE(G_CommonData::Instance()->bADReward);
}

TEST_F(AdmobVideo, FailedFirstLoadIsRetriedAfterThirtySeconds) {
    Ads().settings().failFirstLoads = 1;
    AdmobVideoScript* v = MakeVideo();
    WaitMs(1500);
    EXPECT_EQ(Ads().finishedLoads(), 1);
    EXPECT_FALSE(v->videoAd->isLoaded());
    EXPECT_FALSE(v->bLoading);
    // 30 s of game time at 16 ms a frame (the frame of the failure counts), then the new load.
    Frames(30000 / 16 - 2);
    EXPECT_FALSE(v->bLoading);
    Frames(1);
    EXPECT_TRUE(v->bLoading);
    WaitMs(1500);
    EXPECT_TRUE(v->videoAd->isLoaded());
    EXPECT_EQ(v->nRetryDelay, 0);  // a success starts the back-off over
    v->Show();
    EXPECT_TRUE(Ads().showing());
}

TEST_F(AdmobVideo, RetriesBackOffDoublingUpToFiveMinutes) {
    Ads().settings().fill = false;  // offline for good
    AdmobVideoScript* v = MakeVideo();
    const int64_t expected[] = {30000, 60000, 120000, 240000, 300000, 300000};
    WaitMs(1500);
    for (int64_t delay : expected) {
        EXPECT_EQ(v->nRetryDelay, delay);
        const int64_t loads = Ads().finishedLoads();
        Frames(static_cast<int>(delay / 16) + 1);  // the retry starts
        EXPECT_TRUE(v->bLoading) << delay;
        WaitMs(1500);
        EXPECT_EQ(Ads().finishedLoads(), loads + 1) << delay;
    }
}

TEST_F(AdmobVideo, ShowWithNothingLoadedAndNoLoadUnderWayStartsOne) {
    Ads().settings().failFirstLoads = 1;
    AdmobVideoScript* v = MakeVideo();
    WaitMs(1500);
    ASSERT_FALSE(v->bLoading);
    v->Show();
    EXPECT_EQ(popup->ShownText(), "No playable ADs");
    EXPECT_TRUE(v->bLoading);
    EXPECT_EQ(v->videoAd->requests().back().testDevices().size(), 1u);
    Frames(1);  // the show request one frame later still comes: nothing to show yet
    EXPECT_FALSE(Ads().showing());
    WaitMs(1500);
    ASSERT_TRUE(v->videoAd->isLoaded());
    v->Show();
    EXPECT_TRUE(Ads().showing());
    // A show request while a load is under way starts no second one.
    EXPECT_EQ(v->videoAd->requests().size(), 2u);
}

TEST_F(AdmobVideo, CopyLoadsItsOwnAdvert) {
    AdmobVideoScript* v = MakeVideo();
    eng::Object* copy = eng::Object::instantiate(v->gameObject());
    Frames(1);
    auto* c = copy->getComponent<AdmobVideoScript>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->videoAd.get(), v->videoAd.get());
    EXPECT_EQ(Ads().adverts().size(), 2u);
}

}  // namespace
