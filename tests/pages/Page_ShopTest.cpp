// The cauldron shop page on hand-built objects: what it shows for each cauldron and level, buying,
// upgrading, browsing the ring and equipping, and saved values outside their tables.
#include "game/pages/Page_Shop.h"

#include <optional>

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/SkeletonData.h"
#include "game/pages/Popup_Msg.h"
#include "tests/pages/PagesFixture.h"

namespace {

// A cauldron skeleton whose one slot shows a sprite named after the skin in use.
const char* kPotJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "liquid", "bone": "root", "attachment": "liquid"}],
  "skins": {
    "default": {"liquid": {"liquid": {"sprite": "default"}}},
    "pot_bubble_basic": {"liquid": {"liquid": {"sprite": "basic"}}},
    "pot_bubble_blue": {"liquid": {"liquid": {"sprite": "blue"}}},
    "pot_bubble_green": {"liquid": {"liquid": {"sprite": "green"}}},
    "pot_bubble_orange": {"liquid": {"liquid": {"sprite": "orange"}}},
    "pot_bubble_purple": {"liquid": {"liquid": {"sprite": "purple"}}}
  }
})";

// Builds the page while it is inactive, so its references are in place before it first wakes. A
// test then writes coins, levels and the equipped cauldron into the shared G_CommonData, calls
// Open(), and reads the result from the labels, from what is visible and from the same shared
// data.
struct ShopTest : PagesFixture {
    ShopTest() {
        // Both pictures are registered because the page chooses one by language, and the tests
        // compare the path of the sprite it ended up with.
        engine.resources().addSprite(Page_Shop::kEquipEnglish, {400.0f, 100.0f});
        engine.resources().addSprite(Page_Shop::kEquipKorean, {220.0f, 100.0f});
        cd()->eLanguage = G_Defines::LANGUAGE::ENGLISH;

        eng::Object* msg = eng::Object::create("Popup_Msg");
        msg->addComponent<eng::Image>();
        eng::Object::create("Text", msg)->addComponent<eng::TextLabel>();
        popup = msg->addComponent<Popup_Msg>();

        page = eng::Object::create("Page_Shop");
        page->setActive(false);
        shop = page->addComponent<Page_Shop>();
        eng::Object* pot = eng::Object::create("Pot", page);
        auto* ska = pot->addComponent<eng::SkeletonAnimation>();
        ska->setSkeletonData(eng::SkeletonData::parse(kPotJson));
        shop->skaPot = ska;
        eng::Object* mark = Child("EnableMark");
        shop->goEnableMark = mark;
        eng::Object* mark2 = eng::Object::create("Equip", mark);
        mark2->addComponent<eng::Image>();
        shop->goEnableMark2 = mark2;
        shop->goBT_Buy = Child("BT_Buy");
        shop->goBT_Upgrade = Child("BT_Upgrade");
        // Only the group is handed to the page. The page finds the label for the price itself, as
        // the child named Value, so that name has to match.
        eng::Object* price = Child("PriceIcon");
        eng::Object::create("Coin", price)->addComponent<eng::Image>();
        eng::Object::create("Value", price)->addComponent<eng::TextLabel>();
        shop->goPriceIcon = price;
        eng::Object* avility = Child("Avility");
        // The caption and the percent sign are labels too and one of them stands before the value,
        // so a search for the first label in the group would find the wrong one.
        eng::Object::create("Caption", avility)->addComponent<eng::TextLabel>()->setText("CHANCE +");
        eng::Object::create("Value", avility)->addComponent<eng::TextLabel>();
        eng::Object::create("Percent", avility)->addComponent<eng::TextLabel>()->setText("%");
        shop->goAvility = avility;
        effect = Child("Effect")->addComponent<eng::ParticleSystem>();
        // With this on, the effect could burst by itself as it wakes with the page. That gives the
        // check for a play count of 0 after opening its meaning.
        effect->setPlayOnAwake(true);  // as the scene places it
        shop->psPotUpEffect = effect;
        shop->txPotName = Child("Name")->addComponent<eng::TextLabel>();
        // The level label is a child of the name label, so the level positions in these tests are
        // relative to the name and move along with it.
        shop->txPotLevel =
            eng::Object::create("Level", &shop->txPotName->gameObject())->addComponent<eng::TextLabel>();
        shop->txContent = Child("Content")->addComponent<eng::TextLabel>();
        shop->scMsgPopup = popup;
        click = Child("BT_Left")->addComponent<eng::AudioSource>();
        shop->Audio_BTClick = click;
        run(1, 16);
    }
    eng::Object* Child(const char* name) { return eng::Object::create(name, page); }
    static G_CommonData* cd() { return G_CommonData::Instance(); }
    // The extra frame lets the page finish its first step before anything is checked.
    void Open() {
        page->setActive(true);
        run(1, 16);
    }
    void Close() { page->setActive(false); }
    // Looks at the whole chain of parents, so everything on the page counts as hidden once it is
    // closed. Call it between Open() and Close().
    static bool Shown(const eng::Ref<eng::Object>& o) { return o->activeInHierarchy(); }
    // Reads the sprite the slot really shows, not the name of the skin set on the skeleton. The
    // result is empty when the slot shows nothing.
    std::string Skin() const {
        const eng::Attachment* a = shop->skaPot->skeleton().visibleAttachment(0);
        return a ? a->sprite : "";
    }
    std::string Message() const { return popup->ShownText(); }

