// The cauldron values of the shared state, read safely: the equipped type, each cauldron's level and
// the price and ability tables. Values come from save files, so a damaged one may lie outside its
// table (a type beyond 0..4, a level beyond 0..10, a level array cut short). Readers get the value
// clamped into its table, the way the shop shows it and the board brews with it; the shared state
// itself keeps what was saved until the player changes it.
#pragma once
#include <cstdint>
#include <optional>

#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"

class PotValues {
  public:
    static constexpr int32_t kTypeCount = G_Defines::MAX::POT_TYPE;  // 0 basic, 1..4 the coloured ones
    static constexpr int32_t kMaxLevel = G_Defines::MAX::POT_LEVEL;

    // The skin of the cauldron skeleton for cauldron _nType (clamped): "pot_bubble_basic" for 0,
    // then blue, green, orange, purple.
    static const char* SkinName(int32_t _nType);
    // _nType clamped to 0..4.
    static int32_t ClampType(int32_t _nType);
    // The equipped cauldron, clamped.
    static int32_t NowType(const G_CommonData& _cd);
    // The level of cauldron _nType (clamped) in 0..10; an entry the array lacks reads as 0 (not owned).
    static int32_t Level(const G_CommonData& _cd, int32_t _nType);
    // The price of the step from level _nLevel to the next; none at the top level or beyond the table.
    static std::optional<int64_t> NextPrice(const G_CommonData& _cd, int32_t _nLevel);
    // The ability number shown at level _nLevel; 0 beyond the table.
    static int32_t Rate(const G_CommonData& _cd, int32_t _nLevel);
    // Writes a level, padding a short level array to its five entries with "not owned" ones first.
    static void SetLevel(G_CommonData& _cd, int32_t _nType, int32_t _nLevel);
};
