// The new-potion announcement panel, built into the game scene. Under its own node "Announce"
// (active, carrying the automation hooks) lies the panel "GetItem" with GetItemMgr, inactive until
// the board shows it:
//   GetItem       GetItemMgr, sound, the card's open bounce; canvas over the interface and pages,
//                 under popups and the carried potion
//     Back        ImgBack: the card, centred over the shelf
//     Effect      goBackEffect: rays behind the potion, shown once the pop is over
//     Ribbon      "NEW!" across the card's top
//     Item        ImgItem: the potion at twice its picture's size
//       Level     txItem: its level number, bottom right of the bottle
//     Hint        "TAP TO CLOSE"
//     Skip        the skip control: a touch area over the card, calling OnClick_Skip
// Only the skip control takes presses; a press beside the card reaches the shelf.
#pragma once
#include "engine/Object.h"
#include "game/quests/GetItemMgr.h"

struct AnnouncePanel {
    static constexpr const char* kPanelName = "GetItem";
    static constexpr const char* kSound = "Sound/new_potion";

    // Builds the panel under `root`; the board's scGetItem takes the result.
    static GetItemMgr* Build(eng::Object* root);
};
