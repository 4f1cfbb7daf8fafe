// The board: set-up, brewing, the cauldron and its colour weights, saving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/workshop/WorkshopFixture.h"

namespace workshop_test {
namespace {

// Runs the workshop board inside a scene built by the fixture and compares slots, labels, cauldron
// weights and save files with the shared game data behind cd(). The usual order is to write that
// data, call Start() so the board is built from it, then run a frame so the board takes up the
// cauldron's type and level. Brews are made by calling BT_MakePotion directly, and their effects
// are read back from the slots, the coins and the price. The last tests leave the scene to make
// the board save, and one of them reloads those files into fresh singletons.
class BoardTest : public WorkshopFixture {};

TEST_F(BoardTest, SetUpBuildsShelfProxyAndLabels) {
    // Coins and price differ from the 2000 and 100 a fresh game starts with, so the label checks
    // can only pass if set-up copied the saved values.
    cd().nCoin = 4321;
    cd().nMakePrice = 370;
    Start();
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 16; ++i) {
        // Asserted, not expected, because the Slot(i) checks after it need the slot to exist.
        ASSERT_NE(board->cInven[i].get(), nullptr) << i;
        EXPECT_EQ(Slot(i).nIndex, i);
        EXPECT_EQ(Slot(i).gameObject().tag(), "Inven_Space");
        EXPECT_EQ(Slot(i).gameObject().parent(), board->goInven.get());
        EXPECT_EQ(Slot(i).nState, 0);
    }
    EXPECT_TRUE(platform.neverSleep);
    EXPECT_EQ(txCoin->text(), "4321");
    EXPECT_EQ(txPrice->text(), "370");
    EXPECT_EQ(txPriceSub->text(), "370");
    EXPECT_EQ(board->nBeforeCoin, 4321);

    eng::Object* select = board->goSelect.get();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->name(), "SelectObj");
    EXPECT_EQ(select->parent(), &board->gameObject());
    EXPECT_FALSE(select->activeSelf());
    // -1 stands for nothing carried; 0 would not do, since it is a valid slot index.
    EXPECT_EQ(board->nSelectIdx, -1);
    auto* canvas = select->getComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), "Select_Potion");
    EXPECT_EQ(canvas->sortingOrder(), 100);
    auto* contact = select->getComponent<eng::CircleCollider2D>();
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(contact->isTrigger());
    ASSERT_NE(select->getComponent<eng::Rigidbody2D>(), nullptr);
    // Kinematic together with a trigger collider lets the proxy report contacts while its position
    // is set by the carry, not by forces or collisions.
    EXPECT_TRUE(select->getComponent<eng::Rigidbody2D>()->isKinematic());
    ASSERT_NE(select->getComponent<InvenSelectObjCtr>(), nullptr);
    eng::Object* text = select->findChild("Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(board->txSelectLevel.get(), text->getComponent<eng::TextLabel>());
    EXPECT_EQ(text->localPosition(), (eng::Vec3{-32.5f, -85.0f, 0.0f}));
    EXPECT_EQ(board->txSelectLevel->font(), "Images/font/LuckiestGuy");
    EXPECT_EQ(board->txSelectLevel->fontSize(), 150.0f);
    ASSERT_NE(text->getComponent<eng::Outline>(), nullptr);
    EXPECT_EQ(text->getComponent<eng::Outline>()->effectDistance(), (eng::Vec2{4.5f, -4.5f}));
}

}  // namespace
}  // namespace workshop_test

