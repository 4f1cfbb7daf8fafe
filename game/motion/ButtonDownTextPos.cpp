#include "game/motion/ButtonDownTextPos.h"

void ButtonDownTextPos::awake() {
    // The button itself may be hidden while the scene is built; its caption is found all the same
    // (hidden parts below it stay skipped).
    eng::Object& o = gameObject();
    eng::TextLabel* found = o.getComponent<eng::TextLabel>();
    for (size_t i = 0; !found && i < o.childCount(); ++i)
        found = o.child(i)->getComponentInChildren<eng::TextLabel>();
    tx = found;
    ButtonDownFeedback::awake();
}

eng::Object* ButtonDownTextPos::FindElement() const {
    const eng::TextLabel* t = tx.get();
    return t ? &t->gameObject() : nullptr;
}
