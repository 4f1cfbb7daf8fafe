// Pointer press and release entries on an object. The release goes to the object the press began
// on, wherever the pointer is then.
#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace eng {

class EventTrigger : public ComponentOf<EventTrigger> {
  public:
    using Listener = std::function<void(Object& self)>;
    void onDown(Listener l) { down_.push_back(std::move(l)); }
    void onUp(Listener l) { up_.push_back(std::move(l)); }

    bool receivesPointer() const override { return true; }
    bool wantsUpdate() const override { return false; }
    void onPointerDown() override;
    void onPointerUp() override;

  private:
    std::vector<Listener> down_;
    std::vector<Listener> up_;
};

}  // namespace eng
