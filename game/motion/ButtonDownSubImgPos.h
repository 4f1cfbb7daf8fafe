// Presses the button's inner picture down: the second image on the object and below it, in
// hierarchy order (the first is the button's own background).
#pragma once

#include "engine/Image.h"
#include "game/motion/ButtonDownFeedback.h"

class ButtonDownSubImgPos : public eng::ComponentOf<ButtonDownSubImgPos, ButtonDownFeedback> {
  public:
    eng::Ref<eng::Image> SubImg;

    void awake() override;

  protected:
    eng::Object* FindElement() const override;
};
