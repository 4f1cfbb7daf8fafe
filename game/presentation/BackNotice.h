// One press of the back key answered: the notice "Press again to leave" shows for as long as the
// exit key waits for the second press (its wall-clock second), then goes. It reads the exit key's
// last press and the platform's wall clock, as the exit key does; the notice's object is its
// child, hidden at rest.
#pragma once
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class ClickReturnBT;

class BackNotice : public eng::ComponentOf<BackNotice> {
  public:
    eng::Ref<ClickReturnBT> scExit;
    eng::Ref<eng::Object> goNotice;

    void awake() override;
    void update() override;

    bool Showing() const;

  private:
    eng::DateTime dSeenPress = eng::DateTime::minValue();
};
