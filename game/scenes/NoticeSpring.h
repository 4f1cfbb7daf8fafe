// Makes the message popup's notices spring into view: each time the popup starts showing a message
// (a first one, or a new one replacing the one showing), its object gets a fresh entrance. The
// popup's own timing is untouched; the entrance only moves and scales its object.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/pages/Popup_Msg.h"

class NoticeSpring : public eng::ComponentOf<NoticeSpring> {
  public:
    eng::Ref<Popup_Msg> scMsgPopup;

    void update() override;

  private:
    bool bWasShowing = false;
    int64_t nLastTime = 0;
};
