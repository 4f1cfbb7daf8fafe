#include "game/motion/ButtonDownSubImgPos.h"

#include <vector>

void ButtonDownSubImgPos::awake() {
    std::vector<eng::Image*> images;
    gameObject().getComponentsInChildren<eng::Image>(images);
    SubImg = images.size() >= 2 ? images[1] : nullptr;
    ButtonDownFeedback::awake();
}

eng::Object* ButtonDownSubImgPos::FindElement() const {
    const eng::Image* img = SubImg.get();
    return img ? &img->gameObject() : nullptr;
}
