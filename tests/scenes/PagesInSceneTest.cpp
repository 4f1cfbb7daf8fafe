// The frame around the workshop in the real scene: the menu and its pages, the book's bars, the
// board's notices through the message popup, the back key and the title scene.
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "game/pages/Page_Book.h"
#include "game/scenes/TitleScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using PagesInScene = SceneFixture;

std::string Layers(PageCtr* p) {
    return p->cvs_UI->sortingLayerName() + "," + p->cvs_Quest->sortingLayerName();
}
std::string Picture(PageCtr* p, int i) {
    const eng::Sprite* s = p->ImgBTMenu[static_cast<size_t>(i)]->sprite();
    return s ? s->path : "";
}

TEST_F(PagesInScene, MenuOpensAndClosesPagesWithPicturesAndLayers) {
    PageCtr* pages = Pages();
    EXPECT_EQ(Layers(pages), "UI,UI");
    EXPECT_EQ(Picture(pages, 1), "Images/menu/menu_shop_a");

    Tap("menu_shop");
    EXPECT_TRUE(pages->goPage[1]->activeSelf());
    EXPECT_EQ(Picture(pages, 1), "Images/menu/menu_shop_b");
    EXPECT_EQ(Layers(pages), "UI_Top,UI_Top");  // the frame step after the tap

    Tap("menu_shop");
    EXPECT_FALSE(pages->goPage[1]->activeSelf());
    EXPECT_EQ(Picture(pages, 1), "Images/menu/menu_shop_a");
    EXPECT_EQ(Layers(pages), "UI,UI");

    // The menu stays above an open page: book, then advert page in one tap.
    Tap("menu_book");
    Tap("menu_ad");
    EXPECT_FALSE(pages->goPage[0]->activeSelf());
    EXPECT_TRUE(pages->goPage[2]->activeSelf());
    EXPECT_EQ(Picture(pages, 0), "Images/menu/menu_book_a");
    EXPECT_EQ(Picture(pages, 2), "Images/menu/menu_ad_b");

    pages->ClosePages();
    EXPECT_EQ(Layers(pages), "UI,UI");
    EXPECT_FALSE(pages->goPage[2]->activeSelf());
}

TEST_F(PagesInScene, OpenPageKeepsTapsOffTheShelf) {
    Put(5, 0, 2);
    Tap("menu_book");
    const eng::Vec2 at = ScreenOf("slot5");
    platform_->pointerDown(at);
    Frames(2);
    EXPECT_EQ(Slot(5)->nState, 1);  // not picked up through the page
    EXPECT_EQ(Board()->nSelectIdx, -1);
    platform_->pointerUp(at);
    Frames(1);
}

TEST_F(PagesInScene, BookBarsShowHeartPoints) {
    Data()->nHartPoint = {30, 100, 0, 55, 30, 30};
    Tap("menu_book");
    auto* book = Pages()->goPage[0]->getComponent<Page_Book>();
    ASSERT_NE(book, nullptr);
    const float want[] = {0.3f, 1.0f, 0.0f, 0.55f, 0.3f, 0.3f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(book->ImgProgress[i]->fillAmount(), want[i]) << i;
}

TEST_F(PagesInScene, LackOfCoinsFadesInAndVanishesAt1500) {
    Data()->nCoin = 99;
    Tap("brew");
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
    EXPECT_EQ(Data()->nCoin, 99);
    EXPECT_EQ(Slot(0)->nState, 0);
    const float early = Popup()->Img->color().a;
    WaitMs(500);
    EXPECT_GT(Popup()->Img->color().a, early);
    EXPECT_FLOAT_EQ(Popup()->Img->color().a, 1.0f);
    while (Popup()->nTimeMsg + 16 < 1500) Frames(1);
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
    Frames(1);
    EXPECT_EQ(Section("message"), "\"\"");
}

TEST_F(PagesInScene, FullShelfSaysFullInvenAndKeepsTheCoins) {
    for (int i = 0; i < 16; ++i) Put(i, i % 4, 2);
    const int64_t coins = Data()->nCoin;
    Tap("brew");
    EXPECT_EQ(Section("message"), "\"Full Inven\"");
    EXPECT_EQ(Data()->nCoin, coins);
    EXPECT_EQ(Data()->nMakePrice, 100);
    // A second notice replaces the first and starts its timing again.
    WaitMs(1000);
    Data()->nCoin = 0;
    Tap("brew");
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
    EXPECT_LT(Popup()->nTimeMsg, 100);
    Popup()->SetMessage(5);
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
}

// The headless wall clock is the frame count, exactly: 60 frames are 1000 ms.
TEST_F(PagesInScene, BackKeyWindow) {
    const struct {
        int gapFrames;
        bool switches;
    } cases[] = {{60, true}, {30, true}, {61, false}, {72, false}};
    for (const auto& c : cases) {
        engine_->loadScene(GameScene::kBuildIndex);
        Frames(1);
        BackKey();
        EXPECT_EQ(engine_->activeScene(), 0) << "one press does nothing";
        Frames(c.gapFrames - 1);
        BackKey();
        EXPECT_EQ(engine_->activeScene(), c.switches ? 1 : 0) << c.gapFrames;
    }
}

TEST_F(PagesInScene, ThreePressesSwitchOnTheSecond) {
    BackKey();
    Frames(47);
    BackKey();  // 800 ms after the first
    EXPECT_EQ(engine_->activeScene(), 1);
}

TEST_F(PagesInScene, PressesFarApartNeverSwitch) {
    for (int i = 0; i < 5; ++i) {
        BackKey();
        Frames(71);  // 1.2 s between presses
    }
    EXPECT_EQ(engine_->activeScene(), 0);
}

TEST_F(PagesInScene, ReturnButtonLeavesAndTitleOpensTheShopAgain) {
    Put(2, 3, 4);
    Data()->nCoin = 4321;
    Tap("return");
    ASSERT_EQ(engine_->activeScene(), 1);
    EXPECT_EQ(Find(GameScene::kRootName), nullptr);
    EXPECT_FALSE(targets_.available("brew"));
    EXPECT_EQ(Section("slots"), "");  // the board is gone with its scene

    const eng::Vec2 at = Screen({TitleScene::kOpenButton.x, TitleScene::kOpenButton.y, 0.0f});
    platform_->pointerDown(at);
    Frames(1);
    platform_->pointerUp(at);
    Frames(2);
    ASSERT_EQ(engine_->activeScene(), 0);
    ASSERT_NE(Board(), nullptr);
    EXPECT_EQ(Slot(2)->nState, 1);
    EXPECT_EQ(Slot(2)->nType, 3);
    EXPECT_EQ(Slot(2)->nLevel, 4);
    EXPECT_EQ(Board()->txCoin->text(), "4321");
    EXPECT_TRUE(targets_.available("slot2"));
}

}  // namespace
