#include "game/scenes/NoticeSpring.h"

#include "game/scenes/SceneMotion.h"

void NoticeSpring::update() {
    const Popup_Msg* popup = scMsgPopup.get();
    if (!popup) return;
    const bool showing = popup->Showing();
    // A new message restarts the popup's clock, so its age drops.
    if (showing && (!bWasShowing || popup->nTimeMsg < nLastTime))
        SceneMotion::SpringIntoView(&popup->gameObject());
    bWasShowing = showing;
    nLastTime = popup->nTimeMsg;
}
