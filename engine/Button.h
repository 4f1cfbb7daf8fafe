// A button: a press and release over the same object (or its children) clicks it while interactable.
// Listeners receive the button's object, so templates can bind to components of their own copy.
#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace eng {

class Button : public ComponentOf<Button> {
  public:
    using Listener = std::function<void(Object& self)>;
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void click();  // what a completed press does; also for scripts and tests
    bool pressed() const { return pressed_; }

    bool receivesPointer() const override { return true; }
    bool wantsUpdate() const override { return false; }
    void onPointerDown() override { pressed_ = true; }
    void onPointerUp() override { pressed_ = false; }
    void onEnable() override;

    // A button that takes the place of another and means something else (BUY turning into UPGRADE,
    // a question's confirmation) guards against the second tap of a double tap: when it shows up
    // under the finger it takes only presses that begin this long after. Every other button takes
    // the first press, wherever the finger was.
    static constexpr double kArmingMs = 300.0;
    void setArmsUnderPointer(bool on) { armsUnderPointer_ = on; }
    bool armsUnderPointer() const { return armsUnderPointer_; }
    // For a guarded button whose meaning changes where it stands (the next question): arms it again
    // when the pointer is over it.
    void armIfUnderPointer();
    // Whether a press beginning at `nowMs` (the engine's real time) is too early for it.
    bool arming(double nowMs) const { return nowMs < armedAtMs_; }

  private:
    friend class Engine;
    double armedAtMs_ = 0.0;
    bool armsUnderPointer_ = false;
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<Listener> listeners_;
};

}  // namespace eng
