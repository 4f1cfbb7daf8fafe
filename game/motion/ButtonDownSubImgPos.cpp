#include "game/motion/ButtonDownSubImgPos.h"

#include <vector>

void ButtonDownSubImgPos::awake() {
    // As the caption's lookup: from the button even while it is hidden, skipping hidden parts below.
    std::vector<eng::Image*> images;
    eng::Object& o = gameObject();
    if (eng::Image* own = o.getComponent<eng::Image>()) images.push_back(own);
    for (size_t i = 0; i < o.childCount(); ++i) o.child(i)->getComponentsInChildren<eng::Image>(images);
    SubImg = images.size() >= 2 ? images[1] : nullptr;
    ButtonDownFeedback::awake();
}

eng::Object* ButtonDownSubImgPos::FindElement() const {
    const eng::Image* img = SubImg.get();
    return img ? &img->gameObject() : nullptr;
}
