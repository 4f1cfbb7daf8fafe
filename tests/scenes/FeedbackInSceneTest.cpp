// The answers the game gives the player, on the real game scene: prices out of reach in red with
// their buttons dimmed, CANCEL without the fee refused aloud, a wrong delivery shaking the request,
// the gold reward and a cancel's fee counted on the counter, hearts lost shown, the back key's
// notice and the book's numbers. Each leaves the rules' values as they would be without it.
#include <array>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/TextLabel.h"
#include "game/pages/ClickReturnBT.h"
#include "game/pages/Page_Shop.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/presentation/Contrast.h"
#include "game/presentation/PriceShortfall.h"
#include "game/quests/QuestMgr.h"
#include "game/scenes/AdPages.h"
#include "game/scenes/FeedbackSights.h"
#include "game/scenes/ScenePalette.h"
#include "tests/scenes/SceneFixture.h"

namespace {

class FeedbackInScene : public SceneFixture {
  protected:
    nlohmann::json Feedback() { return nlohmann::json::parse(Section("feedback")); }
    QuestMgr* Quest() { return Find("GameRoot/Quest")->getComponent<QuestMgr>(); }
    eng::TextLabel* Label(const std::string& path) { return Find(path)->getComponent<eng::TextLabel>(); }
    // A label's text, or a word that no label of that name is built.
    std::string Text(const std::string& path) {
        const eng::Object* o = Find(path);
        const eng::TextLabel* label = o ? o->getComponent<eng::TextLabel>() : nullptr;
        return label ? label->text() : "(no label " + path + ")";
    }
    eng::TextLabel* BrewPrice() { return Label("GameRoot/Workshop/BrewButton/txMakePrice/Face"); }
    eng::Image* BrewButton() { return Find("GameRoot/Workshop/BrewButton")->getComponent<eng::Image>(); }
    eng::Object* Request() { return Find("GameRoot/Quest/RequestPotion"); }
    eng::Object* Fee() { return Find("GameRoot/Quest/QuestCancelPopup/Panel/PriceGroup/Price"); }
    std::string Coins() { return Label("GameRoot/UI/txCoin")->text(); }

