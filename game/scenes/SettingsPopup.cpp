/*
 * Builds a settings button and the popup it opens, all in one call that leaves the popup hidden.
 * The objects are made first, with empty texts, and their pointers are then handed to one
 * Popup_Settings, whose methods the buttons call and which fills in the captions. That component
 * and the automation targets sit on an outer node that stays active, while the visible part is a
 * child that is switched on and off. Inside the panel, the settings rows and the new-game question
 * are two separate groups over the same area.
 */
#include "game/scenes/SettingsPopup.h"

#include <string>

#include "engine/Button.h"
#include "engine/Object.h"
#include "game/automation/SettingsTargets.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneMotion.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/SortingLayers.h"
#include "game/settings/Popup_Settings.h"

using eng::Object;
using eng::Vec2;
using SK = SceneKit;
namespace P = ScenePalette;
namespace L = ScreenLayout;

namespace {

// In the panel's space.
constexpr Vec2 kTitle{0.0f, 460.0f};
// Near the panel's top right corner: the 96-unit picture reaches x 418 and y 543, inside the
// panel's half size of 430 by 565.
constexpr Vec2 kClose{370.0f, 495.0f};
// Row centres. At 130 high, the sound button covers y 225 to 355 and the language button 65 to
// 195, which leaves 30 between them.
constexpr float kRowSound = 290.0f;
constexpr float kRowLanguage = 130.0f;
constexpr float kRowNewGame = -70.0f;
constexpr float kRowNameX = -200.0f;
constexpr float kRowButtonX = 190.0f;
constexpr Vec2 kRowButtonSize{340.0f, 130.0f};
constexpr Vec2 kNewGameSize{480.0f, 130.0f};
constexpr Vec2 kAsk{0.0f, 235.0f};
constexpr Vec2 kAskSize{760.0f, 260.0f};
// Nearly on top of New game, which stands at y -70 with the same size: the two share y -125 to -5,
// so a finger that pressed New game usually rests on Confirm. The arming set up in Build depends
// on this being handled.
constexpr Vec2 kConfirm{0.0f, -60.0f};
constexpr float kCaptionSize = 56.0f;
// Below the new game: saving the session as a recording, quieter than the settings above it, and
// under it a line on what a recording holds, then the answer (where the files went), which can be a
// long path and two names: it wraps over five lines.
constexpr Vec2 kRecording{0.0f, -240.0f};
constexpr Vec2 kRecordingSize{600.0f, 120.0f};
constexpr float kRecordingCaptionSize = 46.0f;
// The recording parts are stacked tightly: the button ends at y -300, this line covers -306 to
// -350, and the notice covers -360 to -530, 35 above the panel's lower edge at -565. Making one
// taller means moving those below it.
constexpr Vec2 kRecordingContents{0.0f, -328.0f};
constexpr Vec2 kRecordingContentsSize{780.0f, 44.0f};
constexpr float kRecordingContentsFont = 26.0f;
constexpr Vec2 kRecordingNotice{0.0f, -445.0f};
constexpr Vec2 kRecordingNoticeSize{780.0f, 170.0f};
constexpr float kRecordingNoticeFont = 30.0f;

// What Build needs back from a button: the image that takes presses, the picture the player sees,
// and the caption.
struct Row {
    eng::Image* button = nullptr;
    eng::Image* face = nullptr;
    eng::TextLabel* caption = nullptr;
};

// A candy button with a caption that a Popup_Settings fills; it calls `method` on the popup.
Row Button(Object* parent, const std::string& name, Vec2 pos, Vec2 size, const char* sprite,
           eng::Color fallback, eng::Color shadow, Popup_Settings* popup, void (Popup_Settings::*method)(),
           float captionSize = kCaptionSize) {
    Row r;
    r.button = SK::Picture(parent, name, pos, sprite, size, fallback);
    SK::Clickable(r.button, popup, method);
    // Called once the sprite and size are set, because it copies the picture. From here on the
    // button's own image is only the press area, and a new sprite has to go to the face.
    r.face = SceneMotion::PressableFace(r.button);
    r.caption = SK::ShadowLabel(&r.button->gameObject(), "Caption", {0.0f, 6.0f},
                                {size.x - 40.0f, size.y - 30.0f}, "", captionSize, P::kCream, shadow);
    return r;
}

// Both rows' labels are named "Name", so they are told apart by the returned pointer, not by a
// search for the name.
eng::TextLabel* RowName(Object* parent, float y) {
    return SK::Label(parent, "Name", {kRowNameX, y}, {320.0f, 110.0f}, "", SK::kFontText, 62.0f, P::kInk);
}

}  // namespace

