/*
 * Watches the reward and cancel popups for the frame in which they close, and animates the coin
 * label when the coins changed with it. Each frame compares the present state with the one kept
 * from the frame before, then stores it for the next. While a count runs, the eased value is
 * written over the board's label.
 */
#include "game/presentation/CoinCounter.h"

#include <cmath>
#include <string>

#include "engine/TextLabel.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/presentation/CoinFlight.h"
#include "game/quests/QuestMgr.h"
#include "game/workshop/Potion_Merge.h"

void CoinCounter::awake() {
    eng::Wiring::check(*this, "CoinCounter", {ENG_WIRE(scBoard), ENG_WIRE(scReward), ENG_WIRE(scQuest)});
}

void CoinCounter::Begin() {
    // Starts from the number on display, so a count begun during another goes on without a jump.
    nFrom = nShown;
    nTimeCtr = 0;
    bCounting = true;
}

void CoinCounter::update() {
    const G_CommonData& cd = *G_CommonData::Instance();
    const int64_t coin = cd.nCoin;
    const Popup_AD_Reward* reward = scReward.get();
    const eng::Object* cancel = scQuest.get() ? scQuest.get()->goCancelPopup.get() : nullptr;
    const bool rewardOpen = reward && reward->bRewardPending;
    const bool cancelOpen = cancel && cancel->activeInHierarchy();
    // The first frame only takes the coins over, so a loaded sum is not counted up from 0.
    if (!bSeen) {
        nShown = nLastCoin = coin;
        bSeen = true;
    } else if (bRewardOpen && !rewardOpen && coin > nLastCoin) {
        // The reward granted: it was held while the popup was open and is paid as it goes.
        Begin();
        if (CoinFlight* flight = scFlight.get()) flight->Start();
    } else if (bCancelOpen && !cancelOpen && coin < nLastCoin) {
        Begin();  // the fee taken as the popup closed
    }
    bRewardOpen = rewardOpen;
    bCancelOpen = cancelOpen;
    nLastCoin = coin;

    if (!bCounting) {
        nShown = coin;
        return;
    }
    nTimeCtr += cd.nElipsedTime;
    if (nTimeCtr >= nCountTime) {
        bCounting = false;
        nShown = coin;
    } else {
        // Quick at first, settling on the sum: sine ease-out.
        const double c = static_cast<double>(nTimeCtr) / static_cast<double>(nCountTime);
        const double eased = std::sin(c * 1.5707963267948966);
        // From 1000 to 51000 at 400 of 800 ms, eased is about 0.7071 and 36355 shows.
        nShown = nFrom + static_cast<int64_t>(static_cast<double>(coin - nFrom) * eased);
    }
    if (const Potion_Merge* board = scBoard.get())
        if (eng::TextLabel* label = board->txCoin.get()) label->setText(std::to_string(nShown));
}
