// Base of every behaviour and every engine component. The engine calls the hooks at fixed moments:
//   awake        once, when the component's object is first active in the hierarchy
//   onEnable     each time it becomes active-and-enabled;  onDisable  each time it stops being so
//   start        once, before its first frame step
//   update       once per frame while active-and-enabled (components in creation order)
//   onDestroy    when it is destroyed (after onDisable)
//   onAppPause   the app's pause notification (true: to the background, false: back)
//   onTrigger*   2D trigger contacts of a collider of its object (begin / stay / end)
//   onPointer*   pointer press on its object (or a child raycast target) and that press's release
#pragma once
#include <memory>
#include <string>

#include "engine/Handle.h"

namespace eng {

class Object;
class Collider2D;

class Component {
  public:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& gameObject() const { return *owner_; }
    Object* ownerIfAny() const { return owner_; }  // null before the component is attached
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // Whether awake() has run (its object has been active once): what it sets up is there.
    bool awoken() const { return awoken_; }

    template <class T>
    T* getComponent() const;

    HandleRegistry::Id handleId() const { return handle_; }

    // A copy of this component for a cloned object; the engine attaches it to the copy.
    virtual std::unique_ptr<Component> clone() const = 0;

    // Hooks (see the file comment).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onTriggerBegin(Collider2D& /*other*/) {}
    virtual void onTriggerStay(Collider2D& /*other*/) {}
    virtual void onTriggerEnd(Collider2D& /*other*/) {}
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}
    // True for components that take pointer presses; presses go to the nearest such object upwards.
    virtual bool receivesPointer() const { return false; }
    // True for components whose update() the engine must call; lets it skip pure data components.
    virtual bool wantsUpdate() const { return true; }

  private:
    friend class Object;
    friend class Engine;
    Object* owner_ = nullptr;
    HandleRegistry::Id handle_{};
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false;  // onEnable delivered and onDisable not yet
    bool destroyed_ = false;
};

// Implements clone() by copy construction; derive behaviours from ComponentOf<MyBehaviour>.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
