/*
 * Follows a rewarded advert from the tap on an offer to the reward in the shared data. The tap
 * records the kind of offer in nType, and an advert watched to the end raises bADReward. The page
 * takes that flag in its next frame, closes the pages and opens the popup, and the coins or
 * minutes are added as the popup goes away. The tests stop between these links to check that
 * nothing is granted early, twice or for the wrong offer.
 */
#include "game/pages/Page_Ad.h"

#include "tests/pages/AdPagesFixture.h"

namespace {

using Page_AdTest = AdPagesFixture;

eng::Vec3 At(const eng::TextLabel* label) {
    return label->gameObject().localPosition();
}

TEST_F(Page_AdTest, EnglishOffersAndTheirPlaces) {
    OpenAdPage();
    EXPECT_EQ(page->txCoinMsg->text(), "Watch AD, and receive\r\nGOLD.");
    EXPECT_EQ(page->txBufMsg->text(),
              "Watch the AD, and apply\r\nthe automatic potion\r\ncreation MAGIC for 3 min.");
    // rfind with position 0 can only match at the start, so this compares the beginning of the
    // note and leaves the rest open.
    EXPECT_EQ(page->txWarringMsg->text().rfind("Note: The quest is automatically", 0), 0u);
    // The fixture creates this label and the warning at the origin, so these places come from the
    // page.
    EXPECT_EQ(At(page->txBufMsg.get()), (eng::Vec3{-320.0f, -525.0f, 0.0f}));
    EXPECT_EQ(At(page->txWarringMsg.get()), (eng::Vec3{-320.0f, -730.0f, 0.0f}));
    EXPECT_EQ(At(page->txCoinMsg.get()), (eng::Vec3{-320.0f, -110.0f, 0.0f}));  // not moved
}

TEST_F(Page_AdTest, KoreanOffersSitFurtherRight) {
    G_CommonData::Instance()->eLanguage = G_Defines::LANGUAGE::KOREAN;
    OpenAdPage();
    EXPECT_EQ(page->txCoinMsg->text().rfind("광고 시청", 0), 0u);
    // Only x differs from English, by 40 units; the heights are the same.
    EXPECT_EQ(At(page->txBufMsg.get()), (eng::Vec3{-280.0f, -525.0f, 0.0f}));
    EXPECT_EQ(At(page->txWarringMsg.get()), (eng::Vec3{-280.0f, -730.0f, 0.0f}));
}

TEST_F(Page_AdTest, GoldOpensThePopupClosesThePagesAndGivesExactly50000Once) {
    G_CommonData* data = G_CommonData::Instance();
    OpenAdPage();
    const int64_t coins = data->nCoin;
    // The 61 frames in Watch count 1/60 s each, just over the countdown of one second.
    Watch(0, true);
    EXPECT_TRUE(data->bADReward);
    EXPECT_FALSE(PopupOpen());  // the page takes the flag in its next frame step
    Frames(1);
    EXPECT_TRUE(PopupOpen());
    EXPECT_FALSE(data->bADReward);
    EXPECT_EQ(pages->nNowPage, -1);
    EXPECT_FALSE(pages->goPage[2]->activeSelf());
    EXPECT_EQ(reward->nType, 0);
    Frames(30);
    EXPECT_EQ(data->nCoin, coins) << "nothing while the popup shows";
    reward->OnClick_RewardClose();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(data->nCoin, coins + 50000);  // granted as the player closes it
    // A second close finds nothing left to grant.
    reward->OnClick_RewardClose();
    Frames(5);
    EXPECT_EQ(data->nCoin, coins + 50000);
}

TEST_F(Page_AdTest, MagicAddsThreeMinutesAndTwiceGivesSix) {
    G_CommonData* data = G_CommonData::Instance();
    // Each advert adds 180000 ms to what is left, so the second pass expects 360000. The frames
    // run in between take nothing off it.
    for (int64_t expected : {180000, 360000}) {
        OpenAdPage();
        Watch(1, true);
        Frames(1);
        ASSERT_TRUE(PopupOpen());
        reward->OnClick_RewardClose();
        EXPECT_EQ(data->nAutoPlayTime, expected);
    }
    data->nAutoPlayTime = 60000;  // with one minute left it becomes four
    OpenAdPage();
    Watch(1, true);
    Frames(1);
    reward->OnClick_RewardClose();
    EXPECT_EQ(data->nAutoPlayTime, 240000);
}

TEST_F(Page_AdTest, TheLastTappedOfferDecides) {
    OpenAdPage();
    page->OnClick_AD_Gold();  // nothing loaded yet: the message, and a request a frame later
    EXPECT_EQ(popupMsg->ShownText(), "No playable ADs");
    // One frame for the request to go out, then six of 1/60 s for the 100 ms load.
    Frames(7);
    page->OnClick_AD_Buf();
    ASSERT_TRUE(engine.ads().showing());
    page->OnClick_AD_Gold();  // taps still count while the advert is pending
    page->OnClick_AD_Buf();
    Frames(61);
    engine.ads().closeShowing();
    Frames(1);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(reward->nType, 1);
    const int64_t coins = G_CommonData::Instance()->nCoin;
    reward->OnClick_RewardClose();
    EXPECT_EQ(G_CommonData::Instance()->nAutoPlayTime, 180000);
    EXPECT_EQ(G_CommonData::Instance()->nCoin, coins);
}

TEST_F(Page_AdTest, ClosingEarlyGrantsNothingAndOpensNothing) {
    G_CommonData* data = G_CommonData::Instance();
    OpenAdPage();
    const int64_t coins = data->nCoin;
    Watch(0, false);
    // Spare frames, so that a flag raised late would still open the popup and be noticed.
    Frames(10);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(pages->nNowPage, 2);
    EXPECT_EQ(data->nCoin, coins);
    EXPECT_EQ(data->nAutoPlayTime, 0);
}

TEST_F(Page_AdTest, RewardEarnedWhilePageClosedWaitsForItsNextEnabledFrame) {
    OpenAdPage();
    page->OnClick_AD_Buf();  // nothing ready: the page records the magic anyway
    // Tapping the button of the page already open closes it, which is why OpenAdPage checks
    // nNowPage first.
    pages->OnClick_Page(2);  // closed again
    G_CommonData::Instance()->bADReward = true;
    Frames(20);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(G_CommonData::Instance()->bADReward);
    OpenAdPage();
    // Opening alone does not take the flag; the page needs a frame step while enabled.
    EXPECT_FALSE(PopupOpen());
    Frames(1);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(reward->nType, 1);
    EXPECT_EQ(pages->nNowPage, -1);
}

// Opening the advert page hides a popup still open: its reward is granted as it hides, once.
TEST_F(Page_AdTest, PopupHiddenByThePageKeepsItsRewardOnce) {
    G_CommonData* data = G_CommonData::Instance();
    OpenAdPage();
    const int64_t coins = data->nCoin;
    Watch(0, true);
    Frames(1);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(data->nCoin, coins);
    // The popup had set nNowPage to -1, so this really opens the page again.
    OpenAdPage();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(data->nCoin, coins + 50000);
    reward->OnClick_RewardClose();
    pages->OnClick_Page(2);
    OpenAdPage();
    EXPECT_EQ(data->nCoin, coins + 50000);
}

TEST_F(Page_AdTest, PopupDestroyedWhileOpenKeepsItsReward) {
    G_CommonData* data = G_CommonData::Instance();
    OpenAdPage();
    Watch(1, true);
    Frames(1);
    ASSERT_TRUE(PopupOpen());
    // No close tap happens here, yet the three minutes must still arrive.
    eng::Object::destroy(&reward->gameObject());
    Frames(1);
    EXPECT_EQ(data->nAutoPlayTime, 180000);
}

TEST_F(Page_AdTest, WithoutTheDriverTheButtonsOnlyRecordTheChoice) {
    page->AdVideo = nullptr;
    OpenAdPage();
    page->OnClick_AD_Buf();
    EXPECT_EQ(page->nType, 1);
    EXPECT_FALSE(engine.ads().showing());
    // The fixture gives the message popup to the driver, so without a driver the tap shows no
    // text.
    EXPECT_EQ(popupMsg->ShownText(), "");
}

}  // namespace
