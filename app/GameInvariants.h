// The rules that hold in every frame of the game, whatever the player does; the random player of
// `--monkey` checks them while it plays. Each check returns what broke, or nothing.
//
//  - coins never below 0, the brewing price positive;
//  - every shelf record (G_CommonData.cPotionData) matches its slot on the board: an empty slot's
//    record is disabled, a filled or held slot's record holds the slot's colour and level;
//  - filled slots hold colour 0..3 and level 1..9;
//  - customers' hearts within 0..100;
//  - the saved quest state within 0..4, its customer and the quest shown (when the quest manager
//    is there) in range;
//  - a slot takes part in at most one merge at a time;
//  - a save pass followed by a load gives back the same state.
#pragma once
#include <optional>
#include <string>

namespace eng {
class Engine;
}

class GameInvariants {
public:
    // The rules of the running scene and the shared state.
    static std::optional<std::string> check(const eng::Engine& engine);
    // Saves a whole pass, loads it back and compares every saved field (the game goes on with the
    // loaded values, which must be the same).
    static std::optional<std::string> checkSaveRoundTrip();
};
