// The rules that hold in every frame of the game, whatever the player does; the random player of
// `--monkey` checks them while it plays. Each check returns what broke, or nothing.
//
//  - coins never below 0, the brewing price positive;
//  - every shelf record (G_CommonData.cPotionData) matches its slot on the board: an empty slot's
//    record is disabled, a filled or held slot's record holds the slot's colour and level;
//  - filled slots hold colour 0..3 and level 1..9;
//  - customers' hearts at most 100 (cancels lower them without a floor);
//  - the saved quest state within 0..4 and its customers within -1..5 (none, or one of six); the
//    quest manager's quest (when that part is there) in range, naming a customer and the potion
//    asked for while it is under way;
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
