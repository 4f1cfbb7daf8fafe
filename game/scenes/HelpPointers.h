// The tutorial's pointers, built into the game scene under their own node "Help" (HelpMgr and the
// automation hooks):
//   Help           HelpMgr, GuideTargets; at the world origin, so the arrow's places are world points
//     Arrow        goArrow: ArrowCtr, its own canvas (ArrowOverPages picks its order); hidden
//       Picture    the arrow, its tip just above the arrow's place; the animator "Ani_Helper_Arrow"
//                  bounces it up and back
//     Guide        in the shelf's space (the slots' parent stands at the same place), canvas over the
//                  shelf and the customer, under the pages
//       Hand       scGuide: GuideCtr, inactive until a hand hint starts
//         Picture  the pointing hand, its fingertip on the hand's position
// Nothing here takes presses.
#pragma once
#include "engine/Object.h"

class HelpMgr;

struct HelpPointers {
    static constexpr const char* kNodeName = "Help";
    static constexpr const char* kArrowPath = "GameRoot/Help/Arrow";
    static constexpr const char* kHandPath = "GameRoot/Help/Guide/Hand";

    // Builds the pointers under `root`; the board's scHelpMgr takes the result.
    static HelpMgr* Build(eng::Object* root);
};
