/*
 * Clamps cauldron types and levels before they index the tables, and checks the arrays' real
 * lengths as well, because a saved array may be shorter than its type range. Readers leave the
 * shared state untouched; only SetLevel changes it.
 */
#include "game/core/PotValues.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr const char* kSkins[] = {"pot_bubble_basic", "pot_bubble_blue", "pot_bubble_green",
                                  "pot_bubble_orange", "pot_bubble_purple"};
// Ties the list to the clamp range, so a clamped type always has a skin.
static_assert(std::size(kSkins) == PotValues::kTypeCount);
}  // namespace

const char* PotValues::SkinName(int32_t _nType) {
    return kSkins[ClampType(_nType)];
}

int32_t PotValues::ClampType(int32_t _nType) {
    // With five types, -3 becomes 0 and 7 becomes 4.
    return std::clamp(_nType, 0, kTypeCount - 1);
}

int32_t PotValues::NowType(const G_CommonData& _cd) {
    return ClampType(_cd.nNowPotType);
}

int32_t PotValues::Level(const G_CommonData& _cd, int32_t _nType) {
    const auto type = static_cast<size_t>(ClampType(_nType));
    if (type >= _cd.nPotLevel.size()) return 0;
    return std::clamp(_cd.nPotLevel[type], 0, kMaxLevel);
}

std::optional<int64_t> PotValues::NextPrice(const G_CommonData& _cd, int32_t _nLevel) {
    // Level 9 is the last with a next step; level 10 has no price.
    if (_nLevel < 0 || _nLevel >= kMaxLevel) return std::nullopt;
    const auto level = static_cast<size_t>(_nLevel);
    if (level >= _cd.nPotLevelByPrice.size()) return std::nullopt;
    return _cd.nPotLevelByPrice[level];
}

int32_t PotValues::Rate(const G_CommonData& _cd, int32_t _nLevel) {
    if (_nLevel < 0 || static_cast<size_t>(_nLevel) >= _cd.nPotLevelByRate.size()) return 0;
    return _cd.nPotLevelByRate[static_cast<size_t>(_nLevel)];
}

void PotValues::SetLevel(G_CommonData& _cd, int32_t _nType, int32_t _nLevel) {
    const auto type = static_cast<size_t>(ClampType(_nType));
    // Two saved entries grow to five, the first two keeping their values.
    if (_cd.nPotLevel.size() <= type) _cd.nPotLevel.resize(static_cast<size_t>(kTypeCount), 0);
    _cd.nPotLevel[type] = _nLevel;
}
