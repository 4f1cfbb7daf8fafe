// Makes the message popup's notices spring into view: each time the popup starts showing a message
// (a first one, or a new one replacing the one showing), its object gets a fresh entrance. The
// popup's own timing is untouched; the entrance only moves and scales its object. The notice's card
// is sized to the message it shows first, so a short message gets a short card.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/pages/Popup_Msg.h"

class NoticeSpring : public eng::ComponentOf<NoticeSpring> {
  public:
    eng::Ref<Popup_Msg> scMsgPopup;

    void awake() override;
    void update() override;

    // The card's width for a text: a margin around an allowance per character of the notice's font.
    static constexpr float kCardMargin = 150.0f;
    static constexpr float kPerCharacter = 31.0f;
    static float CardWidth(const std::string& text);

  private:
    void FitCard(const Popup_Msg& popup);
    bool bWasShowing = false;
    int64_t nLastTime = 0;
};
