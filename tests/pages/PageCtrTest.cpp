/*
 * Checks how PageCtr switches between three pages, with their menu pictures and the sorting layers
 * of two canvases. A tap changes the pages and pictures at once, while the canvases follow in the
 * next frame step, when nBeforePage catches up with nNowPage. ClosePages is the exception and sets
 * the canvases immediately. The fixture condenses pages, pictures and layers into short strings,
 * so one comparison covers the whole state.
 */
#include "game/pages/PageCtr.h"

#include "engine/Engine.h"
#include "tests/pages/PagesFixture.h"

namespace {

struct PageCtrTest : PagesFixture {
    PageCtrTest() {
        for (int i = 0; i < PageCtr::kPageCount; ++i) {
            // Both pictures of each button are registered, closed and open, so that the path of
            // the sprite a button shows can be read back.
            for (bool open : {false, true}) {
                const std::string path = PageCtr::MenuSpritePath(i, open);
                engine.resources().addSprite(path, {200.0f, 150.0f});
            }
        }
        eng::Object* ui = eng::Object::create("UI");
        eng::Object* quest = eng::Object::create("Quest");
        eng::Object* menu = eng::Object::create("Menu", ui);
        menu->setActive(false);  // set up once its references are in place, as in a scene
        ctr = menu->addComponent<PageCtr>();
        ctr->cvs_UI = ui->addComponent<eng::Canvas>();
        ctr->cvs_Quest = quest->addComponent<eng::Canvas>();
        for (int i = 0; i < PageCtr::kPageCount; ++i) {
            eng::Object* page = eng::Object::create("Page" + std::to_string(i), ui);
            page->setActive(false);
            pages[i] = page;
            ctr->goPage[i] = page;
            eng::Object* bt = eng::Object::create("BT" + std::to_string(i), menu);
            images[i] = bt->addComponent<eng::Image>();
            ctr->ImgBTMenu[i] = images[i];
        }
        ui_ = ui->getComponent<eng::Canvas>();
        quest_ = quest->getComponent<eng::Canvas>();
        // Starts from a layer the controller does not use here, so finding "UI" later proves that
        // it wrote the layer itself.
        ui_->setSortingLayerName("Default");
        menu->setActive(true);
        engine.runFrame();
    }

    // "a" / "b" per button, e.g. "aba".
    std::string pictures() const {
        std::string s;
        for (auto* img : images) {
            const eng::Sprite* sp = img->sprite();
            // The sprite paths end in a for closed and b for open, so the last character is
            // enough. A dash marks a button that has not been given a picture yet.
            s += !sp ? '-' : sp->path.back();
        }
        return s;
    }
    std::string openPages() const {
        std::string s;
        for (auto* p : pages) s += p->activeSelf() ? '1' : '0';
        return s;
    }
    std::string layers() const { return ui_->sortingLayerName() + "," + quest_->sortingLayerName(); }

    PageCtr* ctr = nullptr;
    // These arrays have a fixed length, while the constructor fills PageCtr::kPageCount entries.
    // They must be enlarged together with that constant.
    eng::Object* pages[3]{};
    eng::Image* images[3]{};
    eng::Canvas* ui_ = nullptr;
    eng::Canvas* quest_ = nullptr;
};

TEST_F(PageCtrTest, StartsClosedOnUi) {
    EXPECT_EQ(ctr->nNowPage, -1);
    EXPECT_EQ(ctr->nBeforePage, -1);
    EXPECT_EQ(layers(), "UI,UI");
    EXPECT_EQ(openPages(), "000");
}

TEST_F(PageCtrTest, PicturePaths) {
    EXPECT_EQ(PageCtr::MenuSpritePath(0, false), "Images/menu/menu_book_a");
    EXPECT_EQ(PageCtr::MenuSpritePath(0, true), "Images/menu/menu_book_b");
    EXPECT_EQ(PageCtr::MenuSpritePath(1, true), "Images/menu/menu_shop_b");
    EXPECT_EQ(PageCtr::MenuSpritePath(2, false), "Images/menu/menu_ad_a");
}

TEST_F(PageCtrTest, ShopOpensAndClosesCanvasesFollowNextFrame) {
    ctr->OnClick_Page(1);
    EXPECT_EQ(openPages(), "010");
    EXPECT_EQ(images[1]->sprite()->path, "Images/menu/menu_shop_b");
    // The tap has only changed nNowPage. The layers change when the frame step finds it different
    // from nBeforePage, and the closing tap below works the same way.
    EXPECT_EQ(layers(), "UI,UI");  // not before the next frame step
    engine.runFrame();
    EXPECT_EQ(layers(), "UI_Top,UI_Top");
    EXPECT_EQ(ctr->nBeforePage, 1);

    ctr->OnClick_Page(1);
    EXPECT_EQ(openPages(), "000");
    EXPECT_EQ(images[1]->sprite()->path, "Images/menu/menu_shop_a");
    EXPECT_EQ(ctr->nNowPage, -1);
    EXPECT_EQ(layers(), "UI_Top,UI_Top");
    engine.runFrame();
    EXPECT_EQ(layers(), "UI,UI");
}

TEST_F(PageCtrTest, SwitchingClosesThePreviousPageInTheSameTap) {
    ctr->OnClick_Page(0);
    engine.runFrame();
    EXPECT_EQ(pictures(), "b--");
    ctr->OnClick_Page(2);
    EXPECT_EQ(openPages(), "001");
    // Button 0 got its closed picture when page 2 took over. Button 1 was never involved and still
    // has none.
    EXPECT_EQ(pictures(), "a-b");
    EXPECT_EQ(ctr->nNowPage, 2);
    engine.runFrame();
    EXPECT_EQ(layers(), "UI_Top,UI_Top");
}

TEST_F(PageCtrTest, ClosePagesSetsUiAtOnce) {
    ctr->OnClick_Page(2);
    engine.runFrame();
    ASSERT_EQ(layers(), "UI_Top,UI_Top");
    ctr->ClosePages();
    EXPECT_EQ(openPages(), "000");
    // Unlike a tap, ClosePages resets the pictures of all the buttons, including those never
    // tapped.
    EXPECT_EQ(pictures(), "aaa");
    EXPECT_EQ(ctr->nNowPage, -1);
    EXPECT_EQ(ctr->nBeforePage, 2);  // left as it was
    EXPECT_EQ(layers(), "UI,UI");
    engine.runFrame();
    EXPECT_EQ(layers(), "UI,UI");
    // The frame step still sees 2 against -1 and brings nBeforePage in line. The layers are
    // already "UI", so nothing visible changes.
    EXPECT_EQ(ctr->nBeforePage, -1);
}

TEST_F(PageCtrTest, OpenAndCloseWithinOneFrameLeavesTheCanvases) {
    ctr->OnClick_Page(0);
    ctr->OnClick_Page(0);
    // After two taps nNowPage is -1 again, equal to nBeforePage, so the frame step has no change
    // to act on.
    engine.runFrame();
    EXPECT_EQ(layers(), "UI,UI");
    EXPECT_EQ(pictures(), "a--");
}

TEST_F(PageCtrTest, IndicesOutsideTheMenuAreIgnored) {
    // Valid indices are 0 to 2. The values cover one below, the first one above and one far out,
    // and ActiveMenuImg has to refuse such an index as well.
    for (int i : {-1, 3, 100}) ctr->OnClick_Page(i);
    ctr->ActiveMenuImg(7, true);
    engine.runFrame();
    EXPECT_EQ(ctr->nNowPage, -1);
    EXPECT_EQ(openPages(), "000");
    EXPECT_EQ(pictures(), "---");
}

}  // namespace
