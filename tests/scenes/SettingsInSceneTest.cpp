// The settings in the game scene: the button's place in the top bar, the open popup taking every
// press until it is closed, its answers guarded against double taps, and the language switching the
// texts in place while everything under way goes on.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>

#include "engine/Image.h"
#include "engine/SessionSaveHook.h"
#include "engine/TargetRegistry.h"
#include "engine/TextLabel.h"
#include "game/core/G_Text.h"
#include "game/core/Loading.h"
#include "game/pages/Page_Ad.h"
#include "game/pages/Page_Shop.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/quests/QuestMgr.h"
#include "game/settings/G_Settings.h"
#include "game/settings/Popup_Settings.h"
#include "tests/scenes/SceneFixture.h"

namespace {

eng::Rect RectOf(const eng::Object& o) {
    const eng::Vec3 c = eng::TargetRegistry::centreOf(o);
    const eng::Vec2 s = o.size();
    const eng::Vec2 k = o.worldScale();
    return {c.x - s.x * k.x * 0.5f, c.y - s.y * k.y * 0.5f, s.x * k.x, s.y * k.y};
}
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

using SettingsInScene = SceneFixture;

TEST_F(SettingsInScene, TheButtonSitsInTheTopBarClearOfTheExitTheLetterAndTheCoins) {
    const eng::Object* button = targets_.find("settings");
    ASSERT_TRUE(button);
    const eng::Rect r = RectOf(*button);
    EXPECT_GT(r.y, 900.0f) << "in the top bar";
    EXPECT_LE(r.y + r.h, 1085.0f) << "on the screen";
    for (const char* other : {"return", "letter"}) {
        const eng::Object* o = targets_.find(other);
        ASSERT_TRUE(o) << other;
        EXPECT_FALSE(Overlap(r, RectOf(*o))) << other;
    }
    EXPECT_FALSE(Overlap(r, RectOf(*Find("GameRoot/UI/CoinPill"))));
}

// The popup's "Save a recording" asks the app through the hook and says what it answered, in the
// popup's language, until the popup closes; with nobody to answer (a scripted run) it says so.
TEST_F(SettingsInScene, SaveARecordingSaysWhereTheAppPutItUntilThePopupCloses) {
    using Outcome = eng::SessionSaveResult::Outcome;
    struct Case {
        bool saver;
        eng::SessionSaveResult answer;
        G_Defines::LANGUAGE language;
        const char* said;
    };
    const Case cases[] = {
        {true,
         {Outcome::Written, "~/x/SaveData.recordings/a.rec"},
         G_Defines::LANGUAGE::ENGLISH,
         "Recording saved to\r\n~/x/SaveData.recordings/a.rec"},
        {true,
         {Outcome::Written, "/r/a.rec"},
         G_Defines::LANGUAGE::KOREAN,
         "기록을 저장했습니다:\r\n/r/a.rec"},
        {true,
         {Outcome::Downloaded, "a.rec"},
         G_Defines::LANGUAGE::ENGLISH,
         "Recording downloaded as\r\na.rec"},
        {true,
         {Outcome::Failed, "/ro/a.rec"},
         G_Defines::LANGUAGE::ENGLISH,
         "The recording could not be saved\r\n/ro/a.rec"},
        {false, {}, G_Defines::LANGUAGE::ENGLISH, "This run keeps no recording"},
        {false, {}, G_Defines::LANGUAGE::KOREAN, "이 실행에는 저장할 기록이 없습니다"},
    };
    struct Unset {
        ~Unset() { eng::SessionSaveHook::set(nullptr); }
    } unset;
    const auto notice = [this] {
        return Find("GameRoot/Settings/Popup_Settings/Panel/Choices/RecordingNotice")
            ->getComponent<eng::TextLabel>()
            ->text();
    };
    for (const Case& c : cases) {
        int asked = 0;
        eng::SessionSaveHook::set(c.saver ? eng::SessionSaveHook::Saver([&] {
            ++asked;
            return c.answer;
        })
                                          : nullptr);
        Data()->eLanguage = c.language;
        Tap("settings");
        EXPECT_EQ(notice(), "") << c.said;
        // Beside the button, in the popup's language: what a recording holds.
        const eng::Object* holds = Find("GameRoot/Settings/Popup_Settings/Panel/Choices/RecordingContents");
        ASSERT_TRUE(holds) << "a line beside the button";
        EXPECT_THAT(
            holds->getComponent<eng::TextLabel>()->text(),
            ::testing::HasSubstr(c.language == G_Defines::LANGUAGE::KOREAN ? "진행 상황과 입력만"
                                                                           : "your progress and your input"));
        Tap("settings_recording");
        EXPECT_EQ(asked, c.saver ? 1 : 0) << c.said;
        EXPECT_EQ(notice(), c.said);
        Tap("settings_close");
        Tap("settings");
        EXPECT_EQ(notice(), "") << "closed: the answer is gone (" << c.said << ")";
        Tap("settings_close");
    }
}

TEST_F(SettingsInScene, TheOpenPopupTakesEveryPressUntilItIsClosed) {
    Data()->nCoin = 5000;
    Tap("settings");
    ASSERT_TRUE(Find("GameRoot/Settings/Popup_Settings")->activeInHierarchy());
    Tap("brew");
    Tap("menu_shop");
    EXPECT_EQ(Slot(0)->nState, 0) << "no brew under the popup";
    EXPECT_EQ(Pages()->nNowPage, -1) << "no page under the popup";
    Tap("settings_close");
    EXPECT_FALSE(Find("GameRoot/Settings/Popup_Settings")->activeInHierarchy());
    Tap("brew");
    EXPECT_EQ(Slot(0)->nState, 1);
}

// The language switch reaches the scene's captions and the stand-in advert's card and banner in
// place; the shelf stays, and so does the popup.
TEST_F(SettingsInScene, KoreanReachesTheCaptionsAndTheAdvertsTextsKeepingTheShelf) {
    // As the app does: the player's language right after start-up selects English.
    struct AppHook {
        AppHook() {
            Loading::onSavesLoaded = [] { G_Settings::Instance()->Apply(); };
        }
        ~AppHook() {
            Loading::onSavesLoaded = nullptr;
            G_Settings::ResetInstanceForTests();
        }
    } hook;
    Data()->nCoin = 5000;
    Tap("brew");
    Tap("settings");
    Tap("settings_language");
    Frames(2);
    EXPECT_EQ(Data()->eLanguage, G_Defines::LANGUAGE::KOREAN);
    EXPECT_EQ(Find("GameRoot/Workshop/BrewButton/Caption")->getComponent<eng::TextLabel>()->text(), "제조");
    EXPECT_EQ(engine_->ads().texts().banner, "광고");
    EXPECT_EQ(engine_->ads().texts().close, "닫기");
    EXPECT_EQ(Slot(0)->nState, 1);
    EXPECT_TRUE(Find("GameRoot/Settings/Popup_Settings")->activeInHierarchy()) << "still open, in Korean";

    // At once back: the button has stayed where it was and takes the next tap.
    Tap("settings_language");
    EXPECT_EQ(engine_->ads().texts().banner, "Advertisement");
    EXPECT_EQ(Find("GameRoot/Workshop/BrewButton/Caption")->getComponent<eng::TextLabel>()->text(), "BREW");
}

// New game and each of its answers show under the finger that asked: a double tap answers nothing
// the player has not read; a later tap answers.
TEST_F(SettingsInScene, ADoubleTapAnswersNoQuestionItHasNotShown) {
    auto step = [&] { return Find("GameRoot/Settings")->getComponent<Popup_Settings>()->nConfirmStep; };
    Data()->nCoin = 5000;
    Tap("brew");
    Tap("settings");
    Tap("settings_new_game");
    Tap("settings_confirm");  // the second tap of a double tap on New game
    EXPECT_EQ(step(), 1);
    WaitMs(300);
    Tap("settings_confirm");
    Tap("settings_confirm");  // the second tap of a double tap on the first answer
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(Slot(0)->nState, 1) << "no new game yet";
    WaitMs(300);
    Tap("settings_confirm");
    Frames(2);
    EXPECT_EQ(Slot(0)->nState, 0) << "the new game";
    EXPECT_EQ(Data()->nCoin, 2000);
}

// Switching the language changes the texts and nothing else: whatever is under way goes on.
class LanguageInScene : public SceneFixture {
  protected:
    // As the app does: the player's language right after start-up selects English.
    LanguageInScene() {
        Loading::onSavesLoaded = [] { G_Settings::Instance()->Apply(); };
    }
    ~LanguageInScene() override {
        Loading::onSavesLoaded = nullptr;
        G_Settings::ResetInstanceForTests();
    }
    QuestMgr* Quest() const { return Find("GameRoot/Quest")->getComponent<QuestMgr>(); }
    template <class T>
    T* Part() const {
        return Find(GameScene::kRootName)->getComponentInChildren<T>(true);
    }
    // The gear, the language button, the popup's close: six frames, about 100 ms.
    void SwitchLanguage() {
        Tap("settings");
        Tap("settings_language");
        Tap("settings_close");
    }
    // A new process on an empty save folder.
    void FreshStart() {
        Stop();
        std::filesystem::remove_all(saveDir_);
        std::filesystem::create_directories(saveDir_);
        Start();
    }
    void FramesUntil(const std::function<bool()>& done, int guard = 2000) {
        for (int i = 0; i < guard && !done(); ++i) Frames(1);
        ASSERT_TRUE(done());
    }
};

TEST_F(LanguageInScene, AWaitingLetterKeepsItsCustomerAndItsTimeForEverySeed) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        G_Settings::ResetInstanceForTests();
        FreshStart();
        engine_->random().setSeed(seed);
        Data()->nQuestProgress[0] = 2;  // the story is done: normal quests of random customers
        FramesUntil([&] { return Quest()->eState == QuestMgr::SEND_MAIL; });
        Frames(10);
        const int32_t customer = Quest()->nEnableQuest;
        const auto target = Quest()->cNowTargetPotion;
        const int64_t waited = Quest()->nTimeCtr;
        SwitchLanguage();
        ASSERT_EQ(Data()->eLanguage, G_Defines::LANGUAGE::KOREAN);
        EXPECT_EQ(Quest()->eState, QuestMgr::SEND_MAIL);
        EXPECT_EQ(Quest()->nEnableQuest, customer);
        EXPECT_EQ(Quest()->cNowTargetPotion, target);
        EXPECT_GT(Quest()->nTimeCtr, waited) << "the letter's wait goes on";
        FramesUntil([&] { return targets_.find("letter")->activeInHierarchy(); });
        Tap("letter");
        WaitMs(QuestMgr::kMailOpenMs + 200);
        EXPECT_EQ(Quest()->ImgCharacter->sprite()->path,
                  "Images/book/customer_000" + std::to_string(customer + 1));
        const std::string& line = G_Text::Instance()->strQuestMsg_Normal[0][static_cast<size_t>(customer)];
        EXPECT_EQ(line.rfind(Quest()->ShownLine(), 0), 0u) << Quest()->ShownLine();
    }
}

