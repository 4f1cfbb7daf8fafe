// The adverts in the real scene: the advert page's offers, the stand-in advert's card and its close
// control, the reward popup over everything, and the reward reaching the save however the popup
// goes away.
#include "game/ads/AdmobBannerScript.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/core/Loading.h"
#include "game/motion/ButtonDownTextPos.h"
#include "game/motion/PopupOpenAction.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/scenes/AdPages.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class AdvertsInScene : public SceneFixture {
  protected:
    Popup_AD_Reward* Reward() const {
        eng::Object* o = Find(std::string(GameScene::kRootName) + "/" + AdPages::kRewardName);
        return o ? o->getComponent<Popup_AD_Reward>() : nullptr;
    }
    bool RewardOpen() const { return Reward() && Reward()->gameObject().activeInHierarchy(); }
    // The advert loaded, the page opened, an offer tapped and watched to its end, the card closed.
    void EarnReward(const char* offer) {
        WaitMs(1500);
        Tap("menu_ad");
        Tap(offer);
        ASSERT_TRUE(engine_->ads().showing());
        WaitMs(5000);
        Tap("ad_close");
        ASSERT_FALSE(engine_->ads().showing());
    }
    static int64_t SavedCoins(const std::string& dir) {
        return G_SaveCtr::BinaryDeserialize<int64_t>(dir + "Coin.df").value_or(-1);
    }
};

TEST_F(AdvertsInScene, TheBannerReadsAdvertisementInTheGamesLanguage) {
    auto caption = [&] {
        WaitMs(1600);  // the banner has loaded
        for (const eng::DrawCommand& c : engine_->drawList().commands)
            if (!c.object && c.kind == eng::DrawCommand::Kind::Text) return *c.text;
        return std::string();
    };
    platform_->setKeepLastFrame(true);
    EXPECT_EQ(caption(), "Advertisement");
    Loading::onSavesLoaded = [] { G_CommonData::Instance()->eLanguage = G_Defines::LANGUAGE::KOREAN; };
    Restart();
    Loading::onSavesLoaded = nullptr;
    platform_->setKeepLastFrame(true);
    EXPECT_EQ(caption(), "광고");
}

TEST_F(AdvertsInScene, GoldAdvertThroughThePageCardAndPopup) {
    const int64_t coins = Data()->nCoin;
    EarnReward("ad_gold");
    EXPECT_TRUE(RewardOpen());
    EXPECT_EQ(Pages()->nNowPage, -1);
    EXPECT_EQ(Reward()->txRewardValue->text(), "50000");
    Tap("reward_close");
    EXPECT_FALSE(RewardOpen());
    EXPECT_EQ(Data()->nCoin, coins + 50000);
    ASSERT_NE(AdmobBannerScript::Banner(), nullptr);
    EXPECT_TRUE(AdmobBannerScript::Banner()->loaded());
}