    // Customer 0's first request (an orange potion of level 3, paying 2700) on show.
    void ToRequest() {
        Data()->nLastPotionLevel[2] = 2;
        WaitMs(2500);
        Tap("letter");
        WaitMs(1500);
        for (int i = 0; i < 12 && !Request()->activeInHierarchy(); ++i) Tap("letter_text");
        WaitMs(400);
        ASSERT_EQ(Quest()->eState, QuestMgr::WORK);
    }
    void EarnGold() {
        WaitMs(1500);
        Tap("menu_ad");
        Tap("ad_gold");
        WaitMs(5100);
        Tap("ad_close");
        WaitMs(700);
    }
};

TEST_F(FeedbackInScene, APriceAboveTheCoinsIsRedAndItsButtonDimUntilTheCoinsSuffice) {
    Frames(2);
    const eng::Color ink = BrewPrice()->color(), face = BrewButton()->color();
    const int64_t price = Data()->nMakePrice;
    const struct {
        int64_t coins;
        bool red;
    } cases[] = {{price - 1, true}, {price, false}, {0, true}, {price + 1, false}};
    for (const auto& c : cases) {
        Data()->nCoin = c.coins;
        Frames(1);
        EXPECT_EQ(BrewPrice()->color() == ink, !c.red) << c.coins;
        EXPECT_EQ(BrewButton()->color() == face, !c.red) << c.coins;
        if (c.red) {  // dimmed a little, not hidden
            EXPECT_LT(BrewButton()->color().g, face.g);
            EXPECT_GT(BrewButton()->color().g, face.g * 0.5f);
        }
        EXPECT_EQ(Feedback()["redPrices"],
                  c.red ? nlohmann::json::parse("[\"brew\"]") : nlohmann::json::array())
            << c.coins;
    }
    // The button still presses, and the rules answer as they do.
    Data()->nCoin = price - 1;
    Frames(1);
    Tap("brew");
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
    EXPECT_EQ(Data()->nCoin, price - 1);
}

TEST_F(FeedbackInScene, TheShopPriceIsRedWhileTheCoinsDoNotReachIt) {
    Data()->nCoin = 1999;  // buying a cauldron costs 2000
    Tap("menu_shop");
    Tap("shop_right");
    Frames(1);
    EXPECT_EQ(Feedback()["redPrices"], nlohmann::json::parse("[\"shop\"]"));
    Data()->nCoin = 2000;
    Frames(1);
    EXPECT_EQ(Feedback()["redPrices"], nlohmann::json::array());
    Tap("shop_buy");  // bought: the upgrade costs 4000 and 0 coins are left
    Frames(1);
    EXPECT_EQ(Feedback()["redPrices"], nlohmann::json::parse("[\"brew\",\"shop\"]"));
}

TEST_F(FeedbackInScene, CancelWithoutTheFeeShakesTheFeeAndSaysLackOfCoins) {
    ToRequest();
    Data()->nCoin = 2699;
    const auto hearts = Data()->nHartPoint;
    Tap("quest_cancel");
    Frames(1);
    EXPECT_EQ(Feedback()["redPrices"], nlohmann::json::parse("[\"cancel\"]"));
    const eng::Vec3 rest = Fee()->localPosition();
    Tap("cancel_ok");
    EXPECT_EQ(Section("message"), "\"Lack of coins\"");
    bool moved = false;
    for (int i = 0; i < 10; ++i, Frames(1)) moved = moved || !(Fee()->localPosition() == rest);
    EXPECT_TRUE(moved);
    WaitMs(300);
    EXPECT_EQ(Fee()->localPosition(), rest);
    EXPECT_EQ(Data()->nCoin, 2699);
    EXPECT_EQ(Data()->nHartPoint, hearts);
    EXPECT_TRUE(Quest()->goCancelPopup.get()->activeInHierarchy());
    EXPECT_EQ(Quest()->eState, QuestMgr::WORK);
}

TEST_F(FeedbackInScene, ACancelWithTheFeeCountsTheCounterDownAndShowsTheHeartsLost) {
    ToRequest();
    Data()->nCoin = 10000;
    Frames(2);
    Tap("quest_cancel");
    Tap("cancel_ok");
    EXPECT_EQ(Data()->nCoin, 10000 - 2700);
    EXPECT_EQ(Section("message"), "\"\"");  // no refusal to report
    EXPECT_GT(Feedback()["coinShown"].get<int64_t>(), 10000 - 2700);
    EXPECT_TRUE(Find("GameRoot/Quest/HeartLoss/Loss")->activeInHierarchy());
    EXPECT_EQ(Label("GameRoot/Quest/HeartLoss/Loss")->text(), "-15");
    WaitMs(1000);
    EXPECT_EQ(Feedback()["coinShown"], 10000 - 2700);
    EXPECT_FALSE(Find("GameRoot/Quest/HeartLoss/Loss")->activeInHierarchy());
}

TEST_F(FeedbackInScene, AWrongDeliveryShakesTheRequestAndTheRightOneDoesNot) {
    ToRequest();
    const eng::Vec3 rest = Request()->localPosition();
    const struct {
        int level;
        bool shakes;
    } cases[] = {{1, true}, {3, false}};
    for (const auto& c : cases) {
        Put(0, 2, c.level);  // orange: level 3 is the one asked for
        Drag("slot0", "customer");
        // The slot is as the rules leave it in the frame of the release.
        EXPECT_EQ(Slot(0)->nState, c.shakes ? InvenObjCtr::STATE_FILLED : InvenObjCtr::STATE_EMPTY);
        bool moved = false;
        for (int i = 0; i < 10; ++i, Frames(1)) moved = moved || !(Request()->localPosition() == rest);
        EXPECT_EQ(moved, c.shakes) << c.level;
        WaitMs(300);
        EXPECT_EQ(Request()->localPosition(), rest);
    }
}

TEST_F(FeedbackInScene, TheGoldRewardCountsUpOnTheCounterAsItsCoinsFly) {
    EarnGold();
    const int64_t before = Data()->nCoin;
    Tap("reward_close");
    EXPECT_EQ(Data()->nCoin, before + Popup_AD_Reward::kGoldCoins);  // the rules' sum at once
    int64_t last = before;
    int frames = 0;
    bool flew = false;
    for (; Feedback()["coinShown"].get<int64_t>() != Data()->nCoin && frames < 120; ++frames) {
        const int64_t shown = Feedback()["coinShown"];
        EXPECT_GE(shown, last);  // up only, never the new sum ahead of time
        EXPECT_EQ(Coins(), std::to_string(shown));
        last = shown;
        flew =
            flew || Find(std::string("GameRoot/UI/") + FeedbackSights::kCoinFlight + "/Coin0")->activeSelf();
        Frames(1);
    }
    EXPECT_TRUE(flew);
    // About 0.8 s: 50 frames of 16 ms.
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 52);
    EXPECT_EQ(Coins(), std::to_string(Data()->nCoin));
}

