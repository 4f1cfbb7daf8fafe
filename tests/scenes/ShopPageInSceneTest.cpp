// The cauldron shop page in the real scene: its buttons under a player's taps, the shop arrow's
// point on the buy button, the board brewing with a bought cauldron from its next frame, and the
// shop's values surviving a restart.
#include "engine/Collider2D.h"
#include "game/pages/Page_Shop.h"
#include "game/scenes/ScreenLayout.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using ShopPageInScene = SceneFixture;

Page_Shop* Shop(PageCtr* pages) {
    return pages->goPage[1]->getComponent<Page_Shop>();
}

TEST_F(ShopPageInScene, TargetsNameTheirPlacesAndTheArrowPointsAtBuy) {
    for (const char* name : {"shop_left", "shop_right", "shop_buy", "shop_upgrade", "shop_equip"})
        EXPECT_TRUE(targets_.available(name)) << name;  // also while the page is closed
    const eng::Vec3 buy = *targets_.worldCentre("shop_buy");
    EXPECT_FLOAT_EQ(buy.x, ScreenLayout::kShopArrow.x);
    EXPECT_FLOAT_EQ(buy.y, ScreenLayout::kShopArrow.y);
    // Every button of the open page takes its own taps.
    Data()->nPotLevel = {0, 0, 2, 0, 0};
    Data()->nNowPotType = 1;  // the buy button shows
    Tap("menu_shop");
    for (const char* name : {"shop_left", "shop_right", "shop_buy", "shop_equip"}) {
        eng::Object* hit = engine_->raycast(ScreenOf(name));
        EXPECT_EQ(hit, targets_.find(name)) << name;
    }
    Tap("shop_right");
    eng::Object* hit = engine_->raycast(ScreenOf("shop_upgrade"));
    EXPECT_EQ(hit, targets_.find("shop_upgrade"));
}

TEST_F(ShopPageInScene, ABoughtCauldronBrewsFromTheBoardsNextFrame) {
    Data()->nCoin = 2000;
    Tap("menu_shop");
    Page_Shop* shop = Shop(Pages());
    ASSERT_NE(shop, nullptr);
    Tap("shop_left");
    Tap("shop_left");  // cauldron 3, orange
    ASSERT_EQ(shop->nPotType, 3);
    shop->OnClick_Buy();
    EXPECT_EQ(Data()->nCoin, 0);
    EXPECT_EQ(Data()->nNowPotType, 3);
    EXPECT_EQ(Board()->nTotalRate, 1000);  // not before the board's frame
    Frames(1);
    EXPECT_EQ(Board()->nPotionRate, (std::array<int32_t, 4>{250, 250, 500, 250}));
    EXPECT_EQ(Board()->nTotalRate, 1250);
    EXPECT_EQ(Board()->skaPot->skeleton().skin()->name(), "pot");
    EXPECT_EQ(Board()->nPotType, 3);

    // An upgrade by tap: the board follows in the frame the tap lands.
    Data()->nCoin = 4000;
    Tap("shop_upgrade");
    EXPECT_EQ(Data()->nPotLevel[3], 2);
    EXPECT_EQ(Board()->nPotionRate, (std::array<int32_t, 4>{250, 250, 750, 250}));
    EXPECT_EQ(Section("shop"),
              "{\"open\":true,\"nPotType\":3,\"name\":\"Orange Pot\",\"level\":\"Lv.2\",\"buy\":false,"
              "\"upgrade\":true,\"equipped\":true,\"price\":\"8000\",\"ability\":\"200\"}");
}

TEST_F(ShopPageInScene, LackOfCoinsAtTheBuyButton) {
    Data()->nCoin = 1999;
    Tap("menu_shop");
    Tap("shop_right");
    Tap("shop_buy");
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
    EXPECT_EQ(Data()->nCoin, 1999);
    EXPECT_EQ(Data()->nPotLevel[1], 0);
}

TEST_F(ShopPageInScene, AQuickSecondTapOnBuyDoesNotBuyTheFirstUpgrade) {
    Data()->nCoin = 10000;
    Tap("menu_shop");
    Tap("shop_right");
    Tap("shop_buy");  // 2000: the upgrade button shows in its place, under the finger
    Tap("shop_buy");  // too soon for it
    EXPECT_EQ(Data()->nCoin, 8000);
    EXPECT_EQ(Data()->nPotLevel[1], 1);
    // A press begun before it was armed clicks nothing, however long it is held.
    const eng::Vec2 at = ScreenOf("shop_upgrade");
    platform_->pointerDown(at);
    WaitMs(400);
    platform_->pointerUp(at);
    Frames(1);
    EXPECT_EQ(Data()->nPotLevel[1], 1);
    // A new press once it has shown for 300 ms upgrades.
    Tap("shop_upgrade");
    EXPECT_EQ(Data()->nCoin, 4000);
    EXPECT_EQ(Data()->nPotLevel[1], 2);
}

TEST_F(ShopPageInScene, ShopValuesSurviveARestartAndTheBoardAppliesThem) {
    Data()->nCoin = 10000;
    Tap("menu_shop");
    Tap("shop_right");
    Tap("shop_buy");      // 2000
    WaitMs(300);          // the upgrade button, shown under the finger, takes presses from now on
    Tap("shop_upgrade");  // 4000
    Tap("shop_right");
    Tap("shop_right");
    Tap("shop_right");
    Tap("shop_right");  // around to the basic cauldron
    Tap("shop_equip");
    ASSERT_EQ(Data()->nNowPotType, 0);
    Tap("shop_right");
    Tap("shop_equip");  // the blue one again
    Restart();
    EXPECT_EQ(Data()->nCoin, 4000);
    EXPECT_EQ(Data()->nPotLevel, (std::vector<int32_t>{0, 2, 0, 0, 0}));
    EXPECT_EQ(Data()->nNowPotType, 1);
    EXPECT_EQ(Board()->nPotionRate, (std::array<int32_t, 4>{750, 250, 250, 250}));
    Tap("menu_shop");
    EXPECT_EQ(Shop(Pages())->nPotType, 1);
}

}  // namespace
