// The sorting layers of the game's scenes, back to front. Canvases name them; the engine draws a
// lower layer first. Between the named ones there is room for the layers later parts bring
// (insert them here, in their place, and every scene gets them).
#pragma once

namespace eng {
class Engine;
}

struct SortingLayers {
    static constexpr const char* kDefault = "Default";             // the room, the board and its shelf
    static constexpr const char* kUI = "UI";                       // coins, menu, quest canvas, pages
    static constexpr const char* kUITop = "UI_Top";                // the interface while a page is open
    static constexpr const char* kSelectPotion = "Select_Potion";  // the carried potion
    static constexpr const char* kPopup = "Popup";                 // popups over everything in play
    static constexpr const char* kMessage = "Message";             // the short notice, always on top

    static void Install(eng::Engine& engine);
};
