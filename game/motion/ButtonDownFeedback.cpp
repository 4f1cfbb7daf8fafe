/*
 * Routes presses from the object's event trigger to OnClickDown and OnClickUp, which set the
 * element's position from vStdPos, so repeated calls do not add up. Derived awake methods look up
 * their part before calling this one, since their FindElement only reads it.
 */
#include "game/motion/ButtonDownFeedback.h"

#include "engine/EventTrigger.h"

void ButtonDownFeedback::awake() {
    bt = getComponent<eng::Button>();
    element_ = FindElement();
    if (eng::Object* e = element_.get()) vStdPos = e->localPosition();
    if (hooked_) return;
    hooked_ = true;
    eng::Object& o = gameObject();
    auto* trigger = o.getComponent<eng::EventTrigger>();
    if (!trigger) trigger = o.addComponent<eng::EventTrigger>();
    // The callbacks hold a Ref and test it on each call instead of capturing a bare this.
    const eng::Ref<ButtonDownFeedback> self(this);
    trigger->onDown([self](eng::Object&) {
        if (ButtonDownFeedback* b = self.get()) b->OnClickDown();
    });
    trigger->onUp([self](eng::Object&) {
        if (ButtonDownFeedback* b = self.get()) b->OnClickUp();
    });
}

bool ButtonDownFeedback::Interactable() const {
    // A picture that takes presses without a button component is always pressable.
    const eng::Button* b = bt.get();
    return !b || (b->interactable() && b->enabled());
}

void ButtonDownFeedback::OnClickDown() {
    // OnClickUp has no such check, so a button that stops being interactable while held can still
    // return.
    if (!Interactable() || !isActiveAndEnabled()) return;
    if (eng::Object* e = element_.get()) e->setLocalPosition({vStdPos.x, vStdPos.y - fDownSizeY, vStdPos.z});
}

void ButtonDownFeedback::OnClickUp() {
    if (eng::Object* e = element_.get()) e->setLocalPosition(vStdPos);
}

void ButtonDownFeedback::update() {
    if (!Interactable()) OnClickUp();
}

void ButtonDownFeedback::onDisable() {
    OnClickUp();
}
