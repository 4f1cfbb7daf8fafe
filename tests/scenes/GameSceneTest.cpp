// The first scene as built: start-up, the fixed points landing on what they name, the automation
// targets and the state sections.
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "game/core/Loading.h"
#include "game/motion/CameraResolution.h"
#include "game/scenes/ScreenLayout.h"
#include "tests/scenes/SceneFixture.h"

namespace {

namespace L = ScreenLayout;

// Edges count as inside. The rectangle's x and y must be its least corner and its width and height
// not negative, as RectOf returns them for an object of positive scale.
bool Contains(const eng::Rect& r, eng::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}
// Grows outward from the object's centre by half its scaled size: a centre at 0 with width 200 and
// scale 1.5 gives x from -150 to 150. Rotation is not taken into account, so the box fits upright
// objects only.
eng::Rect RectOf(const eng::Object& o) {
    const eng::Vec3 c = eng::TargetRegistry::centreOf(o);
    const eng::Vec2 s = o.size();
    const eng::Vec2 k = o.worldScale();
    return {c.x - s.x * k.x * 0.5f, c.y - s.y * k.y * 0.5f, s.x * k.x, s.y * k.y};
}
// Adds the shelf's and the board's offsets and nothing else, which holds only while neither of
// them is scaled or turned.
eng::Vec2 ShelfToWorld(eng::Vec2 p) {
    return {p.x + L::kShelf.x + L::kBoard.x, p.y + L::kShelf.y + L::kBoard.y};
}

using GameSceneTest = SceneFixture;

TEST_F(GameSceneTest, StartUpWakesTheRootOnTheLoadedState) {
    eng::Object* root = Find(GameScene::kRootName);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->activeInHierarchy());
    // The component has switched itself off or been switched off by now, but its object is still
    // in the scene to be found.
    EXPECT_FALSE(Find("Loading")->getComponent<Loading>()->enabled());
    EXPECT_EQ(Data()->eLanguage, G_Defines::LANGUAGE::ENGLISH);
    ASSERT_NE(Board(), nullptr);
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(Slot(i), nullptr) << i;
        EXPECT_EQ(Slot(i)->nState, 0);
        // Slots hang directly under the shelf object, so their local positions are in shelf space.
        EXPECT_EQ(Slot(i)->gameObject().parent(), Board()->goInven.get());
    }
    // One frame of 16 ms has run by the time the test body starts; a fixture that ran more would
    // change this number.
    EXPECT_EQ(Data()->nElipsedTime, 16);  // the clock runs
}

TEST_F(GameSceneTest, TheCameraKeepsTheCanvasRatio) {
    eng::Camera* camera = engine_->mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->gameObject().getComponent<CameraResolution>(), nullptr);
    EXPECT_FLOAT_EQ(camera->halfHeight(), L::kTop);
    // The headless screen is the reference canvas: no bars to speak of.
    const eng::Rect v = camera->viewport();
    // The viewport is a fraction of the screen, so 1 is the full width; the tolerance leaves room
    // for rounding in the ratio.
    EXPECT_NEAR(v.w, 1.0f, 1e-3f);
    EXPECT_NEAR(v.h, 1.0f, 1e-3f);
}

TEST_F(GameSceneTest, SlotsStandOnTheGridAboveTheBoard) {
    // The four slots lie on the grid's diagonal, so each one checks a new column and a new row.
    // Slots are numbered four to a row, 165 apart across and 208 down: slot 5 is at -245 + 165 =
    // -80 and 524 - 208 = 316.
    const struct {
        int slot;
        eng::Vec2 world;
    } cases[] = {{0, {-245, 524}}, {5, {-80, 316}}, {10, {85, 108}}, {15, {250, -100}}};
    for (const auto& c : cases) {
        const eng::Vec3 p = Slot(c.slot)->gameObject().worldPosition();
        EXPECT_FLOAT_EQ(p.x, c.world.x) << c.slot;
        EXPECT_FLOAT_EQ(p.y, c.world.y) << c.slot;
    }
}

