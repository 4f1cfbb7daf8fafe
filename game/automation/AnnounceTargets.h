// The announcement panel's automation hooks for the headless runner: the named target
// "announce_skip" (its skip control) and the state dump's "announce" section
// {"active","nType","nIndex"}: whether the panel's object is active, and the colour and level it
// shows or showed last.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class GetItemMgr;

class AnnounceTargets : public eng::ComponentOf<AnnounceTargets> {
  public:
    eng::Ref<GetItemMgr> scGetItem;
    eng::Ref<eng::Object> goSkip;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    static std::string AnnounceJson(const GetItemMgr* panel);

    static constexpr const char* kSkipTarget = "announce_skip";
};
