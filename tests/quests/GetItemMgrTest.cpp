/*
 * Drives the new-potion announcement through its timed steps on a fake platform and checks what is
 * visible after each. The fixture builds the panel as scene 0, Show activates it and calls
 * SetItem, and Run sets the elapsed time and advances frames. Tests then read scale, active flags
 * and nStep. The elapsed time lives in the G_CommonData singleton, so the fixture resets that
 * before and after each test.
 */
#include "game/quests/GetItemMgr.h"

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "game/core/G_CommonData.h"
#include "tests/engine/FakePlatform.h"

namespace {

// The panel built by hand as the scene builds it: parts on children of the panel's object, the
// panel inactive until shown. Game time is set per frame directly.
struct Announce : ::testing::Test {
    Announce() {
        G_CommonData::ResetInstanceForTests();
        // Registered before any Show, so that SetItem finds a picture whose size the first test
        // can check.
        engine.resources().addSprite(G_CommonData::GetPotionSpritePath(2, 4), {169.0f, 196.0f});
        engine.registerScene(0, [this](eng::Engine&) { Build(); });
        engine.loadScene(0);
    }
    ~Announce() override { G_CommonData::ResetInstanceForTests(); }

    void Build() {
        panel = eng::Object::create("GetItem");
        mgr = panel->addComponent<GetItemMgr>();
        audio = panel->addComponent<eng::AudioSource>();
        audio->setClip("Sound/new_potion");
        back = eng::Object::create("Back", panel)->addComponent<eng::Image>();
        effect = eng::Object::create("Effect", panel);
        effect->addComponent<eng::Image>();
        item = eng::Object::create("Item", panel)->addComponent<eng::Image>();
        // A child of the item, so the number scales and hides together with the picture.
        level = eng::Object::create("Level", &item->gameObject())->addComponent<eng::TextLabel>();
        mgr->ImgBack = back;
        mgr->goBackEffect = effect;
        mgr->ImgItem = item;
        mgr->txItem = level;
        mgr->Audio_NewPotion = audio;
        // Left inactive so that the first Show really enables the panel.
        panel->setActive(false);
    }
    // As the board does it: activate, then start.
    void Show(int32_t type = 2, int32_t lvl = 4) {
        // Enabling hides the parts, so it must come before SetItem; the other way round it would
        // hide the picture just shown.
        panel->setActive(true);
        mgr->SetItem(type, lvl, 1, 1.0f);
    }
    void Run(int n, int64_t ms) {
        // Each of the n frames gets the full ms: Run(4, 300) plays 1200 ms, not 300.
        G_CommonData::Instance()->nElipsedTime = ms;
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
    float Scale() const { return item->gameObject().localScale().x; }
    bool ItemShown() const { return item->gameObject().activeSelf(); }
    bool BackShown() const { return back->gameObject().activeSelf(); }
    bool EffectShown() const { return effect->activeSelf(); }

    eng::test::FakePlatform platform;
    // Declared after platform, which it takes by reference, so it is built later and destroyed
    // earlier.
    eng::Engine engine{platform};
    eng::Object* panel = nullptr;
    eng::Object* effect = nullptr;
    GetItemMgr* mgr = nullptr;
    eng::AudioSource* audio = nullptr;
    eng::Image *back = nullptr, *item = nullptr;
    eng::TextLabel* level = nullptr;
};

TEST_F(Announce, ShowsTheNewPotionEnlargedWithItsLevelAndSound) {
    Show(2, 4);
    EXPECT_EQ(mgr->nType, 2);
    EXPECT_EQ(mgr->nIndex, 4);
    EXPECT_TRUE(mgr->bProduction);
    EXPECT_EQ(mgr->nStep, 0);
    EXPECT_EQ(item->sprite(), engine.resources().sprite("Images/potion/orange/orange_0004"));
    // Twice the registered 169 x 196.
    EXPECT_EQ(item->gameObject().size(), (eng::Vec2{338.0f, 392.0f}));
    EXPECT_EQ(level->text(), "4");
    EXPECT_EQ(audio->playCount(), 1);
    EXPECT_TRUE(BackShown());
    EXPECT_TRUE(ItemShown());
    EXPECT_FALSE(EffectShown());
    // No frame has run yet: the item is active but has zero scale until the pop begins.
    EXPECT_EQ(item->gameObject().localScale(), (eng::Vec3{0.0f, 0.0f, 1.0f}));
}

TEST_F(Announce, PopsWithABounceTheExcessOfEachStepDropped) {
    Show();
    // Half of the 300 ms pop towards 1.2 gives 0.6.
    Run(1, 150);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    Run(1, 170);  // 320: the pop ends at 1.2, the 20 ms beyond are dropped
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_EQ(mgr->nStep, 1);
    EXPECT_EQ(mgr->nTimeCtr, 0);
    // Settling goes from 1.2 to 0.9 in 100 ms, so 50 ms gives 1.05. Had the dropped 20 ms been
    // carried over, it would be 0.99.
    Run(1, 50);
    EXPECT_FLOAT_EQ(Scale(), 1.05f);
    Run(1, 50);  // 100 ms of settling: 0.9
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(mgr->nStep, 2);
    EXPECT_FALSE(EffectShown());
    Run(1, 30);  // back to 1.0, the effect behind it
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(mgr->nStep, 3);
    EXPECT_TRUE(EffectShown());
}

TEST_F(Announce, ClosesItself3730msAfterStartAtTheEarliest) {
    Show();
    // Exact step lengths: 300 + 100 + 30 + 300 = 730 ms, then a last rest of 3000 ms.
    Run(1, 300);
    Run(1, 100);
    Run(1, 30);
    Run(1, 300);
    EXPECT_EQ(mgr->nStep, 4);
    Run(1, 2999);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(ItemShown());
    Run(1, 1);  // 3730
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(mgr->bProduction);
    EXPECT_EQ(mgr->nStep, 0);
    EXPECT_FALSE(ItemShown());
    EXPECT_FALSE(BackShown());
    EXPECT_FALSE(EffectShown());

    // At 16 ms frames every step ends on its first frame past the duration.
    Show();
    int frames = 0;
    // The frame limit ends the loop if the panel never closes.
    while (panel->activeSelf() && frames < 1000) {
        Run(1, 16);
        ++frames;
    }
    // Each duration rounds up to whole frames, since excess is not carried: 18 frames give only
    // 288 of 300 ms, so the pop takes 19. The total is 235 frames, or 3760 ms.
    EXPECT_EQ(frames, 19 + 7 + 2 + 19 + 188);  // 304 + 112 + 32 + 304 + 3008 ms
}

TEST_F(Announce, SkipIsIgnoredUntilTheLastRestThenClosesAtTheNextFrame) {
    Show();
    // Taps during the pop and in the first 300 ms of rest do nothing, then or later.
    const struct {
        // The last three entries split the 300 ms rest into 150 + 149 + 1, so the final tap comes
        // at 299 ms and must still be ignored.
        int32_t step;  // when the tap comes
        int64_t ms;    // the frame after it
    } early[] = {{0, 300}, {1, 100}, {2, 30}, {3, 150}, {3, 149}, {3, 1}};
    for (const auto& e : early) {
        ASSERT_EQ(mgr->nStep, e.step);
        mgr->OnClick_Skip();
        EXPECT_FALSE(mgr->bSkip) << "step " << mgr->nStep;
        Run(1, e.ms);
    }
    EXPECT_EQ(mgr->nStep, 4);
    EXPECT_FALSE(mgr->bSkip);
    // Far short of the 3000 ms rest, so only a remembered tap could close the panel here.
    Run(1, 16);
    EXPECT_TRUE(panel->activeSelf()) << "an early tap is not kept for later";

    mgr->OnClick_Skip();
    EXPECT_TRUE(mgr->bSkip);
    EXPECT_TRUE(panel->activeSelf());
    Run(1, 16);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(mgr->bSkip);
}

TEST_F(Announce, EnablingAgainHidesEverythingBeforeAnythingShows) {
    Show();
    // One step passes per frame, however far 300 ms exceeds it, so this ends at step 4 with the
    // effect on.
    Run(4, 300);
    ASSERT_TRUE(EffectShown());
    panel->setActive(false);
    // SetItem is not called, so the hiding must come from enabling alone.
    panel->setActive(true);
    EXPECT_FALSE(ItemShown());
    EXPECT_FALSE(BackShown());
    EXPECT_FALSE(EffectShown());
}

TEST_F(Announce, ANewPotionWhileRunningRestartsWithItsOwnPictureAndSound) {
    engine.resources().addSprite(G_CommonData::GetPotionSpritePath(0, 7), {170.0f, 200.0f});
    Show(2, 4);
    // Four steps, then 300 ms into the last rest, so the restart has a running counter to clear.
    Run(5, 300);
    ASSERT_EQ(mgr->nStep, 4);
    // The panel is already active, so enabling does not run again and the effect is not hidden.
    Show(0, 7);
    EXPECT_EQ(mgr->nStep, 0);
    EXPECT_EQ(mgr->nTimeCtr, 0);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(item->sprite(), engine.resources().sprite("Images/potion/blue/blue_0007"));
    EXPECT_EQ(item->gameObject().size(), (eng::Vec2{340.0f, 400.0f}));
    EXPECT_EQ(level->text(), "7");
    EXPECT_EQ(audio->playCount(), 2);
    EXPECT_TRUE(EffectShown()) << "the effect stays until the panel closes";
}

}  // namespace