    eng::Object* page = nullptr;
    Page_Shop* shop = nullptr;
    Popup_Msg* popup = nullptr;
    eng::ParticleSystem* effect = nullptr;
    eng::AudioSource* click = nullptr;
};

TEST_F(ShopTest, FirstVisitShowsTheEquippedBasicCauldron) {
    Open();
    EXPECT_EQ(shop->nPotType, 0);
    EXPECT_EQ(shop->txPotName->text(), "Nomal Pot");
    EXPECT_EQ(shop->txContent->text(), "same chance of all potion");
    EXPECT_EQ(shop->txPotLevel->text(), "");
    EXPECT_FALSE(Shown(shop->goBT_Buy));
    EXPECT_FALSE(Shown(shop->goBT_Upgrade));
    EXPECT_FALSE(Shown(shop->goPriceIcon));
    EXPECT_FALSE(Shown(shop->goAvility));
    EXPECT_TRUE(Shown(shop->goEnableMark));
    EXPECT_EQ(shop->txPotName->gameObject().localPosition(), (eng::Vec3{0.0f, 540.0f, 0.0f}));
    EXPECT_EQ(Skin(), "basic");
    // kPotJson has no skin called pot, so the page gives the skeleton a skin of its own under that
    // name, filled here with the attachments of the basic one.
    EXPECT_EQ(shop->skaPot->skeleton().skin()->name(), "pot");
    // The labels found at creation, and the equip picture of the language.
    EXPECT_EQ(shop->txPriceValue->gameObject().name(), "Value");
    EXPECT_EQ(shop->txAvilityRate.get(), shop->goAvility->findChild("Value")->getComponent<eng::TextLabel>());
    EXPECT_EQ(shop->goEnableMark2->getComponent<eng::Image>()->sprite()->path, Page_Shop::kEquipEnglish);
    // Opening the page plays no burst: that is for upgrades.
    EXPECT_EQ(effect->playCount(), 0);
}

// What the page shows for one cauldron at one saved level (the equipped one, so it opens on it).
struct ShownCase {
    int32_t type;
    // Written to the shared data as it is, so it may lie outside 0..10.
    int32_t savedLevel;
    // At most one of the two is true: buy at level 0, upgrade from 1 to 9, and neither at the top
    // or for the basic cauldron.
    bool buy, upgrade;
    const char* level;
    const char* price;    // "" when the price group is hidden
    const char* ability;  // "" when the ability group is hidden
    // The cauldron is the equipped one in every case, so false here means that it is not owned and
    // cannot be marked as in use.
    bool mark;
};

