// Springs one object into view each time this component's object shows (a popup opening springs
// the reward on it). The entrance starts on the first frame shown; hiding the object mid-spring cuts
// the spring short at its rest, so the next showing starts from the object's place.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class SpringOnShow : public eng::ComponentOf<SpringOnShow> {
  public:
    eng::Ref<eng::Object> goTarget;

    void awake() override;
    void onEnable() override { bPending = true; }
    void onDisable() override;
    void update() override;

  private:
    bool bPending = false;
};