TEST_F(LanguageInScene, AnOpenLetterKeepsItsLineAndTypesOnInTheNewLanguage) {
    const auto& lines = *G_Text::Instance()->cQuestMsg[0][0].listMsg[0];  // Korean, customer 0's first
    Data()->nLastPotionLevel[2] = 1;
    FramesUntil([&] { return targets_.find("letter")->activeInHierarchy(); });
    Tap("letter");
    WaitMs(QuestMgr::kMailOpenMs + 100);
    Tap("letter_text");  // the first line whole
    Tap("letter_text");  // on to the second
    WaitMs(300);
    ASSERT_EQ(Quest()->nMsgIndex, 1);
    ASSERT_EQ(Quest()->nStep, 2);
    const size_t typed = Quest()->ShownLine().size();
    ASSERT_GT(typed, 0u);
    SwitchLanguage();
    EXPECT_EQ(Quest()->eState, QuestMgr::MAIL_OPEN);
    EXPECT_EQ(Quest()->nMsgIndex, 1) << "the same line";
    EXPECT_EQ(Quest()->nStep, 2) << "still typing";
    EXPECT_TRUE(Find("GameRoot/Quest/LetterBackdrop")->activeInHierarchy()) << "the letter stays open";
    const std::string shown = Quest()->ShownLine();
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(lines[1].rfind(shown, 0), 0u) << shown;
    Tap("letter_text");
    EXPECT_EQ(Quest()->ShownLine(), lines[1]);
    Tap("letter_text");
    WaitMs(200);
    EXPECT_EQ(Quest()->nMsgIndex, 2);
    EXPECT_EQ(lines[2].rfind(Quest()->ShownLine(), 0), 0u) << Quest()->ShownLine();
}