Popup_Settings* SettingsPopup::Build(Object* buttonParent, Vec2 buttonPos, Object* popupParent,
                                     int gameScene) {
    Object* node = SK::Node(popupParent, "Settings", {0.0f, 0.0f});
    auto* popup = node->addComponent<Popup_Settings>();
    popup->nGameScene = gameScene;

    eng::Image* open = SK::Picture(buttonParent, "BT_Settings", buttonPos, "Images/ui/button_settings",
                                   kButtonSize, SK::Rgb(0x7a4fbf));
    SK::Clickable(open, popup, &Popup_Settings::OnClick_Open);
    SceneMotion::PressableFace(open);

    Object* shown = SK::Node(node, "Popup_Settings", {0.0f, 0.0f});
    // The Popup layer draws over the pages and the carried potion, while the Message layer still
    // draws over this popup.
    SK::CanvasOn(shown, SortingLayers::kPopup, 5);
    // While open it takes every press: the scene under it waits until it is closed.
    eng::Image* dim = SK::Picture(shown, "Dim", {0.0f, 0.0f}, "", {L::kWidth, L::kHeight}, P::kDim);
    dim->setColor(P::kDim);
    dim->setRaycastTarget(true);
    eng::Image* panelImg =
        SK::Picture(shown, "Panel", kPanel, "Images/ui/panel_popup", kPanelSize, P::kParchment);
    panelImg->setRaycastTarget(true);
    Object* panel = &panelImg->gameObject();
    // The bounce is on the panel and not on the parent it shares with the dim, so the title,
    // buttons and texts scale with it while the dim keeps covering the whole canvas.
    SceneMotion::OpenBounce(panel);

    eng::TextLabel* title =
        SK::Label(panel, "Title", kTitle, {700.0f, 120.0f}, "", SK::kFontText, 76.0f, P::kCream);
    SK::Outlined(title, P::kViolet, {4.0f, -4.0f});
    eng::Image* close =
        SK::Picture(panel, "Close", kClose, "Images/ui/button_close", {96.0f, 96.0f}, P::kRed);
    SK::Clickable(close, popup, &Popup_Settings::OnClick_Close);
    SceneMotion::PressableFace(close);

    // The title and the close button hang on the panel itself, so hiding this group leaves them in
    // view. Both groups stand at the panel's centre, which lets the constants above serve as panel
    // positions.
    Object* choices = SK::Node(panel, "Choices", {0.0f, 0.0f});
    eng::TextLabel* soundName = RowName(choices, kRowSound);
    const Row sound =
        Button(choices, "Sound", {kRowButtonX, kRowSound}, kRowButtonSize, Popup_Settings::kSoundOnSprite,
               P::kGreen, P::kGreenEdge, popup, &Popup_Settings::OnClick_Sound);
    eng::TextLabel* languageName = RowName(choices, kRowLanguage);
    const Row language =
        Button(choices, "Language", {kRowButtonX, kRowLanguage}, kRowButtonSize, "Images/ui/button_blue",
               SK::Rgb(0x3b7dd8), SK::Rgb(0x173a6e), popup, &Popup_Settings::OnClick_Language);
    const Row newGame = Button(choices, "NewGame", {0.0f, kRowNewGame}, kNewGameSize, "Images/ui/button_red",
                               P::kRed, P::kRedEdge, popup, &Popup_Settings::OnClick_NewGame);
    const Row recording =
        Button(choices, "Recording", kRecording, kRecordingSize, "Images/ui/button_purple", SK::Rgb(0x7a4fbf),
               P::kViolet, popup, &Popup_Settings::OnClick_Recording, kRecordingCaptionSize);
    eng::TextLabel* recordingNotice =
        SK::Label(choices, "RecordingNotice", kRecordingNotice, kRecordingNoticeSize, "", SK::kFontText,
                  kRecordingNoticeFont, P::kInk);
    recordingNotice->setOverflow(false, true);  // a long path wraps at the panel's width
    eng::TextLabel* recordingContents =
        SK::Label(choices, "RecordingContents", kRecordingContents, kRecordingContentsSize, "", SK::kFontText,
                  kRecordingContentsFont, P::kInk);

    // The question's box covers y 105 to 365, across the sound and language rows, so this group
    // and the choices are not meant to show together.
    Object* ask = SK::Node(panel, "Ask", {0.0f, 0.0f});
    eng::TextLabel* question = SK::Label(ask, "Question", kAsk, kAskSize, "", SK::kFontText, 58.0f, P::kInk);
    const Row confirm = Button(ask, "Confirm", kConfirm, kNewGameSize, "Images/ui/button_red", P::kRed,
                               P::kRedEdge, popup, &Popup_Settings::OnClick_Confirm);
    // Each answer shows under the finger that asked (New game, then the first answer): a double tap
    // never answers a question the player has not read.
    auto* confirmButton = confirm.button->gameObject().getComponent<eng::Button>();
    confirmButton->setArmsUnderPointer(true);
    // Showing the button covers only the first question. When the first answer brings up the
    // second one, Confirm is already in view under the finger, so each press arms it again.
    confirmButton->addListener([](Object& self) {
        if (auto* b = self.getComponent<eng::Button>()) b->armIfUnderPointer();
    });
    // Hidden separately from the popup, so that the first opening shows the choices and not the
    // question.
    ask->setActive(false);
    shown->setActive(false);

    popup->goPopup = shown;
    popup->goChoices = choices;
    popup->goAsk = ask;
    popup->txTitle = title;
    popup->txSoundName = soundName;
    popup->txSound = sound.caption;
    // The face, not the button's image: the button's image is invisible, so a sprite set there
    // would not be seen.
    popup->ImgSound = sound.face;
    popup->txLanguageName = languageName;
    popup->txLanguage = language.caption;
    popup->txNewGame = newGame.caption;
    popup->txAsk = question;
    popup->txConfirm = confirm.caption;
    popup->txRecording = recording.caption;
    popup->txRecordingNotice = recordingNotice;
    popup->txRecordHolds = recordingContents;

    // On the outer node, which stays active while the popup is closed, so the target for the
    // opening button is there before the popup has been shown.
    auto* targets = node->addComponent<SettingsTargets>();
    targets->scPopup = popup;
    targets->goButton = &open->gameObject();
    // The targets take the objects that receive presses, not the faces drawn inside them.
    targets->goSound = &sound.button->gameObject();
    targets->goLanguage = &language.button->gameObject();
    targets->goNewGame = &newGame.button->gameObject();
    targets->goConfirm = &confirm.button->gameObject();
    targets->goClose = &close->gameObject();
    targets->goRecording = &recording.button->gameObject();
    return popup;
}
