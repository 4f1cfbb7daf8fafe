// The scene's advert half: the advert page's offers (on the page frame the game scene makes), the
// reward popup over everything in play (modal: its backdrop takes every press), the rewarded and
// banner advert drivers, and their automation targets and state section.
#pragma once

namespace eng {
class Object;
}  // namespace eng
class PageCtr;
class Popup_Msg;

struct AdPages {
    static constexpr const char* kRewardName = "Popup_AD_Reward";
    static constexpr const char* kDriversName = "Admob";
    // The dark plate under the reward's value, where its light inks read.
    static constexpr const char* kValuePlateSprite = "Images/ui/hud_pill";

    // Fills `page` (the advert page's frame) and builds the popup and the drivers under `root`.
    // Returns `page`.
    static eng::Object* Build(eng::Object* page, eng::Object* root, PageCtr* pages, Popup_Msg* msg);
};
