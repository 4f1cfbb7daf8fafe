// Marks the tutorial's arrow object. It carries no state: the tutorial manager shows, places and
// animates the arrow; the mark lets the scene and its tools find the arrow by component.
#pragma once

#include "engine/Component.h"

class ArrowCtr : public eng::ComponentOf<ArrowCtr> {
  public:
    bool wantsUpdate() const override { return false; }
};
