// The cauldron shop page's contents, built into the page frame the scene gives it: the cauldron on
// its pedestal between the browse arrows, its name, level and description, the ability number, the
// equip button under the equipped mark, and the buy and upgrade buttons with the price on them, the
// buy button where the tutorial's shop arrow points. The shop's automation hooks (ShopTargets) go
// on the frame's parent, which stays active while the page is closed.
#pragma once

namespace eng {
class Object;
}
class Page_Shop;
class Popup_Msg;

struct ShopPage {
    // Names of the page's parts, under the page object.
    static constexpr const char* kContent = "Content";
    static constexpr const char* kPot = "Content/Pot";

    static Page_Shop* Build(eng::Object* page, Popup_Msg* popup);
};
