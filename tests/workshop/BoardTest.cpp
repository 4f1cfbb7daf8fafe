// The board: set-up, brewing, the cauldron and its colour weights, saving.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/workshop/WorkshopFixture.h"

namespace workshop_test {
namespace {

class BoardTest : public WorkshopFixture {};

TEST_F(BoardTest, SetUpBuildsShelfProxyAndLabels) {
    cd().nCoin = 4321;
    cd().nMakePrice = 370;
    Start();
    ASSERT_NE(board, nullptr);
    for (int i = 0; i < 16; ++i) {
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