TEST_F(ShopTest, ButtonsLabelsAndMarkByCauldronAndLevel) {
    // The price doubles with each level, starting at 2000: level 1 gives 4000 and level 9 gives
    // 2000 × 512 = 1024000. The ability grows by 100 a level, so level 9 shows 900 and the top
    // shows 1000.
    const ShownCase cases[] = {
        {0, 0, false, false, "", "", "", true},
        {0, 7, false, false, "", "", "", true},  // the basic cauldron never has a level
        {1, 0, true, false, "Lv.0", "2000", "", false},
        {2, 1, false, true, "Lv.1", "4000", "100", true},
        {3, 9, false, true, "Lv.9", "1024000", "900", true},
        {4, 10, false, false, "Lv.MAX", "", "1000", true},
        // Saved levels outside 0..10: shown clamped.
        {1, 12, false, false, "Lv.MAX", "", "1000", true},
        {2, -3, true, false, "Lv.0", "2000", "", false},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.savedLevel);
        // All cases share one fixture, so the levels are cleared first; otherwise an earlier case
        // would leave its cauldron owned.
        cd()->nPotLevel = {0, 0, 0, 0, 0};
        cd()->nPotLevel[static_cast<size_t>(c.type)] = c.savedLevel;
        cd()->nNowPotType = c.type;
        Open();
        EXPECT_EQ(shop->nPotType, c.type);
        EXPECT_EQ(Shown(shop->goBT_Buy), c.buy);
        EXPECT_EQ(Shown(shop->goBT_Upgrade), c.upgrade);
        EXPECT_EQ(shop->txPotLevel->text(), c.level);
        // An empty string in the table stands for a hidden group. The text is compared only when
        // the group is visible, since a hidden label may hold anything.
        EXPECT_EQ(Shown(shop->goPriceIcon), *c.price != '\0');
        if (*c.price) {
            EXPECT_EQ(shop->txPriceValue->text(), c.price);
        }
        EXPECT_EQ(Shown(shop->goAvility), *c.ability != '\0');
        if (*c.ability) {
            EXPECT_EQ(shop->txAvilityRate->text(), c.ability);
        }
        EXPECT_EQ(Shown(shop->goEnableMark), c.mark);
        // Clamping is for display only: a saved 12 shows as Lv.MAX and a saved -3 as Lv.0, but
        // both numbers stay in the shared data.
        EXPECT_EQ(cd()->nPotLevel[static_cast<size_t>(c.type)], c.savedLevel);  // left as saved
        Close();
    }
}

TEST_F(ShopTest, LabelPlacesFollowLanguageAndCauldron) {
    const struct {
        G_Defines::LANGUAGE language;
        int32_t type;
        float nameX, levelX;
        const char* name;
    } cases[] = {
        {G_Defines::LANGUAGE::KOREAN, 1, -80.0f, 260.0f, "파란 솥"},
        {G_Defines::LANGUAGE::KOREAN, 3, -105.0f, 310.0f, "오랜지 솥"},
        {G_Defines::LANGUAGE::ENGLISH, 1, -100.0f, 320.0f, "Blue Pot"},
        {G_Defines::LANGUAGE::ENGLISH, 2, -100.0f, 350.0f, "Green Pot"},
        {G_Defines::LANGUAGE::ENGLISH, 3, -110.0f, 380.0f, "Orange Pot"},
        {G_Defines::LANGUAGE::ENGLISH, 4, -100.0f, 350.0f, "Purple Pot"},
    };
    // Language and cauldron are both changed while the page is closed, and each opening has to
    // pick up the new pair.
    for (const auto& c : cases) {
        cd()->eLanguage = c.language;
        cd()->nNowPotType = c.type;
        Open();
        EXPECT_EQ(shop->txPotName->text(), c.name);
        EXPECT_EQ(shop->txPotName->gameObject().localPosition(), (eng::Vec3{c.nameX, 540.0f, 0.0f}))
            << c.type;
        EXPECT_EQ(shop->txPotLevel->gameObject().localPosition(), (eng::Vec3{c.levelX, -8.0f, 0.0f}))
            << c.type;
        Close();
    }
    // The basic cauldron centres its name and leaves the (empty) level label where it was.
    cd()->nNowPotType = 0;
    Open();
    EXPECT_EQ(shop->txPotName->gameObject().localPosition(), (eng::Vec3{0.0f, 540.0f, 0.0f}));
    // 350 is the place the purple cauldron, last in the table, gave the label. The basic cauldron
    // has no level text, so the page does not move it.
    EXPECT_EQ(shop->txPotLevel->gameObject().localPosition(), (eng::Vec3{350.0f, -8.0f, 0.0f}));
}

