// The game scene's motion, on the real scene: what moves, and that it takes nothing from the rules.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Image.h"
#include "game/core/PotValues.h"
#include "game/motion/Action_ObjAppear.h"
#include "game/motion/Action_ObjLoop_UpDown.h"
#include "game/motion/ButtonDownSubImgPos.h"
#include "game/motion/ButtonDownTextPos.h"
#include "game/motion/CatCtr.h"
#include "game/motion/FadeInOutCtr.h"
#include "game/motion/ImgScaleConverter.h"
#include "game/motion/PopupOpenAction.h"
#include "game/pages/Page_Shop.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/presentation/MergeTargetGlow.h"
#include "game/quests/QuestMgr.h"
#include "game/quests/SpeakBubbleMgr.h"
#include "game/scenes/AdPages.h"
#include "game/scenes/TitleScene.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using MotionInScene = SceneFixture;

TEST_F(MotionInScene, TheSceneFadesInFromBlackAndTakesPressesFromTheFirstFrame) {
    eng::Object* fade = Find("Fade");
    ASSERT_NE(fade, nullptr);
    const eng::Image* overlay = fade->getComponent<eng::Image>();
    EXPECT_GT(overlay->color().a, 0.9f);
    EXPECT_FALSE(overlay->raycastTarget());
    Data()->nCoin = 1000;
    Tap("brew");  // through the overlay
    EXPECT_EQ(Slot(0)->nState, 1);
    Frames(34);
    EXPECT_EQ(overlay->color().a, 0.0f);
    EXPECT_FALSE(fade->getComponent<FadeInOutCtr>()->bFadeIn);
}

