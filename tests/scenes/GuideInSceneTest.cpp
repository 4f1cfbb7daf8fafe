// The tutorial's pointers in the real scene: the brew arrow on a fresh save and after restarts, the
// shop arrow and its hiding, the brew arrow coming back when the shop closes early in the game, the
// quest hint waiting for the announcement and for a running hand, the pointers' places, and the
// "guide" section of the state dump.
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "game/presentation/ArrowOverPages.h"
#include "game/quests/GetItemMgr.h"
#include "game/scenes/HelpPointers.h"
#include "game/scenes/ScreenLayout.h"
#include "game/workshop/GuideCtr.h"
#include "game/workshop/HelpMgr.h"
#include "tests/quests/QuestFixture.h"

namespace {

namespace L = ScreenLayout;

class GuideInScene : public QuestFixture {
  protected:
    HelpMgr* Help() const { return Data()->scHelpMgr.get(); }
    eng::Object* Arrow() const { return Find(HelpPointers::kArrowPath); }
    GuideCtr* Hand() const { return Find(HelpPointers::kHandPath)->getComponent<GuideCtr>(); }
    bool ArrowAt(HelpMgr::ARROW_POS place) const { return Help()->ArrowShown() && Help()->eIndex == place; }
    int ArrowOrder() const { return Arrow()->getComponent<eng::Canvas>()->sortingOrder(); }
    eng::Vec3 SlotLocal(int i) const { return Slot(i)->gameObject().localPosition(); }
    // The requested potion of the quest in hand.
    std::pair<int32_t, int32_t> Requested() const {
        int32_t type = -1, level = -1;
        EXPECT_TRUE(Quest()->GetNowQuestPotion(type, level));
        return {type, level};
    }
};

TEST_F(GuideInScene, BrewArrowFromAFreshSaveUntilTheFirstBrewAndNeverAfterARestart) {
    ASSERT_EQ(Board()->scHelpMgr.get(), Help());
    ASSERT_TRUE(ArrowAt(HelpMgr::ARROW_POS::MAKE_POTION));
    const eng::Vec3 at = Arrow()->worldPosition();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, -580.0f);
    EXPECT_NE(Section("guide").find("\"arrow\":true,\"eIndex\":0"), std::string::npos) << Section("guide");

    Restart();  // nothing brewed yet: the hint is still to come
    EXPECT_TRUE(ArrowAt(HelpMgr::ARROW_POS::MAKE_POTION));

    Tap("brew");
    EXPECT_TRUE(Data()->bMakeGuideEnd);
    EXPECT_FALSE(Help()->ArrowShown());
    Restart();
    EXPECT_TRUE(Data()->bMakeGuideEnd);
    WaitMs(500);
    EXPECT_FALSE(Help()->ArrowShown());
    EXPECT_NE(Section("guide").find("\"arrow\":false,\"eIndex\":-1"), std::string::npos) << Section("guide");
}

TEST_F(GuideInScene, PointersLandOnWhatTheyNameAndTakeNoPresses) {
    // The hand moves in the shelf's space.
    const eng::Vec3 guideSpace = Hand()->gameObject().parent()->worldPosition();
    const eng::Vec3 shelf = Board()->goInven->worldPosition();
    EXPECT_EQ(guideSpace, shelf);

    for (eng::Object* o : {Arrow(), &Hand()->gameObject()}) {
        std::vector<eng::Graphic*> graphics;
        o->getComponentsInChildren(graphics, true);
        EXPECT_FALSE(graphics.empty());
        for (const eng::Graphic* g : graphics) EXPECT_FALSE(g->raycastTarget()) << o->name();
        EXPECT_EQ(o->getComponentInChildren<eng::Button>(true), nullptr);
    }

    // Pointing at the brew button the arrow stays under the pages; at the buy button it is over them,
    // and a tap there still reaches the button.
    EXPECT_EQ(ArrowOrder(), ArrowOverPages::kUnderPages);
    Tap("menu_shop");
    Tap("shop_right");  // the blue cauldron, not bought
    Tap("shop_equip");
    ASSERT_TRUE(ArrowAt(HelpMgr::ARROW_POS::SHOP_BUY_BT));
    Frames(1);
    EXPECT_EQ(ArrowOrder(), ArrowOverPages::kOverPages);
    const eng::Vec3 at = Arrow()->worldPosition();
    EXPECT_EQ(engine_->raycast(Screen(at)), targets_.find("shop_buy"));
    EXPECT_FLOAT_EQ(at.y, L::kShopArrow.y);
}

