// The coin counter counts instead of jumping where the player has just been handed or charged a
// sum: on CLAIM of the gold reward it counts up to the new sum, and on a confirmed cancel it counts
// down by the fee, over about 0.8 s, while (for the reward) a few coins fly from the popup to it.
// Display only: the coins themselves change when the rules change them, and any change during a
// count (earnings, a brew) joins it, since the count runs towards the coins as they stand. Outside a
// count the board's own label writing stands. It sits on the board's object after the board, so
// in every frame it writes after the board has.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

class CoinFlight;
class Popup_AD_Reward;
class Potion_Merge;
class QuestMgr;

class CoinCounter : public eng::ComponentOf<CoinCounter> {
  public:
    eng::Ref<Potion_Merge> scBoard;  // its coin label is the counter
    eng::Ref<Popup_AD_Reward> scReward;
    eng::Ref<QuestMgr> scQuest;     // its cancel popup
    eng::Ref<CoinFlight> scFlight;  // the coins from the reward popup, if any

    int64_t nCountTime = 800;  // ms

    void awake() override;
    void update() override;

    // What the counter shows: the coins, or the count under way.
    int64_t Shown() const { return nShown; }
    bool Counting() const { return bCounting; }

  private:
    void Begin();
    bool bSeen = false;
    bool bCounting = false;
    int64_t nTimeCtr = 0;
    int64_t nFrom = 0;
    int64_t nShown = 0;
    int64_t nLastCoin = 0;
    bool bRewardOpen = false;
    bool bCancelOpen = false;
};