TEST_F(ShopTest, KoreanGetsTheKoreanEquipPicture) {
    cd()->eLanguage = G_Defines::LANGUAGE::KOREAN;
    Open();
    EXPECT_EQ(shop->goEnableMark2->getComponent<eng::Image>()->sprite()->path, Page_Shop::kEquipKorean);
    EXPECT_EQ(shop->txContent->text(), "모든 물약 생산 확률 동일");
}

TEST_F(ShopTest, BuyingTakesExactly2000AndEquipsAtOnce) {
    const struct {
        int64_t coins;
        bool bought;
    } cases[] = {{2000, true}, {1999, false}};
    // The two cases sit on either side of the price: 2000 coins leave exactly 0, and 1999 are one
    // short. The successful one runs first, so its check for an empty message cannot meet text
    // left by the refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        cd()->nCoin = c.coins;
        cd()->nPotLevel = {0, 0, 0, 0, 0};
        cd()->nNowPotType = 0;
        Open();
        // The page opens on the basic cauldron, which is not for sale, so one step to the right
        // reaches the first that can be bought.
        shop->OnClick_Right();
        ASSERT_TRUE(Shown(shop->goBT_Buy));
        shop->OnClick_Buy();
        if (c.bought) {
            EXPECT_EQ(cd()->nCoin, 0);
            EXPECT_EQ(cd()->nPotLevel[1], 1);
            EXPECT_EQ(cd()->nNowPotType, 1);
            EXPECT_EQ(Message(), "");
            EXPECT_FALSE(Shown(shop->goBT_Buy));
            EXPECT_TRUE(Shown(shop->goBT_Upgrade));
            EXPECT_TRUE(Shown(shop->goEnableMark));
            EXPECT_EQ(shop->txPotLevel->text(), "Lv.1");
            // The price shown is now that of the next step, from level 1 to 2, not the 2000 just
            // paid.
            EXPECT_EQ(shop->txPriceValue->text(), "4000");
            EXPECT_EQ(shop->txAvilityRate->text(), "100");
        } else {
            EXPECT_EQ(Message(), "Lack of coins");
            EXPECT_EQ(cd()->nCoin, 1999);
            EXPECT_EQ(cd()->nPotLevel[1], 0);
            // A refused purchase must not equip the cauldron either.
            EXPECT_EQ(cd()->nNowPotType, 0);
            EXPECT_TRUE(Shown(shop->goBT_Buy));
            EXPECT_FALSE(Shown(shop->goEnableMark));
        }
        Close();
    }
}

