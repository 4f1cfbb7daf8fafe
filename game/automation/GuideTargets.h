// The tutorial pointers' automation hook for the headless runner: the state dump's "guide" section
// {"arrow","eIndex","hand","x","y","nLoop"}: whether the arrow shows and its place (0 the brew
// button, 1 the shop's buy button, -1 while hidden), whether a hand hint runs, the hand's position
// in the shelf's space and the passes it has completed.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

class HelpMgr;

class GuideTargets : public eng::ComponentOf<GuideTargets> {
  public:
    eng::Ref<HelpMgr> scHelpMgr;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    static std::string GuideJson(const HelpMgr* help);
};
