// Presses the button's caption down: the first text label on the object and below it.
#pragma once

#include "engine/TextLabel.h"
#include "game/motion/ButtonDownFeedback.h"

class ButtonDownTextPos : public eng::ComponentOf<ButtonDownTextPos, ButtonDownFeedback> {
  public:
    eng::Ref<eng::TextLabel> tx;

    void awake() override;

  protected:
    eng::Object* FindElement() const override;
};
