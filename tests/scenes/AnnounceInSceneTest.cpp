// The new-potion announcement in the game scene: shown by merges that reach a colour's new highest
// level from 3 up, closed by its skip control or by itself, and taking presses only on its card.
#include <algorithm>
#include <vector>

#include "engine/Image.h"
#include "engine/TextLabel.h"
#include "game/automation/AnnounceTargets.h"
#include "game/quests/GetItemMgr.h"
#include "tests/scenes/SceneFixture.h"

namespace {

struct AnnounceInScene : SceneFixture {
    GetItemMgr* Panel() const { return Board()->scGetItem.get(); }
    bool Shown() const { return Panel()->gameObject().activeInHierarchy(); }
    // Two equal potions of `level` merged on the shelf, the merge landed.
    void Merge(int type, int level) {
        Put(4, type, level);
        Put(5, type, level);
        Drag("slot4", "slot5");
        WaitMs(500);
        ASSERT_EQ(Slot(5)->nLevel, level + 1);
    }
};

TEST_F(AnnounceInScene, HiddenAtStartAndInTheDump) {
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Section("announce"), "{\"active\":false,\"nType\":0,\"nIndex\":0}");
}

TEST_F(AnnounceInScene, ANewHighestLevelFromThreeUpIsAnnounced) {
    Merge(2, 1);  // a new level 2 is only recorded
    EXPECT_EQ(Data()->nLastPotionLevel[2], 2);
    EXPECT_FALSE(Shown());

    Merge(2, 2);  // orange 3: new
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Section("announce"), "{\"active\":true,\"nType\":2,\"nIndex\":3}");
    const eng::Image* item = Panel()->ImgItem.get();
    EXPECT_EQ(item->sprite(), engine_->resources().sprite("Images/potion/orange/orange_0003"));
    EXPECT_EQ(Panel()->txItem->text(), "3");
    WaitMs(3800);
    EXPECT_FALSE(Shown());

    Merge(2, 2);  // orange 3 again: already reached
    EXPECT_FALSE(Shown());
    Merge(0, 2);  // blue 3: new for its colour
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Section("announce"), "{\"active\":true,\"nType\":0,\"nIndex\":3}");
}

TEST_F(AnnounceInScene, TheCardSpringsOpenEachTimeItShows) {
    eng::Object& card = Panel()->gameObject();
    for (int type : {0, 1}) {
        Put(4, type, 2);
        Put(5, type, 2);
        Drag("slot4", "slot5");
        int frames = 0;
        while (!Shown() && frames++ < 60) Frames(1);
        ASSERT_TRUE(Shown()) << "colour " << type;
        EXPECT_LT(card.localScale().x, 1.0f) << "opens from below its size";
        float peak = card.localScale().x;
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            peak = std::max(peak, card.localScale().x);
        }
        EXPECT_FLOAT_EQ(peak, 1.05f);
        EXPECT_EQ(card.localScale(), (eng::Vec3{1.0f, 1.0f, 1.0f}))
            << "at rest before the potion has settled";
        EXPECT_LT(Panel()->nStep, 3);
        WaitMs(3800);
        ASSERT_FALSE(Shown());
    }
}

TEST_F(AnnounceInScene, SkipControlClosesOnlyAfterTheFirstRest) {
    Merge(3, 3);
    ASSERT_TRUE(Shown());
    Tap("announce_skip");  // during the pop: ignored
    WaitMs(400);
    EXPECT_TRUE(Shown());
    WaitMs(400);  // past 730 ms
    ASSERT_TRUE(Shown()) << "the early tap was not kept";
    Tap("announce_skip");
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Section("announce"), "{\"active\":false,\"nType\":3,\"nIndex\":4}");
    // The skip control names its place while hidden; a tap there now reaches the shelf.
    Tap("announce_skip");
    EXPECT_FALSE(Shown());
}

TEST_F(AnnounceInScene, OnlyTheSkipControlTakesPresses) {
    Merge(1, 4);
    ASSERT_TRUE(Shown());
    eng::Object* skip = targets_.find(AnnounceTargets::kSkipTarget);
    ASSERT_NE(skip, nullptr);
    // The card's middle (the potion) answers with the skip control.
    EXPECT_EQ(engine_->raycast(ScreenOf("announce_skip")), skip);
    // Backdrop, effect, ribbon, potion, level and hint only show.
    std::vector<eng::Image*> images;
    Panel()->gameObject().getComponentsInChildren(images, true);
    for (const eng::Image* img : images) {
        if (&img->gameObject() == skip) continue;
        EXPECT_FALSE(img->raycastTarget()) << img->gameObject().name();
    }
    std::vector<eng::TextLabel*> labels;
    Panel()->gameObject().getComponentsInChildren(labels, true);
    for (const eng::TextLabel* l : labels) EXPECT_FALSE(l->raycastTarget()) << l->gameObject().name();
    // Beside the card the game plays on.
    EXPECT_EQ(engine_->raycast(ScreenOf("brew")), targets_.find("brew"));
    EXPECT_EQ(engine_->raycast(ScreenOf("menu_book")), targets_.find("menu_book"));
    Tap("brew");
    EXPECT_EQ(Slot(0)->nState, 1);
}

}  // namespace
