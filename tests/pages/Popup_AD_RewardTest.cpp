/*
 * Checks the reward popup from opening to payout. Opening it with a type sets the look and leaves
 * a grant pending; closing it, or settling the pending grants earlier, pays that grant into the
 * shared game data as coins or automatic play time. Each test activates the popup's object before
 * using it, then reads the widgets or the game data for the result.
 */
#include "game/pages/Popup_AD_Reward.h"

#include "game/core/PendingGrants.h"
#include "tests/pages/AdPagesFixture.h"

namespace {

using Popup_AD_RewardTest = AdPagesFixture;

TEST_F(Popup_AD_RewardTest, TitleAtCreation) {
    reward->gameObject().setActive(true);
    EXPECT_EQ(reward->txTitle->text(), "REWARD");
}

// The popup is not closed between the two rows, so the second row also proves that opening type 1
// replaces the gold picture, icon, text and both colours. The picture keeps one size for both
// types, while the icon's size changes with its sprite.
TEST_F(Popup_AD_RewardTest, PicturesValueAndColoursByType) {
    const struct {
        int32_t type;
        const char* picture;
        const char* icon;
        eng::Vec2 iconSize;
        const char* value;
        eng::Color text, outline;
    } cases[] = {
        {0,
         "Images/ad/ad_0001",
         "Images/coin/coin",
         {90.0f, 90.0f},
         "50000",
         {0.96f, 0.94f, 0.37f, 1.0f},
         {1.0f, 0.7529f, 0.0f, 1.0f}},
        {1,
         "Images/ad/ad_0002",
         "Images/buff/buff",
         {96.0f, 96.0f},
         "3 : 00",
         {0.68f, 0.98f, 1.0f, 1.0f},
         {0.6792f, 0.535f, 0.6365f, 1.0f}},
    };
    reward->gameObject().setActive(true);
    for (const auto& c : cases) {
        reward->OpenPopup(c.type);
        EXPECT_EQ(reward->nType, c.type);
        EXPECT_EQ(reward->ImgReward->sprite()->path, c.picture);
        EXPECT_EQ(reward->ImgReward->gameObject().size(), (eng::Vec2{440.0f, 360.0f}));
        EXPECT_EQ(reward->ImgRewardIcon->sprite()->path, c.icon);
        EXPECT_EQ(reward->ImgRewardIcon->gameObject().size(), c.iconSize);
        EXPECT_EQ(reward->txRewardValue->text(), c.value);
        EXPECT_EQ(reward->txRewardValue->color(), c.text);
        EXPECT_EQ(reward->txRewardValue->gameObject().getComponent<eng::Outline>()->effectColor(), c.outline);
    }
}

TEST_F(Popup_AD_RewardTest, OtherTypesChangeOnlyTheType) {
    reward->gameObject().setActive(true);
    // Gold goes first to give a known look; without it there would be nothing to compare the
    // unchanged widgets with.
    reward->OpenPopup(0);
    reward->OpenPopup(7);  // records 7 (granted as magic); the look stays the gold's
    EXPECT_EQ(reward->nType, 7);
    EXPECT_EQ(reward->txRewardValue->text(), "50000");
    EXPECT_EQ(reward->ImgReward->sprite()->path, "Images/ad/ad_0001");
}

TEST_F(Popup_AD_RewardTest, EachOpenedRewardIsGrantedOnce) {
    G_CommonData* data = G_CommonData::Instance();
    // Coins are compared with the balance read here, so the starting amount doesn't matter. The
    // play time is compared with a plain 180000, which holds only if no time is left at the start.
    const int64_t coins = data->nCoin;
    reward->gameObject().setActive(true);
    reward->OpenPopup(0);
    reward->OpenPopup(1);  // a second reward while the first shows: both count
    reward->OnClick_RewardClose();
    EXPECT_EQ(data->nCoin, coins + 50000);
    EXPECT_EQ(data->nAutoPlayTime, 180000);
    reward->gameObject().setActive(true);  // shown again without a reward: closing it gives nothing
    reward->OnClick_RewardClose();
    EXPECT_EQ(data->nCoin, coins + 50000);
    EXPECT_EQ(data->nAutoPlayTime, 180000);
}

TEST_F(Popup_AD_RewardTest, GoldStopsTheCoinsAtTheirLimit) {
    // Only 100 coins fit below the limit, so adding 50000 directly would overflow a signed
    // integer, which is undefined in C++. The sum has to stop at the limit.
    G_CommonData::Instance()->nCoin = INT64_MAX - 100;
    reward->gameObject().setActive(true);
    reward->OpenPopup(Popup_AD_Reward::kGold);
    reward->OnClick_RewardClose();
    EXPECT_EQ(G_CommonData::Instance()->nCoin, INT64_MAX);
}

// A save that may be the app's last settles the reward of a popup still open; the popup stays, and
// its close grants nothing more.
TEST_F(Popup_AD_RewardTest, ASettlingSaveGrantsTheOpenRewardOnceAndTheCloseAddsNothing) {
    G_CommonData* data = G_CommonData::Instance();
    const int64_t coins = data->nCoin;
    reward->gameObject().setActive(true);
    reward->OpenPopup(Popup_AD_Reward::kGold);
    EXPECT_EQ(data->nCoin, coins) << "not while it opens";
    // The grant is already pending once the popup opens, which is what lets a save pay it before
    // the close.
    EXPECT_FALSE(PendingGrants::Empty());
    PendingGrants::SettleAll();
    EXPECT_EQ(data->nCoin, coins + 50000);
    EXPECT_TRUE(reward->gameObject().activeSelf()) << "still shown";
    PendingGrants::SettleAll();  // a second pause
    reward->OnClick_RewardClose();
    EXPECT_EQ(data->nCoin, coins + 50000);
    EXPECT_TRUE(PendingGrants::Empty());
}

// Time left is kept and extended: 60000 + 180000 gives 240000. A negative value counts as zero, so
// -500000 gives 180000 and not -320000. Near the top the sum stops at INT64_MAX.
TEST_F(Popup_AD_RewardTest, MagicAddsThreeMinutesToWhatIsLeftNeverToADebt) {
    const struct {
        int64_t stored, after;
    } cases[] = {
        {0, 180000}, {60000, 240000}, {-1, 180000}, {-500000, 180000}, {INT64_MAX - 1000, INT64_MAX}};
    G_CommonData* data = G_CommonData::Instance();
    for (const auto& c : cases) {
        // Overwriting the time for each row keeps the previous row's grant out of the sum.
        data->nAutoPlayTime = c.stored;
        reward->gameObject().setActive(true);
        reward->OpenPopup(Popup_AD_Reward::kMagic);
        reward->OnClick_RewardClose();
        EXPECT_EQ(data->nAutoPlayTime, c.after) << c.stored;
    }
}

}  // namespace
