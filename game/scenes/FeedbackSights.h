// The game's answers to the player, built onto the scene's parts: prices the coins do not cover
// turn red with their buttons dimmed; CANCEL without the fee shakes the fee and says "Lack of
// coins"; a wrong delivery shakes the request; the gold reward's coins fly to the counter, which
// counts up to the new sum (and down by a cancel's fee); lost hearts show "-15" by the customer;
// one press of the back key shows "Press again to leave"; the book writes each customer's heart
// points beside the bar. The components are the presentation extras (game/presentation) and the
// state dump's "feedback" section (game/automation); none changes a value of the rules.
#pragma once

namespace eng {
class Object;
}  // namespace eng

class ClickReturnBT;
class Page_Book;
class Page_Shop;
class Popup_AD_Reward;
class Popup_Msg;
class Potion_Merge;
class QuestMgr;

struct FeedbackSights {
    struct Parts {
        eng::Object* uiNode = nullptr;     // the interface canvas's node: the notice and the coins' flight
        eng::Object* questNode = nullptr;  // the quest canvas's node: the hearts lost
        eng::Object* brew = nullptr;       // the brew button
        Potion_Merge* board = nullptr;
        Page_Shop* shop = nullptr;
        QuestMgr* quest = nullptr;
        Popup_AD_Reward* reward = nullptr;
        Page_Book* book = nullptr;
        ClickReturnBT* exit = nullptr;
        Popup_Msg* popup = nullptr;
        eng::Object* automationNode = nullptr;
    };

    // Leaves every sight out (the scene then is the rules' alone): set only by the check that the
    // sights change no rule.
    static inline bool bLeftOut = false;

    static void Build(const Parts& parts);

    // Names of the new objects.
    static constexpr const char* kBackNotice = "BackNotice";
    static constexpr const char* kCoinFlight = "CoinFlight";
    static constexpr const char* kHeartLoss = "HeartLoss";
    static constexpr const char* kBookHearts = "Hearts";  // in each row of the book
    static constexpr int kFlyingCoins = 5;
};
