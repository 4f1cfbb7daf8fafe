/*
 * Compares the popup's showing flag and clock with the previous frame's to spot a new message,
 * then sizes the card before starting its entrance.
 */
#include "game/presentation/NoticeSpring.h"

#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "engine/Wiring.h"
#include "game/presentation/Spring.h"

void NoticeSpring::awake() {
    eng::Wiring::check(*this, "NoticeSpring", {ENG_WIRE(scMsgPopup)});
}

void NoticeSpring::update() {
    const Popup_Msg* popup = scMsgPopup.get();
    if (!popup) return;
    const bool showing = popup->Showing();
    // A new message restarts the popup's clock, so its age drops.
    if (showing && (!bWasShowing || popup->nTimeMsg < nLastTime)) {
        FitCard(*popup);
        Spring::IntoView(&popup->gameObject());
    }
    // Stored after the comparison, so a clock falling from 1200 to 16 counts as one restart, not
    // one per frame.
    bWasShowing = showing;
    nLastTime = popup->nTimeMsg;
}

float NoticeSpring::CardWidth(const std::string& text) {
    size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xc0) != 0x80) ++characters;  // UTF-8: count lead bytes only
    // Five characters give 150 + 31 * 5 = 305; an empty text leaves the bare margin of 150.
    return kCardMargin + kPerCharacter * static_cast<float>(characters);
}

void NoticeSpring::FitCard(const Popup_Msg& popup) {
    const eng::TextLabel* label = popup.tx.get();
    if (!label) return;
    eng::Object& card = popup.gameObject();
    const float width = CardWidth(label->text());
    card.setSize({width, card.size().y});
    eng::Object& text = label->gameObject();
    text.setSize({width, text.size().y});
}
