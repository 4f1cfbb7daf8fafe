// The settings button and its popup, for any scene: the button where the scene wants it, the popup
// over everything in play (the "Popup" sorting layer), bouncing open like the game's other popups,
// its buttons pressing down. The targets settings, settings_sound, settings_language,
// settings_new_game, settings_confirm, settings_close and settings_recording and the state dump's
// "settings" section come with it.
#pragma once
#include "engine/Math.h"

namespace eng {
class Object;
}
class Popup_Settings;

struct SettingsPopup {
    // `buttonParent` holds the button (in its canvas), `popupParent` the popup; `gameScene` is the
    // build index a new game starts.
    static Popup_Settings* Build(eng::Object* buttonParent, eng::Vec2 buttonPos, eng::Object* popupParent,
                                 int gameScene);

    static constexpr eng::Vec2 kButtonSize{100.0f, 100.0f};
    // The workshop's top left corner, above the witch's hat: the far side of the screen from the
    // two red crosses on the right (the exit control at (475, 1020) and the quest's cancel control
    // on the door), so a finger meant for one never lands on the other.
    static constexpr eng::Vec2 kWorkshopButton{-475.0f, 1020.0f};
    // The title screen's top right corner.
    static constexpr eng::Vec2 kTitleButton{475.0f, 1020.0f};
    // Its top where it always was, grown downwards for the recording's button and notice.
    static constexpr eng::Vec2 kPanel{0.0f, 15.0f};
    static constexpr eng::Vec2 kPanelSize{860.0f, 1130.0f};
};
