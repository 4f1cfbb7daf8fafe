/*
 * Drives rewarded adverts and banners through load, show, countdown and close, one frame at a
 * time, and checks the events they report, what they draw and which input they keep from the game.
 * Time passes through frames(n), at 1/60 s a frame, so an advert has to be asked to load, given
 * enough frames and then shown. The handlers that makeAd() sets write names into one shared list,
 * and the tests compare that list whole, so a missing, extra or misplaced event fails. Presses are
 * queued on the fake platform and take effect in the next frames() call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AdService.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

// Records every event of an advert in order.
struct AdFixture : test::EngineFixture {
    std::vector<std::string> events;
    std::unique_ptr<RewardedAd> ad;

    // A load of 100 ms takes 6 frames and a watch of 1000 ms takes 60, which is where most frame
    // counts below come from. Change a time here and those counts must follow.
    AdFixture() {
        engine.ads().settings().loadTimeMs = 100.0;
        engine.ads().settings().watchTimeMs = 1000.0;
        ad = makeAd();
    }
    // The handlers hold this fixture's address and not the advert's, so a replacement advert made
    // later writes to the same list, and the fixture must stay where it is.
    std::unique_ptr<RewardedAd> makeAd() {
        auto a = std::make_unique<RewardedAd>("unit");
        a->OnAdLoaded = [this] { events.push_back("loaded"); };
        a->OnAdFailedToLoad = [this](const std::string&) { events.push_back("failedToLoad"); };
        a->OnAdFailedToShow = [this](const std::string&) { events.push_back("failedToShow"); };
        a->OnAdOpening = [this] { events.push_back("opening"); };
        a->OnAdClosed = [this] { events.push_back("closed"); };
        a->OnUserEarnedReward = [this](const AdReward&) { events.push_back("reward"); };
        return a;
    }
    // The seventh frame is one more than the 100 ms load needs. A failed ASSERT_TRUE returns from
    // this helper alone: show() is skipped, but the calling test runs on.
    void loadAndShow() {
        ad->loadAd(AdRequest::Builder().addTestDevice("device").build());
        frames(7);  // 116 ms
        ASSERT_TRUE(ad->isLoaded());
        ad->show();
    }
    // Screen pixel of a world point (no camera: 1 unit per pixel, origin at the centre).
    Vec2 screenOf(Vec2 world) const { return {world.x + 540.0f, 1085.0f - world.y}; }
};

TEST(AdService, LoadTakesItsTimeAndShowFailsBeforeIt) {
    AdFixture f;
    // Showing before a load reports failedToShow and does not spoil the load that follows.
    f.ad->show();
    f.ad->loadAd(AdRequest::Builder().addTestDevice("device").build());
    EXPECT_EQ(f.ad->state(), RewardedAd::State::Loading);
    f.frames(5);  // 83 ms
    EXPECT_FALSE(f.ad->isLoaded());
    f.frames(1);
    EXPECT_TRUE(f.ad->isLoaded());
    EXPECT_EQ(f.events, (std::vector<std::string>{"failedToShow", "loaded"}));
    ASSERT_EQ(f.ad->requests().size(), 1u);
    EXPECT_EQ(f.ad->requests()[0].testDevices(), std::vector<std::string>{"device"});
}

TEST(AdService, NoFillFailsTheLoad) {
    AdFixture f;
    f.engine.ads().settings().fill = false;
    f.ad->loadAd(AdRequest::Builder().build());
    // Ten frames are 166 ms, well past the load time, so the failure has had time to arrive and a
    // second event would show up too.
    f.frames(10);
    EXPECT_FALSE(f.ad->isLoaded());
    EXPECT_EQ(f.events, std::vector<std::string>{"failedToLoad"});
}

TEST(AdService, RewardOnlyWhenWatchedToTheEnd) {
    {
        AdFixture f;  // closed early with the card's skip button
        f.loadAndShow();
        EXPECT_TRUE(f.engine.ads().showing());
        f.frames(30);
        // Half of the 60 frames have gone: 1000 - 500 = 500 ms. The tolerance takes up the
        // rounding of the summed frame times.
        EXPECT_NEAR(f.engine.ads().remainingWatchMs(), 500.0, 1.0);
        // A press without a release is enough: the close control acts as the finger goes down.
        f.platform.press(f.screenOf(f.engine.ads().closeButtonCenter()));
        f.frames(1);
        EXPECT_FALSE(f.engine.ads().showing());
        EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    }
    {
        AdFixture f;  // watched to the end, then closed
        f.loadAndShow();
        // One frame past the 1000 ms watch. The reward is reported when the countdown ends and not
        // at the close, so it comes before closed in the list.
        f.frames(61);
        EXPECT_EQ(f.engine.ads().remainingWatchMs(), 0.0);
        EXPECT_TRUE(f.engine.ads().showing());  // the player still has to close it
        f.platform.press({5.0f, 5.0f});         // elsewhere on the card: taken, nothing happens
        f.frames(1);
        EXPECT_TRUE(f.engine.ads().showing());
        f.platform.press(f.screenOf(f.engine.ads().closeButtonCenter()));
        f.frames(1);
        EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
        EXPECT_EQ(f.ad->state(), RewardedAd::State::Closed);
    }
}

TEST(AdService, ClosedHandlerMayReplaceTheAdvert) {
    AdFixture f;
    // As the game does: the closed handler drops the advert and loads a fresh one.
    f.ad->OnAdClosed = [&f] {
        f.events.push_back("closed");
        // The assignment deletes the advert whose close is being reported, and a new load starts
        // while closeShowing() is still running.
        f.ad = f.makeAd();
        f.ad->loadAd(AdRequest::Builder().build());
    };
    f.loadAndShow();
    f.frames(61);
    f.engine.ads().closeShowing();
    // One advert left: the old one has gone from the service's list and the new one has joined it.
    EXPECT_EQ(f.engine.ads().adverts().size(), 1u);
    f.frames(7);
    EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed", "loaded"}));
}

TEST(AdService, OverlayShowsCardCountdownAndBanner) {
    AdFixture f;
    BannerView banner("banner", BannerView::Position::Bottom);
    banner.loadAd(AdRequest::Builder().build());
    f.loadAndShow();
    f.frames(1);
    std::vector<std::string> texts;
    int solids = 0;
    for (const DrawCommand& c : f.engine.drawList().commands) {
        if (c.kind == DrawCommand::Kind::Text) texts.push_back(*c.text);
        if (c.kind == DrawCommand::Kind::Solid) ++solids;
    }
    // Texts come in drawing order, so the banner's caption stands before the card's own words. One
    // frame after show() 983 ms are left, worded as 1 s.
    EXPECT_EQ(texts, (std::vector<std::string>{"Advertisement", "AD", "Reward in 1 s",
                                               "Closing now gives no reward", "X"}));
    EXPECT_EQ(solids, 3);
    EXPECT_TRUE(banner.loaded());
    EXPECT_EQ(banner.loadCount(), 1);
}

TEST(AdService, TheCardIsOpaqueAndTheBannerCaptionIsTheGamesToSet) {
    AdFixture f;
    f.engine.ads().texts().banner = "광고";
    BannerView banner("banner", BannerView::Position::Bottom);
    banner.loadAd(AdRequest::Builder().build());
    f.loadAndShow();
    f.frames(1);
    const auto& cmds = f.engine.drawList().commands;
    ASSERT_GE(cmds.size(), 3u);
    EXPECT_EQ(*cmds[1].text, "광고");
    // The card: the first command after the banner covers the whole view, and nothing shows through.
    EXPECT_EQ(cmds[2].kind, DrawCommand::Kind::Solid);
    EXPECT_EQ(cmds[2].color.a, 1.0f);
}

TEST(AdService, APressOnTheBannersBandNeverReachesTheGame) {
    AdFixture f;
    // A button across the whole screen, the banner's band included.
    Object* o = Object::create("Button", nullptr);
    o->setSize({1080.0f, 2170.0f});
    o->addComponent<Image>()->setRaycastTarget(true);
    int clicks = 0;
    o->addComponent<Button>()->addListener([&clicks](Object&) { ++clicks; });
    f.frames(1);
    // World y -1010 becomes pixel y 1085 + 1010 = 2095, the middle of a band about 150 high at the
    // foot of the screen.
    const Vec2 band = f.screenOf({0.0f, -1085.0f + 75.0f});
    f.platform.press(band);
    f.platform.release(band);
    f.frames(1);
    EXPECT_EQ(clicks, 1);  // no banner yet: the game takes it
    BannerView banner("banner", BannerView::Position::Bottom);
    banner.loadAd(AdRequest::Builder().build());
    f.frames(7);
    ASSERT_TRUE(banner.loaded());
    // Samples just inside the lower edge, at the middle and just inside the upper edge of the
    // band. The later press at 160 lies above it and clicks the button again.
    for (float y : {-1085.0f + 2.0f, -1085.0f + 75.0f, -1085.0f + 148.0f}) {
        f.platform.press(f.screenOf({300.0f, y}));
        f.platform.release(f.screenOf({300.0f, y}));
        f.frames(1);
    }
    EXPECT_EQ(clicks, 1);
    const Vec2 above = f.screenOf({0.0f, -1085.0f + 160.0f});
    f.platform.press(above);
    f.platform.release(above);
    f.frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST(AdService, DefaultLoadTakes1500MsOfFrameTime) {
    // The plain fixture leaves the service's own load time in place. 89 frames are 1483 ms, just
    // short; 90 make 1500.
    test::EngineFixture f;
    RewardedAd ad("unit");
    ad.loadAd(AdRequest::Builder().build());
    f.frames(89);
    EXPECT_FALSE(ad.isLoaded());
    f.frames(1);  // 90 frames of 1/60 s: the fractions of a millisecond do not cost a frame
    EXPECT_TRUE(ad.isLoaded());
}

TEST(AdService, FirstLoadsFailOnRequestThenAdvertsLoad) {
    AdFixture f;
    f.engine.ads().settings().failFirstLoads = 2;
    // The loads run one after another on the same advert, so a failed load must leave it ready for
    // the next loadAd(). finishedLoads() counts the two failures as well as the success.
    for (int i = 0; i < 3; ++i) {
        f.ad->loadAd(AdRequest::Builder().build());
        f.frames(7);
    }
    EXPECT_TRUE(f.ad->isLoaded());
    EXPECT_EQ(f.events, (std::vector<std::string>{"failedToLoad", "failedToLoad", "loaded"}));
    EXPECT_EQ(f.engine.ads().finishedLoads(), 3);
}

TEST(AdService, CardTakesEveryPressAndEndsOneBegunBeforeIt) {
    AdFixture f;
    // A button under the card: a press that began before the card opened must not click it.
    Object* o = Object::create("Button", nullptr);
    o->setSize({1080.0f, 2170.0f});
    auto* img = o->addComponent<Image>();
    img->setRaycastTarget(true);
    int clicks = 0;
    o->addComponent<Button>()->addListener([&clicks](Object&) { ++clicks; });
    f.frames(1);
    f.ad->loadAd(AdRequest::Builder().build());
    f.frames(7);
    // The press reaches the button in a frame of its own, before show(). Its release arrives with
    // the card open, and then a whole click lands on the card; neither may count.
    f.platform.press({540.0f, 1500.0f});
    f.frames(1);
    f.ad->show();
    f.platform.release({540.0f, 1500.0f});
    f.frames(1);
    f.platform.press({540.0f, 1500.0f});
    f.platform.release({540.0f, 1500.0f});
    f.frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(f.engine.ads().showing());
    // The close control stands in the camera's view from the first frame, drawn or not.
    f.platform.wantsDraw = false;
    f.platform.press(f.screenOf(f.engine.ads().closeButtonCenter()));
    f.frames(1);
    EXPECT_FALSE(f.engine.ads().showing());
    EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST(AdService, BackKeyIsTheCardsOnlyOnceTheRewardIsEarned) {
    AdFixture f;
    f.loadAndShow();
    f.frames(1);
    // Queues one back key and runs the frame that takes it, so backKeyDown() is read for that same
    // frame.
    auto back = [&f] {
        f.platform.pending.push_back({InputEvent::Type::BackKey, {}, false});
        f.frames(1);
    };
    back();  // during the countdown: taken by the card, and nothing else happens
    EXPECT_FALSE(f.engine.backKeyDown());
    EXPECT_TRUE(f.engine.ads().showing());
    // With the 2 frames already run this makes 62, past the 60 of the countdown, so the next back
    // key closes the card.
    f.frames(60);
    back();
    EXPECT_FALSE(f.engine.backKeyDown());
    EXPECT_FALSE(f.engine.ads().showing());
    EXPECT_EQ(f.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    back();  // no card: the game's again
    EXPECT_TRUE(f.engine.backKeyDown());
}

TEST(AdService, AdvertsMayOutliveTheEngine) {
    // Declared outside the block so that the engine goes first. loadAd() then has to fail inside
    // the call itself, as no frame will come to deliver the failure later.
    std::unique_ptr<RewardedAd> ad;
    {
        test::EngineFixture f;
        ad = std::make_unique<RewardedAd>("unit");
    }
    bool failed = false;
    ad->OnAdFailedToLoad = [&](const std::string&) { failed = true; };
    ad->loadAd(AdRequest::Builder().build());
    EXPECT_TRUE(failed);
    ad.reset();  // no dangling service
}

}  // namespace
}  // namespace eng
