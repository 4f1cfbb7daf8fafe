// The quest canvas of the game screen: the customer's delivery area in front of the door, the
// letter (skeleton, tap target), the open letter's backdrop with the customer's portrait, the typed
// line and the arrow, the requested potion with its level and the cancel control on it, the reward
// label group, and the cancel popup (over everything, taking every press while open), with the
// quest's sounds and motion: the letter's "!" bobs, the popup bounces open, its buttons and the
// cancel control press down. The quest manager sits on the canvas's own object, at the world
// origin, so the fly-ins' fixed points are world points.
#pragma once

namespace eng {
class Canvas;
class Object;
}  // namespace eng

class Potion_Merge;
class QuestMgr;

struct QuestSceneParts {
    eng::Canvas* canvas = nullptr;
    eng::Object* delivery = nullptr;
    QuestMgr* manager = nullptr;
    eng::Object* arrivedLetter = nullptr;  // shows while an arrived letter waits for its tap

    // Builds the parts under `questNode` and hands the manager to the board.
    static QuestSceneParts Build(eng::Object* questNode, Potion_Merge* board);
};