TEST_F(GameSceneTest, FixedPointsLandOnWhatTheyName) {
    const eng::Object* delivery = targets_.find("customer");
    const eng::Object* bin = targets_.find("bin");
    const eng::Object* brew = targets_.find("brew");
    // Stops the test here if a target is missing, since all three are dereferenced below.
    ASSERT_TRUE(delivery && bin && brew);
    // The colliders the drag proxy touches cover the points automatic play and the hints aim at.
    const eng::Rect deliveryBox = delivery->getComponent<eng::BoxCollider2D>()->worldBounds();
    const eng::Rect binBox = bin->getComponent<eng::BoxCollider2D>()->worldBounds();
    EXPECT_TRUE(Contains(deliveryBox, ShelfToWorld(L::kDeliveryInShelf)));
    // This point is in world space already, unlike the shelf points around it, so it is not
    // converted.
    EXPECT_TRUE(Contains(deliveryBox, L::kFlyInStart));
    EXPECT_TRUE(Contains(binBox, ShelfToWorld(L::kBinInShelf)));
    EXPECT_TRUE(Contains(binBox, ShelfToWorld(L::kBinHintInShelf)));
    EXPECT_TRUE(Contains(binBox, ShelfToWorld({Potion_Merge::kBinGuideEnd.x, Potion_Merge::kBinGuideEnd.y})));
    // The button is measured by its own scaled size, not by a collider.
    EXPECT_TRUE(Contains(RectOf(*brew), L::kBrewArrow));
    // The coin point has to be the icon's exact position; lying somewhere within the icon is not
    // enough.
    const eng::Vec3 coin = Find("GameRoot/UI/CoinIcon")->worldPosition();
    EXPECT_FLOAT_EQ(coin.x, L::kCoinTarget.x);
    EXPECT_FLOAT_EQ(coin.y, L::kCoinTarget.y);
    EXPECT_EQ(delivery->tag(), "Quest_Potion");
    EXPECT_EQ(bin->tag(), "GarbageBox");
    EXPECT_TRUE(delivery->getComponent<eng::BoxCollider2D>()->isTrigger());
    EXPECT_TRUE(bin->getComponent<eng::BoxCollider2D>()->isTrigger());
}

TEST_F(GameSceneTest, BoardReferencesAreSet) {
    const Potion_Merge* b = Board();
    EXPECT_TRUE(b->goInven && b->scMsgPopup && b->skaWitch && b->skaPot && b->skaBin);
    EXPECT_TRUE(b->txCoin && b->txMakePrice && b->txBufTime);
    EXPECT_TRUE(b->Audio_Pot && b->Audio_Bin && b->Audio_Bin_Reset);
    EXPECT_TRUE(b->skaWitch->valid() && b->skaPot->valid() && b->skaBin->valid());
    // The mirror labels the set-up looks for exist.
    EXPECT_TRUE(b->txMakePriceSub);
    EXPECT_TRUE(b->txBufTimeRealValue);
    // A fresh save starts with 2000 coins and a brewing price of 100, and the price's mirror label
    // must carry the same text.
    EXPECT_EQ(b->txCoin->text(), "2000");
    EXPECT_EQ(b->txMakePrice->text(), "100");
    EXPECT_EQ(b->txMakePriceSub->text(), "100");
    EXPECT_FALSE(b->txBufTime->gameObject().activeInHierarchy());  // no magic time in a fresh save
    EXPECT_TRUE(b->goSelect);
    EXPECT_FALSE(b->goSelect->activeSelf());
}

TEST_F(GameSceneTest, TargetsOfBuiltPartsOnly) {
    // No tap has opened the shop, so being available here does not require a target to be on show.
    for (const char* name : {"brew", "bin", "customer", "menu_book", "menu_shop", "menu_ad", "return",
                             "shop_left", "shop_right", "shop_buy", "shop_upgrade", "shop_equip", "letter",
                             "letter_text", "quest_cancel", "cancel_ok", "cancel_close", "announce_skip"})
        EXPECT_TRUE(targets_.available(name)) << name;
    for (const char* name : {"ad_gold", "ad_magic", "ad_close", "reward_close"})
        EXPECT_TRUE(targets_.available(name)) << name;
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(targets_.available("slot" + std::to_string(i))) << i;
}

TEST_F(GameSceneTest, StateSectionsShowTheShelfAndTheMessage) {
    Put(3, 2, 5);
    std::string slots = Section("slots");
    EXPECT_EQ(slots.substr(0, 1), "[");
    // Finds the filled slot anywhere in the list; its place at index 3 is not checked.
    EXPECT_NE(slots.find("{\"nState\":1,\"nType\":2,\"nLevel\":5}"), std::string::npos);
    // Each slot is one flat object, so the opening braces count the slots, empty ones included.
    EXPECT_EQ(std::count(slots.begin(), slots.end(), '{'), 16);
    EXPECT_EQ(Section("message"), "\"\"");
    Popup()->SetMessage(0);
    EXPECT_EQ(Section("message"), "\"Full Inven\"");
}

TEST_F(GameSceneTest, NothingDecorativeTakesTheShelfsTaps) {
    // Every slot centre reaches its own slot's press handler.
    for (int i = 0; i < 16; ++i) {
        // The ray may hit a child drawn on the slot, so the loop climbs to the nearest ancestor
        // that has the slot component. If none has it, hit ends as null and the comparison fails.
        eng::Object* hit = engine_->raycast(ScreenOf("slot" + std::to_string(i)));
        while (hit && !hit->getComponent<InvenObjCtr>()) hit = hit->parent();
        EXPECT_EQ(hit, &Slot(i)->gameObject()) << i;
    }
    // There is no climb here: the button object itself must be what the ray hits, so a label over
    // it that took presses would fail the test.
    eng::Object* hit = engine_->raycast(ScreenOf("brew"));
    EXPECT_EQ(hit, targets_.find("brew"));
}

}  // namespace