TEST_F(LanguageInScene, AMergeInFlightCompletes) {
    Put(0, 1, 2);
    Put(1, 1, 2);
    Drag("slot0", "slot1");
    ASSERT_EQ(Slot(1)->nLevel, 2) << "the merge is in flight";
    SwitchLanguage();
    WaitMs(500);
    EXPECT_EQ(Slot(0)->nState, 0);
    EXPECT_EQ(Slot(1)->nState, 1);
    EXPECT_EQ(Slot(1)->nType, 1);
    EXPECT_EQ(Slot(1)->nLevel, 3);
    EXPECT_EQ(Data()->nLastPotionLevel[1], 3);
}

TEST_F(LanguageInScene, TheFlyInsAndThePaymentGoOn) {
    Data()->nLastPotionLevel[2] = 1;
    FramesUntil([&] { return targets_.find("letter")->activeInHierarchy(); });
    Tap("letter");
    WaitMs(QuestMgr::kMailOpenMs + 100);
    for (int i = 0; i < 20 && Quest()->eState != QuestMgr::WORK; ++i) Tap("letter_text");
    FramesUntil([&] { return Quest()->eState == QuestMgr::WORK && Quest()->nStep == 1; });
    Put(5, 2, 3);
    Drag("slot5", "customer");
    FramesUntil([&] { return Quest()->eState == QuestMgr::END && Quest()->nStep == 4; });
    Frames(10);
    eng::Object* coins = Quest()->goInputCoin.get();
    ASSERT_NE(coins, nullptr);
    const int64_t before = Data()->nCoin;
    SwitchLanguage();
    EXPECT_EQ(Quest()->eState, QuestMgr::END);
    EXPECT_EQ(Quest()->nStep, 4);
    EXPECT_EQ(Quest()->goInputCoin.get(), coins) << "the same fly-in, still flying";
    EXPECT_GT(coins->childCount(), 0u);
    FramesUntil([&] { return Quest()->eState == QuestMgr::EMPTY; });
    EXPECT_EQ(Data()->nCoin, before + 2700);
    EXPECT_EQ(Data()->nQuestProgress[0], 1);
}

