/*
 * Keeps the fixed list of names that a target in the game can go by and tells whether a given text
 * is one of them.
 */
#include "app/headless/GameTargets.h"

#include <algorithm>

namespace GameTargets {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {
        "brew",
        "slot0",
        "slot1",
        "slot2",
        "slot3",
        "slot4",
        "slot5",
        "slot6",
        "slot7",
        "slot8",
        "slot9",
        "slot10",
        "slot11",
        "slot12",
        "slot13",
        "slot14",
        "slot15",
        "bin",
        "customer",
        "letter",
        "letter_text",
        "quest_cancel",
        "cancel_ok",
        "cancel_close",
        "menu_book",
        "menu_shop",
        "menu_ad",
        "shop_left",
        "shop_right",
        "shop_buy",
        "shop_upgrade",
        "shop_equip",
        "ad_gold",
        "ad_magic",
        "reward_close",
        "announce_skip",
        "return",
        "ad_close",
        "settings",
        "settings_sound",
        "settings_language",
        "settings_new_game",
        "settings_confirm",
        "settings_close",
    };
    return names;
}

// The match is exact and case-sensitive: slot15 is found, slot16 and Brew are not.
bool IsGameName(std::string_view name) {
    const std::vector<std::string>& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace GameTargets