TEST_F(GuideInScene, ShopArrowOnEquippingAnUnownedCauldronAndItsHiding) {
    Data()->bMakeGuideEnd = true;
    Data()->nCoin = 100000;
    Restart();
    ASSERT_FALSE(Help()->ArrowShown());
    Tap("menu_shop");
    Tap("shop_equip");  // the basic cauldron is owned: no arrow
    EXPECT_FALSE(Help()->ArrowShown());

    struct Step {
        const char* tap;
        bool arrow;
    } steps[] = {{"shop_right", false}, {"shop_equip", true}, {"shop_right", false}, {"shop_equip", true},
                 {"shop_left", false},  {"shop_equip", true}, {"shop_buy", false},   {"shop_equip", false},
                 {"shop_right", false}, {"shop_equip", true}, {"menu_shop", false}};
    for (const Step& s : steps) {
        Tap(s.tap);
        EXPECT_EQ(Help()->ArrowShown(), s.arrow) << s.tap;
        if (s.arrow) {
            EXPECT_EQ(Help()->eIndex, HelpMgr::ARROW_POS::SHOP_BUY_BT) << s.tap;
        }
    }
    EXPECT_NE(Section("guide").find("\"arrow\":false"), std::string::npos);
}

TEST_F(GuideInScene, ClosingTheShopBeforeTheFirstBrewPointsBackAtTheBrewButton) {
    ASSERT_TRUE(ArrowAt(HelpMgr::ARROW_POS::MAKE_POTION));
    Tap("menu_shop");
    Tap("shop_right");  // the shop's buttons hide the arrow
    EXPECT_FALSE(Help()->ArrowShown());
    Tap("menu_shop");
    EXPECT_TRUE(ArrowAt(HelpMgr::ARROW_POS::MAKE_POTION));

    Tap("menu_shop");
    Tap("shop_right");
    Tap("shop_equip");  // now pointing at the buy button
    EXPECT_TRUE(ArrowAt(HelpMgr::ARROW_POS::SHOP_BUY_BT));
    Tap("menu_shop");
    EXPECT_TRUE(ArrowAt(HelpMgr::ARROW_POS::MAKE_POTION));
    EXPECT_EQ(Arrow()->localPosition(), (eng::Vec3{0.0f, -580.0f, 0.0f}));

    // After the first brew closing the shop leaves the arrow hidden.
    Tap("brew");
    Tap("menu_shop");
    Tap("shop_right");
    Tap("shop_equip");
    Tap("menu_shop");
    EXPECT_FALSE(Help()->ArrowShown());
}

TEST_F(GuideInScene, QuestHintWaitsForTheAnnouncementThenStartsOnTheNextFrame) {
    Data()->bMergeGuideEnd = true;
    ArriveFirstLetter();
    ReadLetter();
    GetItemMgr* panel = Board()->scGetItem.get();
    panel->gameObject().setActive(true);
    panel->SetItem(2, 3, 1, 1.0f);
    const auto [type, level] = Requested();
    Put(4, type, level);
    Frames(10);
    EXPECT_FALSE(Help()->GetGuildeActive());
    EXPECT_FALSE(Data()->bQuestGuideEnd);

    panel->gameObject().setActive(false);
    Frames(1);
    ASSERT_TRUE(Help()->GetGuildeActive());
    EXPECT_TRUE(Data()->bQuestGuideEnd);
    EXPECT_EQ(Hand()->vStart, SlotLocal(4));
    EXPECT_EQ(Hand()->vEnd, (eng::Vec3{350.0f, 590.0f, 0.0f}));
    EXPECT_EQ(Hand()->nSpeedTime, 800);
    EXPECT_NE(Section("guide").find("\"hand\":true"), std::string::npos) << Section("guide");
}

TEST_F(GuideInScene, QuestHintWaitsForARunningHandThenStartsOnTheNextFrame) {
    ArriveFirstLetter();
    ReadLetter();
    const auto [type, level] = Requested();
    const int32_t other = (type + 1) % 4;
    Put(0, other, 1);
    Put(1, other, 1);
    Frames(1);
    ASSERT_TRUE(Help()->GetGuildeActive());  // the merge hint
    ASSERT_EQ(Hand()->vStart, SlotLocal(0));
    Put(6, type, level);
    int frames = 0;
    while (Help()->GetGuildeActive() && frames < 500) {
        EXPECT_FALSE(Data()->bQuestGuideEnd);
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * 16, 2000, 48);  // two passes of the merge hand
    EXPECT_FALSE(Data()->bQuestGuideEnd);
    Frames(1);
    ASSERT_TRUE(Help()->GetGuildeActive());
    EXPECT_EQ(Hand()->vStart, SlotLocal(6));
    EXPECT_EQ(Hand()->nLoop, 0);
}

TEST_F(GuideInScene, QuestHintWaitsForTheRequestedPotion) {
    Data()->bMergeGuideEnd = true;
    ArriveFirstLetter();
    ReadLetter();
    const auto [type, level] = Requested();
    Put(2, type, level == 1 ? 2 : level - 1);  // the colour, not the level
    Frames(5);
    EXPECT_FALSE(Help()->GetGuildeActive());
    Put(9, type, level);
    Frames(1);
    ASSERT_TRUE(Help()->GetGuildeActive());
    EXPECT_EQ(Hand()->vStart, SlotLocal(9));
}

}  // namespace
