#include "game/core/G_CommonData.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "engine/Engine.h"

G_CommonData* G_CommonData::me = nullptr;

G_CommonData* G_CommonData::Instance() {
    if (!me) me = new G_CommonData();
    return me;
}

void G_CommonData::ResetInstanceForTests() {
    delete me;
    me = nullptr;
}

G_CommonData::G_CommonData()
    : nLastPotionLevel(G_Defines::MAX::POTION_TYPE, kFirstLastPotionLevel),
      nPotLevel(G_Defines::MAX::POT_TYPE, 0),
      nPotLevelByPrice(G_Defines::MAX::POT_LEVEL),
      nPotLevelByRate(G_Defines::MAX::POT_LEVEL + 1),
      nQuestProgress(G_Defines::MAX::QUEST_TYPE, 0),
      nHartPoint(G_Defines::MAX::QUEST_TYPE, kFirstHartPoint),
      cPotionData(G_Defines::MAX::MAX_INVEN),
      nCoinUpDelayTime(G_Defines::MAX::MAX_INVEN, 0) {
    // The cauldron tables are not saved: rebuilt here at every start.
    for (size_t i = 0; i < nPotLevelByPrice.size(); ++i)
        nPotLevelByPrice[i] = (int32_t{2} << i) * 1000;  // 2^(i+1) x 1000
    for (size_t i = 0; i < nPotLevelByRate.size(); ++i) nPotLevelByRate[i] = static_cast<int32_t>(100 * i);
}

void G_CommonData::StartOver() {
    const G_CommonData fresh;
    nCoin = fresh.nCoin;
    nMakePrice = fresh.nMakePrice;
    nLastPotionLevel = fresh.nLastPotionLevel;
    nGarbageLevel = fresh.nGarbageLevel;
    nGarbageCount = fresh.nGarbageCount;
    nNowPotType = fresh.nNowPotType;
    nPotLevel = fresh.nPotLevel;
    nQuestProgress = fresh.nQuestProgress;
    nHartPoint = fresh.nHartPoint;
    nAutoPlayTime = fresh.nAutoPlayTime;
    bQuestGuideEnd = fresh.bQuestGuideEnd;
    bMakeGuideEnd = fresh.bMakeGuideEnd;
    bMergeGuideEnd = fresh.bMergeGuideEnd;
    bBinGuideEnd = fresh.bBinGuideEnd;
    cPotionData = fresh.cPotionData;
    nCoinUpDelayTime = fresh.nCoinUpDelayTime;
    nSaveData_QuestState = fresh.nSaveData_QuestState;
    nSaveData_EnableQuest = fresh.nSaveData_EnableQuest;
    nSaveData_NormalQuest = fresh.nSaveData_NormalQuest;
    bADReward = fresh.bADReward;
}

namespace {

// Longest path: the prefix, the longest colour part and an 11-character level ("-2147483648").
constexpr size_t kPotionPathMax = 64;

// Writes the potion's resource path into `buf` and returns it; built in place because every brew,
// merge and delivery looks one up, and a path of this length would otherwise go to the heap.
std::string_view WritePotionSpritePath(std::array<char, kPotionPathMax>& buf, int32_t _nType,
                                       int32_t _nLevel) {
    static constexpr std::string_view kColourPart[] = {"blue/blue_00", "green/green_00", "orange/orange_00",
                                                       "purple/purple_00"};
    char* at = buf.data();
    auto put = [&at](std::string_view part) { at = std::copy(part.begin(), part.end(), at); };
    put("Images/potion/");
    if (_nType >= 0 && _nType <= 3) put(kColourPart[_nType]);
    if (_nLevel <= 9) *at++ = '0';  // 0 and negative levels too, as the rule says
    at = std::to_chars(at, buf.data() + buf.size(), _nLevel).ptr;
    return {buf.data(), static_cast<size_t>(at - buf.data())};
}

}  // namespace

std::string G_CommonData::GetPotionSpritePath(int32_t _nType, int32_t _nLevel) {
    std::array<char, kPotionPathMax> buf;
    return std::string(WritePotionSpritePath(buf, _nType, _nLevel));
}

const eng::Sprite* G_CommonData::GetPotionSprite(int32_t _nType, int32_t _nLevel) const {
    if (!eng::Engine::hasCurrent()) return nullptr;
    std::array<char, kPotionPathMax> buf;
    return eng::Engine::current().resources().sprite(WritePotionSpritePath(buf, _nType, _nLevel));
}