TEST_F(ShopTest, UpgradeFromLevel9ReachesMax) {
    cd()->nNowPotType = 3;
    cd()->nPotLevel[3] = 9;
    // The price of the last step plus 5, so the remainder shows that exactly the price was taken.
    cd()->nCoin = 1024000 + 5;
    Open();
    ASSERT_TRUE(Shown(shop->goBT_Upgrade));
    shop->OnClick_UpGrade();
    EXPECT_EQ(cd()->nCoin, 5);
    EXPECT_EQ(cd()->nPotLevel[3], 10);
    EXPECT_EQ(shop->txPotLevel->text(), "Lv.MAX");
    EXPECT_FALSE(Shown(shop->goPriceIcon));
    EXPECT_FALSE(Shown(shop->goBT_Buy));
    EXPECT_FALSE(Shown(shop->goBT_Upgrade));
    EXPECT_TRUE(Shown(shop->goAvility));
    EXPECT_EQ(shop->txAvilityRate->text(), "1000");
    EXPECT_EQ(effect->playCount(), 1);
    // At the top an upgrade is ignored without a message.
    cd()->nCoin = 1 << 30;
    shop->OnClick_UpGrade();
    EXPECT_EQ(cd()->nPotLevel[3], 10);
    EXPECT_EQ(cd()->nCoin, 1 << 30);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(effect->playCount(), 1);
}

// One coin short of 2000 × 8. Coins, level and effect must all stay as they were, so the check for
// enough coins has to come before any change.
TEST_F(ShopTest, UpgradeWithoutEnoughCoinsChangesNothing) {
    cd()->nNowPotType = 2;
    cd()->nPotLevel[2] = 3;
    cd()->nCoin = 15999;  // the step from 3 costs 16000
    Open();
    shop->OnClick_UpGrade();
    EXPECT_EQ(Message(), "Lack of coins");
    EXPECT_EQ(cd()->nCoin, 15999);
    EXPECT_EQ(cd()->nPotLevel[2], 3);
    EXPECT_EQ(effect->playCount(), 0);
}

TEST_F(ShopTest, UpgradingAnUnequippedCauldronKeepsTheEquippedOne) {
    cd()->nPotLevel = {0, 2, 4, 0, 0};
    cd()->nNowPotType = 1;
    cd()->nCoin = 100000;
    Open();
    shop->OnClick_Right();  // cauldron 2, owned, not equipped
    EXPECT_FALSE(Shown(shop->goEnableMark));
    shop->OnClick_UpGrade();
    EXPECT_EQ(cd()->nPotLevel[2], 5);
    // The step from level 4 costs 2000 × 16 = 32000.
    EXPECT_EQ(cd()->nCoin, 100000 - 32000);
    // Buying equips a cauldron at once, but upgrading does not: cauldron 1 stays in use while 2
    // gains its level.
    EXPECT_EQ(cd()->nNowPotType, 1);
    EXPECT_FALSE(Shown(shop->goEnableMark));
    EXPECT_EQ(shop->txPotLevel->text(), "Lv.5");
}

TEST_F(ShopTest, TheRingWrapsAndEveryStepClicks) {
    Open();
    shop->OnClick_Left();
    EXPECT_EQ(shop->nPotType, 4);
    EXPECT_EQ(Skin(), "purple");
    EXPECT_EQ(shop->txPotName->text(), "Purple Pot");
    shop->OnClick_Right();
    EXPECT_EQ(shop->nPotType, 0);
    for (int i = 0; i < 4; ++i) shop->OnClick_Right();
    EXPECT_EQ(shop->nPotType, 4);
    shop->OnClick_Right();
    EXPECT_EQ(shop->nPotType, 0);
    EXPECT_EQ(Skin(), "basic");
    // One step left, one right, four right and one more right make 7. Steps that wrap around the
    // ends click like the others.
    EXPECT_EQ(click->playCount(), 7);
    // Browsing changes nothing of the shared state, and reopening shows the equipped one again.
    shop->OnClick_Right();
    Close();
    // Browsing moves only the page's own nPotType. The equipped cauldron changes through buying or
    // OnClick_EnablePot, so the next opening starts from it again.
    EXPECT_EQ(cd()->nNowPotType, 0);
    Open();
    EXPECT_EQ(shop->nPotType, 0);
}