TEST_F(FeedbackInScene, OneBackPressShowsTheNoticeForTheSecondTheKeyWaits) {
    Frames(2);
    EXPECT_EQ(Feedback()["backNotice"], false);
    BackKey();
    Frames(1);
    EXPECT_EQ(Feedback()["backNotice"], true);
    // The headless wall clock is the frame count: 60 frames after the press are the 1000 ms in
    // which a second press still leaves.
    Frames(59);
    EXPECT_EQ(Feedback()["backNotice"], true);
    Frames(1);
    EXPECT_EQ(Feedback()["backNotice"], false);
    EXPECT_EQ(engine_->activeScene(), GameScene::kBuildIndex);
}

TEST_F(FeedbackInScene, TheBookWritesEachCustomersHeartPointsBesideTheBar) {
    const int hearts[] = {45, 100, 0, -5, 30, 99};
    for (int i = 0; i < 6; ++i) Data()->nHartPoint[static_cast<size_t>(i)] = hearts[i];
    Tap("menu_book");
    const char* want[] = {"45/100", "100/100", "0/100", "-5/100", "30/100", "99/100"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            Text("GameRoot/Pages/Page_Book/Customer" + std::to_string(i) + "/" + FeedbackSights::kBookHearts),
            want[i]);
}

// The reward's value in its light inks stands on a dark plate, not on the cream panel: both inks
// read on every colour of the plate's face.
TEST_F(FeedbackInScene, TheRewardValueReadsOnItsPlate) {
    std::ifstream in(std::string(POTION_SOURCE_DIR) + "/assets/" + AdPages::kValuePlateSprite + ".svg");
    std::stringstream svg;
    svg << in.rdbuf();
    const std::regex stop("stop-color=\"#([0-9a-fA-F]{6})\"");
    std::vector<eng::Color> face;
    const std::string text = svg.str();
    for (std::sregex_iterator it(text.begin(), text.end(), stop), end; it != end; ++it)
        face.push_back(SceneKit::Rgb(std::stoi((*it)[1].str(), nullptr, 16)));
    ASSERT_FALSE(face.empty());
    for (int32_t type : {Popup_AD_Reward::kGold, Popup_AD_Reward::kMagic}) {
        const eng::Color ink = Popup_AD_Reward::LookOf(type)->text;
        for (const eng::Color& plate : face)
            EXPECT_GE(Contrast::Ratio(ink, plate), Contrast::kReadable) << "reward type " << type;
        EXPECT_LT(Contrast::Ratio(ink, ScenePalette::kParchment), Contrast::kReadable);  // why the plate
    }
    // The plate lies under the whole value, drawn before it.
    eng::Object* window = Find(std::string("GameRoot/") + AdPages::kRewardName + "/Window");
    ASSERT_TRUE(window);
    const eng::Object* plate = window->findChild("ValuePlate");
    const eng::Object* value = window->findChild("txRewardValue");
    ASSERT_TRUE(plate && value);
    const auto box = [](const eng::Object* o) {
        const eng::Vec3 p = o->localPosition();
        return std::array<float, 4>{p.x - o->size().x * 0.5f, p.y - o->size().y * 0.5f,
                                    p.x + o->size().x * 0.5f, p.y + o->size().y * 0.5f};
    };
    const auto p = box(plate), v = box(value);
    EXPECT_TRUE(p[0] <= v[0] && p[1] <= v[1] && p[2] >= v[2] && p[3] >= v[3]);
    size_t plateAt = 0, valueAt = 0;
    for (size_t i = 0; i < window->childCount(); ++i) {
        if (window->child(i) == plate) plateAt = i;
        if (window->child(i) == value) valueAt = i;
    }
    EXPECT_LT(plateAt, valueAt);
}

}  // namespace
