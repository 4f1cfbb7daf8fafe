#include "game/core/G_CommonData.h"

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

std::string G_CommonData::GetPotionSpritePath(int32_t _nType, int32_t _nLevel) {
    static const char* const kColourPart[] = {"blue/blue_00", "green/green_00", "orange/orange_00",
                                              "purple/purple_00"};
    std::string path = "Images/potion/";
    if (_nType >= 0 && _nType <= 3) path += kColourPart[_nType];
    if (_nLevel <= 9) path += '0';  // 0 and negative levels too, as the rule says
    path += std::to_string(_nLevel);
    return path;
}

const eng::Sprite* G_CommonData::GetPotionSprite(int32_t _nType, int32_t _nLevel) const {
    if (!eng::Engine::hasCurrent()) return nullptr;
    return eng::Engine::current().resources().sprite(GetPotionSpritePath(_nType, _nLevel));
}
