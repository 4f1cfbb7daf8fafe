#include "game/motion/ButtonDownTextPos.h"

void ButtonDownTextPos::awake() {
    tx = gameObject().getComponentInChildren<eng::TextLabel>();
    ButtonDownFeedback::awake();
}

eng::Object* ButtonDownTextPos::FindElement() const {
    const eng::TextLabel* t = tx.get();
    return t ? &t->gameObject() : nullptr;
}
