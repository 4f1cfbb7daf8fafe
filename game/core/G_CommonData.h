// The one shared game state. Every behaviour reads and writes these public fields by name; nineteen
// of them are saved by G_SaveCtr. Arrays are std::vector so that loading can replace them whole.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "game/core/G_Defines.h"

class HelpMgr;

class G_CommonData {
  public:
    // One shelf slot's saved content. Stored in "PotionData.df" as G_CommonData+SavePotionData with
    // the members in this order.
    class SavePotionData {
      public:
        bool bEnable = false;
        int32_t nType = 0;
        int32_t nLevel = 0;
        friend bool operator==(const SavePotionData&, const SavePotionData&) = default;
    };

    static G_CommonData* Instance();

    // Test support only: drops the instance so the next Instance() builds a fresh first-start state,
    // as a new process would. The game itself never calls it.
    static void ResetInstanceForTests();

    G_CommonData(const G_CommonData&) = delete;
    G_CommonData& operator=(const G_CommonData&) = delete;

    // A new game: every saved field, and the advert reward not yet granted, back to its first-start
    // value. The language, the speed factor and the tutorial manager's reference stay.
    void StartOver();

    // The potion's picture (null when no sprite lies at its path).
    const eng::Sprite* GetPotionSprite(int32_t _nType, int32_t _nLevel) const;
    // The resource path GetPotionSprite loads: "Images/potion/" + colour part + level, the level
    // written with at least two digits.
    static std::string GetPotionSpritePath(int32_t _nType, int32_t _nLevel);

    eng::Ref<HelpMgr> scHelpMgr;
    G_Defines::LANGUAGE eLanguage = G_Defines::LANGUAGE::KOREAN;
    int64_t nCoin = 2000;
    int64_t nMakePrice = 100;
    int64_t nElipsedTime = 0;
    int64_t nTest_MultiSpeed = 1;
    std::vector<int32_t> nLastPotionLevel;
    int32_t nGarbageLevel = 0;
    int32_t nGarbageCount = 0;
    int32_t nNowPotType = 0;
    std::vector<int32_t> nPotLevel;
    std::vector<int32_t> nPotLevelByPrice;
    std::vector<int32_t> nPotLevelByRate;
    std::vector<int32_t> nQuestProgress;
    std::vector<int32_t> nHartPoint;
    int64_t nAutoPlayTime = 0;
    bool bQuestGuideEnd = false;
    bool bMakeGuideEnd = false;
    bool bMergeGuideEnd = false;
    bool bBinGuideEnd = false;
    std::vector<SavePotionData> cPotionData;
    std::vector<int64_t> nCoinUpDelayTime;
    int32_t nSaveData_QuestState = 0;
    int32_t nSaveData_EnableQuest = 0;
    int32_t nSaveData_NormalQuest = -1;
    bool bADReward = false;

    // First-start values of the saved arrays' entries, used to pad a shorter stored array.
    static constexpr int32_t kFirstLastPotionLevel = -1;
    static constexpr int32_t kFirstHartPoint = 30;

  private:
    G_CommonData();
    static G_CommonData* me;
};