TEST_F(AdvertsInScene, PopupWindowBouncesOpenOverAStillBackdropAndItsButtonsPress) {
    const std::string popup = std::string(GameScene::kRootName) + "/" + AdPages::kRewardName;
    eng::Object* window = Find(popup + "/Window");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getComponent<PopupOpenAction>(), nullptr);
    EarnReward("ad_gold");
    ASSERT_TRUE(RewardOpen());
    // The popup opened during the tap on the card's close control; the bounce lasts 80 ms.
    Frames(1);
    EXPECT_NE(window->localScale().x, 1.0f);
    EXPECT_EQ(Find(popup + "/Backdrop")->localScale().x, 1.0f);
    Frames(10);
    EXPECT_TRUE(window->getComponent<PopupOpenAction>()->GetActionEnd());
    EXPECT_EQ(window->localScale().x, 1.0f);
    for (const char* target : {"reward_close", "ad_gold", "ad_magic"})
        EXPECT_NE(targets_.find(target)->getComponent<ButtonDownTextPos>(), nullptr) << target;
    // Pressed and released off the button: the caption goes down and back, the popup stays.
    eng::Object* caption = targets_.find("reward_close")->findChild("Caption");
    const eng::Vec3 rest = caption->localPosition();
    platform_->pointerDown(ScreenOf("reward_close"));
    Frames(1);
    EXPECT_FLOAT_EQ(caption->localPosition().y, rest.y - 20.0f);
    platform_->pointerMove({0.0f, 0.0f});
    platform_->pointerUp({0.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(caption->localPosition(), rest);
    EXPECT_TRUE(RewardOpen());
}

TEST_F(AdvertsInScene, CardTakesPressesWhileItShows) {
    WaitMs(1500);
    Tap("menu_ad");
    Tap("ad_magic");
    ASSERT_TRUE(engine_->ads().showing());
    Tap("menu_ad");  // under the card: the page stays open
    EXPECT_EQ(Pages()->nNowPage, 2);
    Tap("ad_close");  // early: the card says so, and nothing is earned
    EXPECT_FALSE(engine_->ads().showing());
    Frames(2);
    EXPECT_FALSE(RewardOpen());
    EXPECT_FALSE(Data()->bADReward);
}

TEST_F(AdvertsInScene, BackKeyUnderTheCardNeitherLeavesNorLosesTheReward) {
    WaitMs(1500);
    Tap("menu_ad");
    Tap("ad_gold");
    ASSERT_TRUE(engine_->ads().showing());
    BackKey();
    BackKey();  // twice within a second: would leave the scene if it reached the game
    EXPECT_EQ(engine_->activeScene(), GameScene::kBuildIndex);
    EXPECT_TRUE(engine_->ads().showing());
    WaitMs(5000);
    BackKey();  // the countdown has ended: the key closes the card with its reward
    EXPECT_FALSE(engine_->ads().showing());
    Frames(2);
    EXPECT_TRUE(RewardOpen());
}

TEST_F(AdvertsInScene, RewardPopupTakesEveryPressUntilClosed) {
    const int64_t coins = Data()->nCoin;
    EarnReward("ad_gold");
    ASSERT_TRUE(RewardOpen());
    for (const char* target : {"brew", "menu_shop", "menu_ad", "return", "slot0"}) Tap(target);
    EXPECT_EQ(Slot(0)->nState, 0);
    EXPECT_EQ(Data()->nCoin, coins) << "the reward waits for the close";
    EXPECT_EQ(Pages()->nNowPage, -1);
    EXPECT_EQ(engine_->activeScene(), GameScene::kBuildIndex);
    EXPECT_TRUE(RewardOpen());
    Tap("reward_close");
    EXPECT_EQ(Data()->nCoin, coins + 50000);
}

// Behind the popup nothing of the magic happens: its clock starts when the player closes it.
TEST_F(AdvertsInScene, TheMagicStartsWhenThePopupIsClosed) {
    EarnReward("ad_magic");
    ASSERT_TRUE(RewardOpen());
    WaitMs(3000);
    EXPECT_EQ(Data()->nAutoPlayTime, 0);
    EXPECT_EQ(Slot(0)->nState, 0) << "no brew behind the popup";
    Tap("reward_close");
    EXPECT_GT(Data()->nAutoPlayTime, 180000 - 100);
    WaitMs(1500);
    EXPECT_EQ(Slot(0)->nState, 1) << "the magic brews once the popup is gone";
}

// A pause may be the app's last moment: its save holds the reward of a popup still open, and the
// popup's close afterwards adds nothing.
TEST_F(AdvertsInScene, APauseWithThePopupOpenSavesTheRewardOnce) {
    const int64_t coins = Data()->nCoin;
    EarnReward("ad_gold");
    ASSERT_TRUE(RewardOpen());
    platform_->appPause(true);
    Frames(1);
    EXPECT_EQ(SavedCoins(saveDir_), coins + 50000);
    EXPECT_TRUE(RewardOpen());
    platform_->appPause(false);
    Frames(1);
    Tap("reward_close");
    EXPECT_EQ(Data()->nCoin, coins + 50000);
    Restart();
    EXPECT_EQ(Data()->nCoin, coins + 50000);
}

TEST_F(AdvertsInScene, QuittingWithThePopupOpenKeepsTheReward) {
    const int64_t coins = Data()->nCoin;
    EarnReward("ad_gold");
    ASSERT_TRUE(RewardOpen());
    Restart();
    EXPECT_EQ(Data()->nCoin, coins + 50000);
    EXPECT_FALSE(RewardOpen());
}

TEST_F(AdvertsInScene, BackKeyWithThePopupOpenSavesTheReward) {
    const int64_t coins = Data()->nCoin;
    EarnReward("ad_magic");
    ASSERT_TRUE(RewardOpen());
    BackKey();
    Frames(10);
    BackKey();
    ASSERT_EQ(engine_->activeScene(), 1);
    // Granted as the popup went with its scene: the whole three minutes, none run down.
    EXPECT_EQ(Data()->nAutoPlayTime, 180000);
    EXPECT_EQ(G_SaveCtr::BinaryDeserialize<int64_t>(saveDir_ + "AutoTime.df").value_or(-1),
              Data()->nAutoPlayTime);
    EXPECT_EQ(SavedCoins(saveDir_), coins);
}

TEST_F(AdvertsInScene, OfflineStartRecoversWhenThePlayerAsksAgain) {
    engine_->ads().settings().failFirstLoads = 1;
    WaitMs(1600);
    Tap("menu_ad");
    Tap("ad_gold");
    EXPECT_EQ(Section("message"), "\"No playable ADs\"");
    EXPECT_FALSE(engine_->ads().showing());
    WaitMs(1500);  // the tap started a new load at once
    Tap("ad_gold");
    EXPECT_TRUE(engine_->ads().showing());
}

TEST_F(AdvertsInScene, StateSectionTellsTheAdvertsState) {
    EXPECT_EQ(Section("adverts"),
              "{\"ready\":false,\"loading\":true,\"showing\":false,\"remaining_ms\":0,\"nType\":0,"
              "\"reward\":{\"active\":false,\"nType\":0}}");
    WaitMs(1500);
    Tap("menu_ad");
    Tap("ad_magic");
    EXPECT_NE(Section("adverts").find("\"showing\":true,\"remaining_ms\":4983,\"nType\":1"),
              std::string::npos)
        << Section("adverts");
}

}  // namespace