// Every label filled from the text tables follows, shown or hidden, with the places and sizes that
// go with its language; the open shop keeps its cauldron.
TEST_F(LanguageInScene, EveryTextOfTheTablesFollowsInPlace) {
    // A gold advert watched and its popup closed: the popup has been set up and is hidden now.
    WaitMs(1500);
    Tap("menu_ad");
    Tap("ad_gold");
    WaitMs(5000);
    Tap("ad_close");
    Tap("reward_close");
    auto* reward = Part<Popup_AD_Reward>();
    ASSERT_FALSE(reward->gameObject().activeInHierarchy());
    Tap("menu_shop");
    Tap("shop_right");
    ASSERT_EQ(Pages()->nNowPage, 1);
    auto* shop = Part<Page_Shop>();
    ASSERT_EQ(shop->nPotType, 1);
    ASSERT_EQ(shop->txPotName->text(), "Blue Pot");
    auto* ad = Part<Page_Ad>();
    for (const bool korean : {true, false}) {
        SCOPED_TRACE(korean ? "Korean" : "English");
        SwitchLanguage();
        ASSERT_EQ(Data()->eLanguage, korean ? G_Defines::LANGUAGE::KOREAN : G_Defines::LANGUAGE::ENGLISH);
        const size_t l = korean ? 0 : 1;
        const G_Text* text = G_Text::Instance();
        EXPECT_EQ(Pages()->nNowPage, 1) << "the shop stays open";
        EXPECT_EQ(shop->nPotType, 1);
        EXPECT_EQ(shop->txPotName->text(), text->strPotName[l][1]);
        EXPECT_EQ(shop->txContent->text(), text->strPotByContent[l][1]);
        EXPECT_EQ(shop->txPotName->gameObject().localPosition().x, Page_Shop::kNameX[l][1]);
        EXPECT_EQ(shop->goEnableMark2->getComponent<eng::Image>()->sprite()->path,
                  korean ? Page_Shop::kEquipKorean : Page_Shop::kEquipEnglish);
        EXPECT_EQ(ad->txBufMsg->text(), text->strPopupADReward_BufMsg[l]);
        EXPECT_EQ(ad->txBufMsg->gameObject().localPosition().x,
                  korean ? Page_Ad::kKoreanX : Page_Ad::kEnglishX);
        EXPECT_EQ(reward->txTitle->text(), text->strPopupADReward_TItle[l]);
        EXPECT_EQ(Quest()->txCancelTitle->text(), text->strQuestCancel_Title[l]);
        EXPECT_EQ(Quest()->txCancelTitle->fontSize(),
                  korean ? QuestMgr::kCancelTitleSizeKorean : QuestMgr::kCancelTitleSizeEnglish);
        EXPECT_EQ(Quest()->goCancelPriceGroup->localPosition(),
                  korean ? QuestMgr::kCancelPriceKorean : QuestMgr::kCancelPriceEnglish);
        EXPECT_EQ(Find("GameRoot/Workshop/BrewButton/Caption")->getComponent<eng::TextLabel>()->text(),
                  korean ? "제조" : "BREW");
    }
}

}  // namespace
