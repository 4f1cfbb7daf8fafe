// The names the game's scenes register for automation: what a script, a recording's tap or the
// random player may name. The one list of them; a name on it that no scene registered belongs to a
// part of the game that is not there, any other unregistered name is a typo.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace GameTargets {

// Brew, the 16 slots, then the rest of the screen and the pages.
const std::vector<std::string>& Names();
bool IsGameName(std::string_view name);

}  // namespace GameTargets
