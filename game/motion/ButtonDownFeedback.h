// What the two press behaviours share: while the pointer holds the button, one element (an inner
// picture or a caption) sits fDownSizeY lower than its rest position; on release it returns. The
// element and its rest position are found once, at creation; the pointer down and up entries are
// added to the object's event trigger (one is added when the object has none).
//
// A button that is not interactable never moves its element and shows released on the next frame.
// One hidden or disabled while held shows released as well: its release never arrives, and it
// would otherwise show pushed down when it comes back.
#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ButtonDownFeedback : public eng::Component {
  public:
    float fDownSizeY = 20.0f;
    eng::Ref<eng::Button> bt;
    eng::Vec3 vStdPos{};

    void awake() override;
    void update() override;
    void onDisable() override;

    void OnClickDown();
    void OnClickUp();

    // The element this behaviour moves; null when the scene gave the button none.
    eng::Object* Element() const { return element_.get(); }

  protected:
    // The element of this kind on the object or below it.
    virtual eng::Object* FindElement() const = 0;
    bool Interactable() const;

  private:
    eng::Ref<eng::Object> element_;
    bool hooked_ = false;  // copied with a clone, whose cloned trigger entries already point at it
};