TEST_F(MotionInScene, PagesBounceOpenAndNoticesSpringIntoView) {
    Tap("menu_book");
    eng::Object* book = Pages()->goPage[0].get();
    auto* bounce = book->getComponent<PopupOpenAction>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_TRUE(bounce->bPageAction);
    EXPECT_GT(book->localScale().x, 1.0f);  // swelling
    Frames(6);
    EXPECT_TRUE(bounce->GetActionEnd());
    EXPECT_EQ(book->localScale().x, 1.0f);
    Tap("menu_book");

    eng::Object* popup = &Popup()->gameObject();
    const eng::Vec3 rest = popup->localPosition();
    Data()->nCoin = 0;
    Tap("brew");  // "Lack of coins"
    ASSERT_EQ(Section("message"), "\"Lack of coins\"");
    EXPECT_NE(popup->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_FLOAT_EQ(popup->localScale().x, 1.8f);  // flat and wide first...
    Frames(3);
    EXPECT_GT(popup->localPosition().y, rest.y);  // ...then up
    // A second notice while the first is springing starts again from the popup's place.
    Frames(5);
    Tap("brew");
    Frames(40);
    EXPECT_EQ(popup->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_EQ(popup->localPosition(), (eng::Vec3{rest.x, rest.y, 0.0f}));
    EXPECT_EQ(popup->localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(MotionInScene, TheBrewButtonPulsesUntilTheFirstBrew) {
    eng::Object* brew = Find("GameRoot/Workshop/BrewButton");
    auto* pulse = brew->getComponent<ImgScaleConverter>();
    ASSERT_NE(pulse, nullptr);
    Frames(5);
    EXPECT_TRUE(pulse->enabled());
    EXPECT_GT(brew->localScale().x, 1.0f);
    Data()->nCoin = 1000;
    Tap("brew");
    Frames(1);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(brew->localScale(), (eng::Vec3{1, 1, 1}));
    // After a restart with the hint over, it stays still.
    Restart();
    Frames(5);
    EXPECT_FALSE(Find("GameRoot/Workshop/BrewButton")->getComponent<ImgScaleConverter>()->enabled());
}

TEST_F(MotionInScene, EveryButtonPressesItsPictureOrCaptionDown) {
    struct Case {
        const char* target;
        const char* moved;  // the element, below the button
    };
    const Case cases[] = {{"brew", "Caption"}, {"menu_shop", "Picture"}};
    for (const Case& c : cases) {
        eng::Object* button = targets_.find(c.target);
        ASSERT_NE(button, nullptr) << c.target;
        eng::Object* element = button->findChild(c.moved);
        ASSERT_NE(element, nullptr) << c.target;
        const eng::Vec3 rest = element->localPosition();
        const eng::Vec2 at = ScreenOf(c.target);
        platform_->pointerDown(at);
        Frames(1);
        EXPECT_FLOAT_EQ(element->localPosition().y, rest.y - 20.0f) << c.target;
        platform_->pointerMove({0.0f, 0.0f});  // released elsewhere: no click
        platform_->pointerUp({0.0f, 0.0f});
        Frames(1);
        EXPECT_EQ(element->localPosition(), rest) << c.target;
    }
    EXPECT_EQ(Pages()->nNowPage, -1);
    EXPECT_EQ(engine_->activeScene(), GameScene::kBuildIndex);
    // The brew button's icon presses too; the menu keeps its page pictures on the pressed face.
    EXPECT_NE(Find("GameRoot/Workshop/BrewButton")->getComponent<ButtonDownSubImgPos>(), nullptr);
    Tap("menu_shop");
    EXPECT_EQ(Pages()->ImgBTMenu[1]->sprite()->path, PageCtr::MenuSpritePath(1, true));
    EXPECT_EQ(Pages()->ImgBTMenu[1]->gameObject().name(), "Picture");
    EXPECT_NE(Find("GameRoot/Pages/Page_Shop/Close")->getComponent<ButtonDownSubImgPos>(), nullptr);
    EXPECT_NE(Find("GameRoot/Pages/Page_Shop/Cat")->getComponent<CatCtr>(), nullptr);

    // The exit key's picture presses too (its release leaves for the title screen).
    eng::Object* exitPicture = targets_.find("return")->findChild("Picture");
    const float restY = exitPicture->localPosition().y;
    platform_->pointerDown(ScreenOf("return"));
    Frames(1);
    EXPECT_FLOAT_EQ(exitPicture->localPosition().y, restY - 20.0f);
}

// Buy and upgrade are hidden when the scene is built and press like every other button; the open
// letter is a tap target, so nothing on its paper moves while it is held.
TEST_F(MotionInScene, BuyAndUpgradePressTheirCaptionsAndTheOpenLetterHoldsStill) {
    auto pressed = [&](const char* target, eng::Object* element) {
        const eng::Vec3 rest = element->localPosition();
        platform_->pointerDown(ScreenOf(target));
        Frames(1);
        const float y = element->localPosition().y;
        platform_->pointerMove({0.0f, 0.0f});  // released elsewhere: no click
        platform_->pointerUp({0.0f, 0.0f});
        Frames(1);
        EXPECT_EQ(element->localPosition(), rest) << target;
        return rest.y - y;
    };
    Data()->nCoin = 10000;
    Tap("menu_shop");
    Tap("shop_right");
    EXPECT_FLOAT_EQ(pressed("shop_buy", targets_.find("shop_buy")->findChild("Caption")), 20.0f);
    Tap("shop_buy");
    WaitMs(300);
    EXPECT_FLOAT_EQ(pressed("shop_upgrade", targets_.find("shop_upgrade")->findChild("Caption")), 20.0f);
    Tap("menu_shop");

    Data()->nLastPotionLevel[2] = 2;
    WaitMs(2500);
    Tap("letter");
    WaitMs(1500);
    eng::Object* letter = Find("GameRoot/Quest/LetterBackdrop");
    ASSERT_TRUE(letter && letter->activeInHierarchy());
    for (const char* part : {"Portrait", "Msg", "Arrow"})
        EXPECT_FLOAT_EQ(pressed("letter_text", letter->findChild(part)), 0.0f) << part;
}

// The payment's tweens run as written although the request bounces open when it shows: a potion
// delivered on the request's first frame shrinks from the first frame of the payment, and the copy
// grows from 1 to 5 and fades from its first frame, taking none of the request's bounce.
TEST_F(MotionInScene, ThePaymentsShrinkAndBurstTakeNothingFromTheRequestsBounce) {
    auto* quest = Find("GameRoot/Quest")->getComponent<QuestMgr>();
    ASSERT_NE(quest, nullptr);
    Data()->nLastPotionLevel[2] = 2;
    WaitMs(2500);
    Tap("letter");
    WaitMs(1500);
    for (int i = 0; i < 40 && quest->eState != QuestMgr::WORK; ++i) Tap("letter_text");
    for (int i = 0; i < 5 && quest->nStep != 1; ++i) Frames(1);
    ASSERT_EQ(quest->eState, QuestMgr::WORK);
    ASSERT_EQ(quest->nStep, 1);  // the request has just shown: its bounce is opening it
    int32_t type = -1, level = -1;
    ASSERT_TRUE(quest->GetNowQuestPotion(type, level));
    ASSERT_TRUE(quest->OnTriggerPotion(type, level));
    eng::Object* request = &quest->ImgPotion->gameObject();
    auto linear = [](int64_t t, float from, float to, int64_t ms) {
        return from + (to - from) * static_cast<float>(std::min(t, ms)) / static_cast<float>(ms);
    };
    int shrinkFrames = 0, burstFrames = 0;
    for (int guard = 0; guard < 120 && quest->eState != QuestMgr::EMPTY && quest->nStep < 3; ++guard) {
        Frames(1);
        if (quest->eState != QuestMgr::END) continue;
        if (quest->nStep == 0) {
            ++shrinkFrames;
            EXPECT_NEAR(request->localScale().x, linear(quest->nTimeCtr, 1.0f, 0.2f, 300), 1e-4f)
                << quest->nTimeCtr;
        }
        eng::Object* copy = quest->goPotion_Copy.get();
        if (quest->nStep == 2 && copy) {
            ++burstFrames;
            EXPECT_NEAR(copy->localScale().x, linear(quest->nTimeCtr, 1.0f, 5.0f, 500), 1e-4f)
                << quest->nTimeCtr;
            EXPECT_NEAR(copy->getComponent<eng::Image>()->color().a, linear(quest->nTimeCtr, 1.0f, 0.0f, 500),
                        1e-4f)
                << quest->nTimeCtr;
        }
    }
    EXPECT_GT(shrinkFrames, 15);
    EXPECT_GT(burstFrames, 25);
}

TEST_F(MotionInScene, TheWitchSpeaksWhenALetterShowsAndStopsWhenItGoes) {
    eng::Object* bubbleObj = Find("GameRoot/Quest/SpeechBubble");
    ASSERT_NE(bubbleObj, nullptr);
    auto* bubble = bubbleObj->getComponent<SpeakBubbleMgr>();
    Frames(3);
    EXPECT_FALSE(bubbleObj->findChild("Top")->activeSelf());
    Data()->nLastPotionLevel[2] = 1;  // the first orange merge: customer 0's letter comes
    Frames(2 + 63);                   // it arrives, and after 1000 ms asks for its tap
    Frames(10);                       // seen, laid out, then 100 ms of popping open
    EXPECT_TRUE(bubbleObj->findChild("Top")->activeSelf());
    EXPECT_TRUE(bubble->GetState());
    EXPECT_EQ(bubble->txMsg->text(), "Oh, a letter!");
    EXPECT_FLOAT_EQ(bubbleObj->localScale().x, 0.5f);
    Tap("letter");  // opened
    Frames(10);
    EXPECT_FALSE(bubbleObj->findChild("Top")->activeSelf());
    EXPECT_EQ(bubbleObj->localScale().x, 0.0f);
}

// The world positions of the pictures drawn with an outline this frame.
std::vector<eng::Vec2> Glowing(eng::Engine& engine) {
    engine.buildDrawList();
    std::vector<eng::Vec2> at;
    for (const eng::DrawCommand& c : engine.drawList().commands)
        if (c.kind == eng::DrawCommand::Kind::Sprite && c.spriteOutline) at.push_back(c.position);
    return at;
}

TEST_F(MotionInScene, ThePotionACarriedOneWouldMergeWithGlowsWhileTheyTouch) {
    // Level 1 pairs: a merge to level 2 brings no new-potion announcement over the shelf.
    Put(4, 0, 1);
    Put(5, 0, 1);  // the same: would merge
    Put(6, 1, 1);  // another colour: would swap
    Put(8, 2, 9);
    Put(9, 2, 9);  // the highest level: does not merge
    Frames(1);
    auto* glow = Find(GameScene::kBoardPath)->getComponent<MergeTargetGlow>();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(Glowing(*engine_).empty());
    auto carryTo = [&](const char* target) {
        platform_->pointerMove(ScreenOf(target));
        Frames(3);  // the contact, then the outline's write
    };
    auto pictureAt = [&](int slot) {
        const eng::Vec3 w = Slot(slot)->ImgPotion->gameObject().worldPosition();
        return eng::Vec2{w.x, w.y};
    };

    platform_->pointerDown(ScreenOf("slot4"));
    Frames(1);
    carryTo("slot5");
    EXPECT_EQ(glow->MergeTarget(), 5);
    std::vector<eng::Vec2> lit = Glowing(*engine_);
    ASSERT_EQ(lit.size(), 1u);  // the one picture, not the shelf sharing its template
    EXPECT_NEAR(lit[0].x, pictureAt(5).x, 1.0f);
    EXPECT_NEAR(lit[0].y, pictureAt(5).y, 1.0f);
    carryTo("slot6");
    EXPECT_EQ(glow->MergeTarget(), -1);
    EXPECT_TRUE(Glowing(*engine_).empty());
    carryTo("slot5");
    EXPECT_EQ(Glowing(*engine_).size(), 1u);
    platform_->pointerUp(ScreenOf("slot5"));
    Frames(1);
    // The merge takes its usual course, its flying copies without the glow.
    ASSERT_EQ(Board()->listMerge.size(), 1u);
    EXPECT_TRUE(Glowing(*engine_).empty());
    WaitMs(500);
    EXPECT_EQ(Slot(5)->nLevel, 2);
    EXPECT_TRUE(Glowing(*engine_).empty());

    // Two potions of the highest level do not merge: no glow.
    platform_->pointerDown(ScreenOf("slot8"));
    Frames(1);
    carryTo("slot9");
    EXPECT_EQ(glow->MergeTarget(), -1);
    EXPECT_TRUE(Glowing(*engine_).empty());
    platform_->pointerUp(ScreenOf("slot8"));
    Frames(1);
    // The next merge lights its own target again.
    Put(10, 0, 2);
    Frames(1);
    platform_->pointerDown(ScreenOf("slot5"));
    Frames(1);
    carryTo("slot10");
    lit = Glowing(*engine_);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_NEAR(lit[0].x, pictureAt(10).x, 1.0f);
}

TEST_F(MotionInScene, TheShopsEquipAndUpgradeMomentsSpringIntoViewAndBrowsingStillsThem) {
    Data()->nCoin = 100000;
    Tap("menu_shop");
    auto* shop = Pages()->goPage[1]->getComponent<Page_Shop>();
    eng::Object* mark = shop->goEnableMark.get();
    eng::Object* avility = shop->goAvility.get();
    auto springing = [](const eng::Object* o) { return o->getComponent<Action_ObjAppear>() != nullptr; };
    Frames(10);
    EXPECT_TRUE(mark->activeSelf());  // cauldron 0, equipped: shown as the page opens, still
    EXPECT_FALSE(springing(mark));
    const eng::Vec3 markRest = mark->localPosition(), avilityRest = avility->localPosition();

    Tap("shop_right");  // cauldron 1, not owned
    EXPECT_FALSE(mark->activeSelf());
    Tap("shop_buy");  // bought and equipped: the mark and the ability row spring
    EXPECT_TRUE(springing(mark));
    EXPECT_TRUE(springing(avility));
    Frames(20);
    EXPECT_GT(avility->localPosition().y, avilityRest.y + 50.0f);  // up by its plate's height
    Frames(20);
    EXPECT_FALSE(springing(mark));
    EXPECT_EQ(mark->localPosition(), markRest);
    EXPECT_EQ(avility->localPosition(), avilityRest);
    EXPECT_EQ(avility->localScale(), (eng::Vec3{1, 1, 1}));

    Tap("shop_upgrade");  // the sparkles burst and the ability row springs; the mark stays still
    EXPECT_EQ(PotValues::Level(*Data(), 1), 2);
    EXPECT_TRUE(springing(avility));
    EXPECT_FALSE(springing(mark));
    Frames(3);
    Tap("shop_left");  // browsing cuts it short
    EXPECT_FALSE(springing(avility));
    EXPECT_EQ(avility->localPosition(), avilityRest);
    Tap("shop_right");  // back to the equipped cauldron 1: shown by browsing, no spring
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(springing(mark));
    Tap("shop_left");
    Tap("shop_equip");  // cauldron 0 equipped again
    EXPECT_EQ(Data()->nNowPotType, 0);
    EXPECT_TRUE(springing(mark));

    // The page closed mid-spring and opened again: it opens still, at rest.
    Tap("menu_shop");
    Tap("menu_shop");
    EXPECT_FALSE(springing(mark));
    EXPECT_EQ(mark->localPosition(), markRest);
    EXPECT_EQ(mark->localScale(), (eng::Vec3{1, 1, 1}));

    // The browse arrows press their faces down.
    for (const char* arrow : {"shop_left", "shop_right"}) {
        eng::Object* button = targets_.find(arrow);
        ASSERT_NE(button->findChild("Picture"), nullptr) << arrow;
        EXPECT_NE(button->getComponent<ButtonDownSubImgPos>(), nullptr) << arrow;
    }
}

// The letter's "!" bobs while it waits, the cancel popup bounces open, its buttons press down.
TEST_F(MotionInScene, TheQuestsPartsMove) {
    eng::Object* mark = Find("GameRoot/Quest/ClickPoint/Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_NE(mark->getComponent<Action_ObjLoop_UpDown>(), nullptr);
    Data()->nLastPotionLevel[2] = 1;
    Frames(2 + 63 + 1);
    const float rest = mark->localPosition().y;
    Frames(8);
    EXPECT_GT(mark->localPosition().y, rest);

    eng::Object* panel = Find("GameRoot/Quest/QuestCancelPopup/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getComponent<PopupOpenAction>(), nullptr);
    for (const char* button : {"Confirm", "Close"})
        EXPECT_NE(panel->findChild(button)->getComponent<ButtonDownSubImgPos>(), nullptr) << button;
    EXPECT_NE(Find("GameRoot/Quest/RequestPotion/Cancel")->getComponent<ButtonDownSubImgPos>(), nullptr);
}

TEST_F(MotionInScene, TheAdvertsRewardSpringsIntoViewEachTimeItsPopupOpens) {
    auto* popup =
        Find(std::string(GameScene::kRootName) + "/" + AdPages::kRewardName)->getComponent<Popup_AD_Reward>();
    // The picture springs in its frame, whose rectangle measures the rise.
    eng::Object* picture = &popup->ImgReward->gameObject();
    eng::Object* reward = picture->parent();
    const eng::Vec3 rest = reward->localPosition();
    auto earn = [&] {
        WaitMs(1500);
        Tap("menu_ad");
        Tap("ad_gold");
        WaitMs(5000);
        Tap("ad_close");
        ASSERT_TRUE(popup->gameObject().activeInHierarchy());
    };
    earn();
    Frames(1);
    ASSERT_NE(reward->getComponent<Action_ObjAppear>(), nullptr);
    // Up and stretched, but never over the window's title: in the window, the picture's top stays
    // under the title's box (the window's own bounce moves both alike).
    const eng::Object& title = popup->txTitle->gameObject();
    const float titleBottom = title.localPosition().y - title.size().y * 0.5f;
    float highest = -1e9f, top = -1e9f;
    for (int i = 0; i < 30; ++i) {
        highest = std::max(highest, reward->localPosition().y);
        top = std::max(top, reward->localPosition().y + picture->size().y * 0.5f * reward->localScale().y);
        Frames(1);
    }
    EXPECT_GT(highest, rest.y + 40.0f);
    EXPECT_LE(top, titleBottom);
    Frames(12);
    EXPECT_EQ(reward->getComponent<Action_ObjAppear>(), nullptr);  // ...and back on its place
    EXPECT_EQ(reward->localPosition(), rest);
    EXPECT_EQ(reward->localScale(), (eng::Vec3{1, 1, 1}));
    Tap("reward_close");

    // Again, closed mid-spring: the picture is back on its place for the next time.
    earn();
    Frames(8);
    ASSERT_NE(reward->getComponent<Action_ObjAppear>(), nullptr);
    Tap("reward_close");
    EXPECT_FALSE(popup->gameObject().activeInHierarchy());
    EXPECT_EQ(reward->getComponent<Action_ObjAppear>(), nullptr);
    EXPECT_EQ(reward->localPosition(), rest);
    EXPECT_EQ(reward->localScale(), (eng::Vec3{1, 1, 1}));
}

TEST_F(MotionInScene, TheTitleFadesInAndItsButtonPresses) {
    engine_->loadScene(TitleScene::kBuildIndex);
    Frames(1);
    EXPECT_NE(Find("Fade"), nullptr);
    EXPECT_NE(Find("Title/OpenShop")->getComponent<ButtonDownTextPos>(), nullptr);
    EXPECT_NE(Find("Title/Cat")->getComponent<CatCtr>(), nullptr);
}

}  // namespace
