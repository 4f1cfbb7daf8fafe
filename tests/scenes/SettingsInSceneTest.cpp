// The settings in the game scene: the button's place in the top bar, and the open popup taking
// every press until it is closed.
#include <gtest/gtest.h>

#include "engine/SessionSaveHook.h"
#include "engine/TargetRegistry.h"
#include "engine/TextLabel.h"
#include "game/core/Loading.h"
#include "game/settings/G_Settings.h"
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
        {true, {Outcome::Written, "~/x/SaveData.recordings/a.rec"}, G_Defines::LANGUAGE::ENGLISH,
         "Recording saved to\r\n~/x/SaveData.recordings/a.rec"},
        {true, {Outcome::Written, "/r/a.rec"}, G_Defines::LANGUAGE::KOREAN, "기록을 저장했습니다:\r\n/r/a.rec"},
        {true, {Outcome::Downloaded, "a.rec"}, G_Defines::LANGUAGE::ENGLISH, "Recording downloaded as\r\na.rec"},
        {true, {Outcome::Failed, "/ro/a.rec"}, G_Defines::LANGUAGE::ENGLISH,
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

// The language switch builds the scene again: the scene's captions and the stand-in advert's card
// and banner follow, the shelf stays.
TEST_F(SettingsInScene, KoreanReachesTheCaptionsAndTheAdvertsTextsKeepingTheShelf) {
    // As the app does: the player's language right after start-up selects English.
    struct AppHook {
        AppHook() { Loading::onSavesLoaded = [] { G_Settings::Instance()->Apply(); }; }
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
    EXPECT_TRUE(Find("GameRoot/Settings/Popup_Settings")->activeInHierarchy()) << "open again, in Korean";

    // The rebuilt popup's button appeared under the finger: it takes a press 300 ms after it showed.
    Frames(20);
    Tap("settings_language");
    Frames(2);
    EXPECT_EQ(engine_->ads().texts().banner, "Advertisement");
}

}  // namespace