TEST_F(ShopTest, EquipOnlyOwnedCauldrons) {
    cd()->nPotLevel = {0, 0, 3, 0, 0};
    Open();
    shop->OnClick_Right();  // cauldron 1: not owned
    // At level 0 the tap is ignored: the basic cauldron stays equipped and no mark appears.
    shop->OnClick_EnablePot();
    EXPECT_EQ(cd()->nNowPotType, 0);
    EXPECT_FALSE(Shown(shop->goEnableMark));
    shop->OnClick_Right();  // cauldron 2: owned
    shop->OnClick_EnablePot();
    EXPECT_EQ(cd()->nNowPotType, 2);
    EXPECT_TRUE(Shown(shop->goEnableMark));
    shop->OnClick_Left();
    shop->OnClick_Left();  // back to the basic cauldron, always usable
    // Cauldron 2 is still the equipped one, so just looking at the basic one shows no mark. Its
    // saved level is 0 as well, yet the next tap equips it, because it needs no purchase.
    EXPECT_FALSE(Shown(shop->goEnableMark));
    shop->OnClick_EnablePot();
    EXPECT_EQ(cd()->nNowPotType, 0);
    EXPECT_TRUE(Shown(shop->goEnableMark));
}

// The handlers are called directly, as if the hidden buttons could be tapped, so each has to check
// the cauldron and its level itself. With 100000 coins in hand, a lack of money cannot be what
// stops them.
TEST_F(ShopTest, HiddenButtonsSellNothing) {
    cd()->nCoin = 100000;
    cd()->nPotLevel = {0, 3, 0, 0, 0};
    Open();
    shop->OnClick_Buy();      // the basic cauldron is not for sale
    shop->OnClick_UpGrade();  // and has no levels
    shop->OnClick_Right();
    shop->OnClick_Buy();  // owned already
    shop->OnClick_Right();
    // Level 0 has a price of 2000, but that is the purchase, and only OnClick_Buy may take it.
    shop->OnClick_UpGrade();  // not owned: buy it first
    EXPECT_EQ(cd()->nCoin, 100000);
    EXPECT_EQ(cd()->nPotLevel, (std::vector<int32_t>{0, 3, 0, 0, 0}));
}

TEST_F(ShopTest, DamagedSavedValuesAreShownClampedAndKept) {
    cd()->nNowPotType = 7;     // beyond the table: the last cauldron
    cd()->nPotLevel = {0, 1};  // cut short: cauldrons 2 to 4 read as not owned
    cd()->nCoin = 5000;
    Open();
    // 7 is brought down to 4, the last index of the five cauldrons, for display.
    EXPECT_EQ(shop->nPotType, 4);
    EXPECT_EQ(shop->txPotName->text(), "Purple Pot");
    EXPECT_EQ(shop->txPotLevel->text(), "Lv.0");
    EXPECT_TRUE(Shown(shop->goBT_Buy));
    EXPECT_FALSE(Shown(shop->goEnableMark));  // not usable, so not marked
    EXPECT_EQ(cd()->nNowPotType, 7);
    // Showing the page reads the missing levels as 0 without lengthening the saved array.
    EXPECT_EQ(cd()->nPotLevel.size(), 2u);
    // Buying one of the missing cauldrons makes the array whole, the others not owned.
    shop->OnClick_Buy();
    // The array grows from two entries to five with zeros, then entry 4 becomes 1. The level
    // already saved for cauldron 1 is kept.
    EXPECT_EQ(cd()->nPotLevel, (std::vector<int32_t>{0, 1, 0, 0, 1}));
    EXPECT_EQ(cd()->nNowPotType, 4);
    EXPECT_EQ(cd()->nCoin, 3000);
    // Set while the page is still open, so it takes effect only after the close and reopen below,
    // when the page reads the equipped cauldron again.
    cd()->nNowPotType = -2;  // below the table: the basic cauldron
    Close();
    Open();
    EXPECT_EQ(shop->nPotType, 0);
    EXPECT_TRUE(Shown(shop->goEnableMark));
}

}  // namespace
