// The game's fixed limits and the language enumeration. The behaviours use these numbers as array
// lengths, loop bounds and caps; this is where they are named.
#pragma once
#include <cstdint>

class G_Defines {
  public:
    // Plain enums so the limits read as numbers (G_Defines::MAX::MAX_INVEN is an int).
    enum MAX : int32_t {
        POT_TYPE = 5,      // cauldron types (length of nPotLevel)
        POT_LEVEL = 10,    // highest cauldron level
        QUEST_TYPE = 6,    // customers (lengths of nQuestProgress, nHartPoint)
        HART_POINT = 100,  // highest heart points of a customer
        POTION_TYPE = 4,   // potion colours (length of nLastPotionLevel)
        POTION_LEVEL = 9,  // highest potion level: two of level 9 do not merge
        MAX_INVEN = 16,    // shelf slots (lengths of cPotionData, nCoinUpDelayTime)
    };

    // Story quests per customer: the length of that customer's dialogue list in G_Text.
    enum QUEST_MAX : int32_t {
        CHARACTER_00 = 2,
        CHARACTER_01 = 5,
        CHARACTER_02 = 2,
        CHARACTER_03 = 3,
        CHARACTER_04 = 4,
        CHARACTER_05 = 5,
    };

    // Scoped: its MAX would otherwise collide with the enumeration MAX above. The value indexes the
    // language dimension of every text table.
    enum class LANGUAGE : int32_t {
        KOREAN = 0,
        ENGLISH = 1,
        MAX = 2,
    };

    static G_Defines* Instance();

    G_Defines(const G_Defines&) = delete;
    G_Defines& operator=(const G_Defines&) = delete;

  private:
    G_Defines() = default;
    static G_Defines* me;
};