namespace workshop_test {
namespace {

TEST_F(BoardTest, BrewingPriceRisesByTenUpToTheCapAndTakesThePriceBeforeTheRise) {
    cd().nCoin = 1000000;
    Start();
    Frames(1);
    int64_t price = 100;
    // From 100 in steps of 10 the cap of 1000 is reached after 90 brews; the last 5 brews check
    // that the price stays there.
    for (int n = 0; n < 95; ++n) {
        const int64_t coins = cd().nCoin;
        board->BT_MakePotion();
        // The slot's own type is used as the expected one because the colour is drawn at random;
        // only state 1 and level 1 are really tested.
        ASSERT_EQ(View(0), (SlotView{1, Slot(0).nType, 1})) << "brew " << n;
        ASSERT_EQ(cd().nCoin, coins - price) << "brew " << n;
        price = std::min<int64_t>(price + 10, 1000);
        ASSERT_EQ(cd().nMakePrice, price) << "brew " << n;
        ASSERT_EQ(txPrice->text(), std::to_string(price));
        ASSERT_EQ(txPriceSub->text(), std::to_string(price));
        // Emptying slot 0 makes it the first free slot again, so the next brew lands there and the
        // shelf never fills up.
        Slot(0).SetState(0);
    }
    EXPECT_EQ(price, 1000);
    // The coin label follows in the board's next frame, not at the brew.
    EXPECT_EQ(txCoin->text(), "1000000");
    Frames(1);
    EXPECT_EQ(txCoin->text(), std::to_string(cd().nCoin));
}

// A saved price or coin count may be anything of its type: a brew's sums stop at the limits and the
// price then keeps its cap.
TEST_F(BoardTest, BrewWithSavedValuesAtTheirLimits) {
    constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
    const struct {
        int64_t coins, price, coinsAfter, priceAfter;
    } cases[] = {
        {kMax, kMax - 5, 5, 1000},  // the rise by 10 stops at the limit, then the cap
        {kMax, kMax, 0, 1000},
        {kMax - 10, kMin, kMax, kMin + 10},  // a negative price pays: the coins stop at the limit
        {0, kMin, kMax, kMin + 10},
    };
    for (const auto& c : cases) {
        G_CommonData::ResetInstanceForTests();
        cd().nCoin = c.coins;
        cd().nMakePrice = c.price;
        Start();
        Frames(1);
        board->BT_MakePotion();
        EXPECT_EQ(cd().nCoin, c.coinsAfter) << c.coins << " " << c.price;
        EXPECT_EQ(cd().nMakePrice, c.priceAfter) << c.coins << " " << c.price;
    }
}

struct BrewCase {
    const char* name;
    int64_t coins;
    bool fullShelf;
    const char* message;  // "" for none
    bool brews;
    // Kept apart from brews because a full shelf plays the sound without brewing, while a lack of
    // coins plays nothing.
    int sounds;
};

class BrewOutcome : public WorkshopFixture, public ::testing::WithParamInterface<BrewCase> {};

TEST_P(BrewOutcome, CoinsShelfMessageAndSound) {
    const BrewCase& c = GetParam();
    cd().nCoin = c.coins;
    Start();
    Frames(1);
    if (c.fullShelf) FillShelf();
    board->BT_MakePotion();
    EXPECT_EQ(popup->ShownText(), c.message);
    EXPECT_EQ(audioPot->playCount(), c.sounds);
    EXPECT_EQ(cd().nCoin, c.brews ? c.coins - 100 : c.coins);
    EXPECT_EQ(cd().nMakePrice, c.brews ? 110 : 100);
    // Slot 0 is marked as filled either by the brew itself or by FillShelf before it, so a refused
    // brew on a full shelf still finds it set.
    EXPECT_EQ(cd().cPotionData[0].bEnable, c.brews || c.fullShelf);
    EXPECT_EQ(cd().bMakeGuideEnd, c.brews);
    // No waste-bin hint can be shown without the tutorial manager, so its flag keeps saying so.
    EXPECT_FALSE(cd().bBinGuideEnd);
}

INSTANTIATE_TEST_SUITE_P(Board, BrewOutcome,
                         ::testing::Values(BrewCase{"CoinsEqualToPrice", 100, false, "", true, 1},
                                           BrewCase{"OneCoinShort", 99, false, "Lack of coins", false, 0},
                                           BrewCase{"OneCoinShortFullShelf", 99, true, "Lack of coins", false,
                                                    0},
                                           BrewCase{"FullShelf", 5000, true, "Full Inven", false, 1}),
                         CaseName);

TEST_F(BoardTest, BrewFillsTheFirstEmptySlotAndAnimates) {
    Start();
    Frames(1);
    // Slots 0, 1 and 3 are taken, which leaves a gap at 2. The first brew must fill the gap and
    // the second must skip 3 and land in 4.
    Put(0, 3, 2);
    Put(1, 3, 2);
    Put(3, 3, 2);
    board->BT_MakePotion();
    EXPECT_EQ(View(2), (SlotView{1, Slot(2).nType, 1}));
    EXPECT_EQ(board->nLastMakeIdx, 2);
    EXPECT_EQ(Slot(4).nState, 0);
    EXPECT_EQ(witch->state().currentName(0), "make");
    EXPECT_EQ(pot->state().currentName(0), "make");
    board->BT_MakePotion();
    EXPECT_EQ(Slot(4).nState, 1);
    EXPECT_EQ(board->nLastMakeIdx, 4);
    // Cauldron: make, then idle; witch: make twice, idle a second after the second one began.
    RunMs(700);
    EXPECT_EQ(pot->state().currentName(0), "idle");
    EXPECT_EQ(witch->state().currentName(0), "make");
    RunMs(1000);
    EXPECT_EQ(witch->state().currentName(0), "idle");
}

TEST_F(BoardTest, BrewWhileCarryingDoesNothingAtAll) {
    Start();
    Frames(1);
    Put(0, 1, 1);
    // The pick-up turns slot 0 to state 2, so slot 1 is the first empty slot, where a brew would
    // show up if it were let through.
    ASSERT_TRUE(board->DoSelectItem(0));
    board->BT_MakePotion();
    EXPECT_EQ(cd().nCoin, 2000);
    EXPECT_EQ(cd().nMakePrice, 100);
    // Neither sound nor message: unlike the refusals for coins and space, this one is silent.
    EXPECT_EQ(audioPot->playCount(), 0);
    EXPECT_EQ(Slot(1).nState, 0);
    EXPECT_EQ(popup->ShownText(), "");
}

struct PotCase {
    const char* name;
    int32_t type;
    int32_t level;
    // Weights in the order blue, green, orange, purple. A cauldron of type t raises entry t - 1 by
    // 250 per level: orange at level 7 gives 250 + 7 * 250 = 2000, and the total is 1000 + 1750 =
    // 2750. Type 0 raises none.
    std::array<int32_t, 4> rates;
    int32_t total;
    const char* skin;
};

class CauldronWeights : public WorkshopFixture, public ::testing::WithParamInterface<PotCase> {};

TEST_P(CauldronWeights, SkinAndWeightsOfTheSavedCauldron) {
    const PotCase& c = GetParam();
    cd().nNowPotType = c.type;
    cd().nPotLevel[c.type] = c.level;
    Start();
    Frames(1);
    EXPECT_EQ(board->nPotionRate, c.rates);
    EXPECT_EQ(board->nTotalRate, c.total);
    EXPECT_EQ(board->nPotType, c.type);
    EXPECT_EQ(board->nPotLevel, c.level);
    // The skin has the same name for every cauldron, so only the sprite check on the next line
    // tells them apart.
    EXPECT_EQ(pot->skeleton().skin()->name(), "pot");
    EXPECT_EQ(PotSkinSprite(), std::string("Images/test/") + c.skin);
}

// The last case shows that look and weights are separate: at level 0 the blue cauldron has its own
// sprite but still draws the colours evenly.
INSTANTIATE_TEST_SUITE_P(
    Board, CauldronWeights,
    ::testing::Values(PotCase{"Basic", 0, 0, {250, 250, 250, 250}, 1000, "pot_bubble_basic"},
                      PotCase{"BlueLevel3", 1, 3, {1000, 250, 250, 250}, 1750, "pot_bubble_blue"},
                      PotCase{"GreenLevel1", 2, 1, {250, 500, 250, 250}, 1250, "pot_bubble_green"},
                      PotCase{"OrangeLevel7", 3, 7, {250, 250, 2000, 250}, 2750, "pot_bubble_orange"},
                      PotCase{"PurpleLevel10", 4, 10, {250, 250, 250, 2750}, 3500, "pot_bubble_purple"},
                      PotCase{"OwnedButNotUpgraded", 1, 0, {250, 250, 250, 250}, 1000, "pot_bubble_blue"}),
    CaseName);

TEST_F(BoardTest, ACauldronChangeTakesEffectInTheBoardsNextFrame) {
    Start();
    Frames(1);
    cd().nNowPotType = 3;
    cd().nPotLevel[3] = 2;
    EXPECT_EQ(board->nTotalRate, 1000);  // nothing before the board's frame
    EXPECT_EQ(PotSkinSprite(), "Images/test/pot_bubble_basic");
    Frames(1);
    EXPECT_EQ(board->nPotionRate, (std::array<int32_t, 4>{250, 250, 750, 250}));
    EXPECT_EQ(PotSkinSprite(), "Images/test/pot_bubble_orange");
    cd().nPotLevel[3] = 3;  // an upgrade of the cauldron in use
    Frames(1);
    // The type did not change here, so the board has to notice a new level by itself: 1000 + 3 *
    // 250 = 1750.
    EXPECT_EQ(board->nTotalRate, 1750);
    cd().nNowPotType = 0;  // back to the basic cauldron: equal weights again
    Frames(1);
    EXPECT_EQ(board->nPotionRate, (std::array<int32_t, 4>{250, 250, 250, 250}));
    EXPECT_EQ(board->nTotalRate, 1000);
    EXPECT_EQ(PotSkinSprite(), "Images/test/pot_bubble_basic");
}

TEST_F(BoardTest, WithoutACauldronAnimationEveryBrewIsBlue) {
    faults.Expect();  // the missing reference is reported (the next test); the rules go on without it
    withPot = false;
    cd().nCoin = 1000000;
    cd().nNowPotType = 4;
    cd().nPotLevel[4] = 10;
    Start();
    Frames(3);
    EXPECT_EQ(board->nPotType, -1);
    EXPECT_EQ(board->nPotionRate, (std::array<int32_t, 4>{0, 0, 0, 0}));
    for (int n = 0; n < 40; ++n) {
        board->BT_MakePotion();
        ASSERT_EQ(Slot(0).nType, 0);
        Slot(0).SetState(0);
    }
}

// A reference the scene must set and did not is reported once, as the board wakes; the parts this
// scene does not have (quest manager, announcement, tutorial) and a reference read as gone later
// are skipped without a word.
TEST_F(BoardTest, AnUnsetReferenceIsReportedOnceAndAbsentPartsAreNot) {
    faults.Expect();
    withPot = false;
    cd().nCoin = 1000;
    Start();
    Frames(3);
    ASSERT_EQ(faults.faults().size(), 1u);
    const eng::Fault& f = faults.faults()[0];
    EXPECT_EQ(f.kind, eng::Fault::Kind::Unwired);
    EXPECT_EQ(f.where, "Board");
    EXPECT_EQ(f.what, "Potion_Merge.skaPot is not set; what needs it is skipped");

    eng::Object::destroy(&witch->gameObject());
    Frames(1);
    board->BT_MakePotion();  // the witch's animation is skipped: she is gone
    Frames(3);
    EXPECT_EQ(Slot(0).nState, InvenObjCtr::STATE_FILLED);
    EXPECT_EQ(faults.faults().size(), 1u);
}

TEST_F(BoardTest, DamagedCauldronValuesAreUsedClampedAndLeftAsSaved) {
    cd().nNowPotType = 9;  // no such cauldron: the last one
    cd().nPotLevel[4] = 2;
    Start();
    Frames(1);
    // Type 9 is read as 4, and so is the index into the levels: level 2 of cauldron 4 gives 250 +
    // 2 * 250 = 750.
    EXPECT_EQ(board->nPotionRate, (std::array<int32_t, 4>{250, 250, 250, 750}));
    EXPECT_EQ(PotSkinSprite(), "Images/test/pot_bubble_purple");
    // Clamping happens on the board's own copy; the saved number must survive, here and for the
    // level of 55 below.
    EXPECT_EQ(cd().nNowPotType, 9);
    cd().nNowPotType = -3;  // below the table: the basic cauldron
    Frames(1);
    EXPECT_EQ(board->nTotalRate, 1000);
    EXPECT_EQ(PotSkinSprite(), "Images/test/pot_bubble_basic");
    cd().nNowPotType = 2;
    cd().nPotLevel[2] = 55;  // beyond the rate table: the top level
    Frames(1);
    EXPECT_EQ(board->nPotionRate, (std::array<int32_t, 4>{250, 2750, 250, 250}));
    EXPECT_EQ(board->nPotLevel, 10);
    EXPECT_EQ(cd().nPotLevel[2], 55);
    cd().nPotLevel[2] = -4;  // below: not upgraded
    Frames(1);
    EXPECT_EQ(board->nTotalRate, 1000);
    cd().nNowPotType = 3;
    // Index 3 lies past the end of this list. The level then counts as 0 and the weights are
    // equal, while the look still follows the type; the list must not be lengthened by the
    // reading.
    cd().nPotLevel = {0, 5};  // cut short: the missing cauldrons read as not owned
    Frames(1);
    EXPECT_EQ(board->nTotalRate, 1000);
    EXPECT_EQ(PotSkinSprite(), "Images/test/pot_bubble_orange");
    EXPECT_EQ(cd().nPotLevel.size(), 2u);
}

// Chi-square of brewed colours against the cauldron's weights, over seeded runs. With 3 degrees of
// freedom, 16.27 is exceeded by chance once in a thousand runs.
struct RateCase {
    const char* name;
    int32_t type;
    int32_t level;
    std::array<double, 4> weights;
};

class ColourDraw : public WorkshopFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ColourDraw, BrewedColoursFollowTheWeights) {
    const RateCase& c = GetParam();
    constexpr int kBrews = 4000;
    // The price soon sits at 1000, so the 12000 brews of the three runs cost almost 12 million
    // coins; 2^40 covers that with plenty to spare.
    cd().nCoin = int64_t{1} << 40;
    cd().nNowPotType = c.type;
    cd().nPotLevel[c.type] = c.level;
    Start();
    Frames(1);
    double total = 0;
    for (double w : c.weights) total += w;
    for (uint32_t seed : {1u, 7u, 2026u}) {
        // Fixed seeds make the draws repeatable, so the result does not vary from run to run.
        engine.random().setSeed(seed);
        std::array<int, 4> seen{};
        for (int n = 0; n < kBrews; ++n) {
            board->BT_MakePotion();
            // Both bounds are asserted because the type indexes seen on the line after them.
            ASSERT_GE(Slot(0).nType, 0);
            ASSERT_LT(Slot(0).nType, 4);
            ++seen[static_cast<size_t>(Slot(0).nType)];
            Slot(0).SetState(0);
        }
        double chi = 0, chiUniform = 0;
        for (size_t k = 0; k < 4; ++k) {
            // For purple at level 10 this is 4000 * 2750 / 3500, about 3143 brews, and about 286
            // for each other colour.
            const double expected = kBrews * c.weights[k] / total;
            chi += (seen[k] - expected) * (seen[k] - expected) / expected;
            chiUniform += (seen[k] - kBrews / 4.0) * (seen[k] - kBrews / 4.0) / (kBrews / 4.0);
        }
        EXPECT_LT(chi, 16.27) << "seed " << seed;
        // The check has teeth: a levelled cauldron is far from uniform.
        if (c.type != 0) {
            // If the draws match their weights, green at level 4 comes to about 3000 here and
            // purple at level 10 to about 6100, so 200 leaves a wide margin while an even draw
            // would stay far below it.
            EXPECT_GT(chiUniform, 200.0) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Board, ColourDraw,
                         ::testing::Values(RateCase{"Basic", 0, 0, {250, 250, 250, 250}},
                                           RateCase{"GreenLevel4", 2, 4, {250, 1250, 250, 250}},
                                           RateCase{"PurpleLevel10", 4, 10, {250, 250, 250, 2750}}),
                         CaseName);

}  // namespace
}  // namespace workshop_test

namespace workshop_test {
namespace {

TEST_F(BoardTest, SavesOnEveryPauseNotificationAndWhenDestroyed) {
    Start();
    Frames(1);
    const std::string folder = G_SaveCtr::Instance()->t_FilePath;
    const std::string coinFile = folder + "Coin.df";
    EXPECT_FALSE(std::filesystem::exists(coinFile));
    for (bool paused : {true, false}) {
        cd().nCoin += 111;
        Pause(paused);
        EXPECT_EQ(G_SaveCtr::BinaryDeserialize<int64_t>(coinFile), cd().nCoin) << "paused " << paused;
    }
    Put(5, 2, 7);
    cd().nCoin = 777;
    engine.loadScene(1);  // leaving the scene destroys the board
    EXPECT_EQ(G_SaveCtr::BinaryDeserialize<int64_t>(coinFile), 777);
    const auto potions =
        G_SaveCtr::BinaryDeserialize<std::vector<G_CommonData::SavePotionData>>(folder + "PotionData.df");
    ASSERT_TRUE(potions.has_value());
    EXPECT_EQ((*potions)[5], (G_CommonData::SavePotionData{true, 2, 7}));
    EXPECT_FALSE((*potions)[4].bEnable);
}

TEST_F(BoardTest, ARestartGivesBackTheShelfTheCoinsAndTheTimers) {
    Start();
    Frames(1);
    Put(0, 0, 1);
    Put(7, 3, 5);
    Put(15, 1, 9);
    RunMs(4000);  // the three slots have waited 4000 ms, no payout yet
    ASSERT_EQ(cd().nCoinUpDelayTime[7], 4000);
    const int64_t coins = cd().nCoin;
    engine.loadScene(1);

    // A new process: first-start state, then the save files.
    G_CommonData::ResetInstanceForTests();
    // Both singletons are dropped so that nothing from the first run can pass for loaded data.
    // Load() must then come before the scene, because the board builds its shelf from the shared
    // data.
    G_SaveCtr::ResetInstanceForTests();
    ASSERT_TRUE(G_SaveCtr::Instance()->Load());
    engine.loadScene(0);
    EXPECT_EQ(cd().nCoin, coins);
    EXPECT_EQ(View(0), (SlotView{1, 0, 1}));
    EXPECT_EQ(View(7), (SlotView{1, 3, 5}));
    EXPECT_EQ(View(15), (SlotView{1, 1, 9}));
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(Slot(i).nState, 0) << i;
    // A restored level-1 potion pops in like a brewed one.
    EXPECT_EQ(Slot(0).nMakeActionStep, 0);
    // Scale 0 is the start of the pop-in, seen here because no frame has run since the scene was
    // loaded.
    EXPECT_EQ(Slot(0).ImgPotion->gameObject().localScale().x, 0.0f);
    // 4000 ms were waited before the restart: the payouts come 1000 ms of game time after it.
    Frames(62);
    // 62 frames of 16 ms make 992 ms, just short of the 1000 still to wait.
    EXPECT_EQ(cd().nCoin, coins);
    // The 63rd frame brings it to 1008 ms, so the three slots pay together.
    Frames(1);
    // The payout doubles with each level from 20 at level 1: 20 * 2^4 = 320 at level 5 and 20 *
    // 2^8 = 5120 at level 9.
    EXPECT_EQ(cd().nCoin, coins + 20 + 320 + 5120);
}

}  // namespace
}  // namespace workshop_test
