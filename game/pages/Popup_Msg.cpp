#include "game/pages/Popup_Msg.h"

#include <iterator>

#include "engine/Object.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/motion/G_Function.h"

namespace {
// The same texts in every language.
constexpr const char* kMessages[] = {"Full Inven", "Lack of coins", "No playable ADs"};
const std::string kEmpty;
}  // namespace

const char* Popup_Msg::MessageText(int32_t _nType) {
    if (_nType < 0 || _nType >= static_cast<int32_t>(std::size(kMessages))) return nullptr;
    return kMessages[_nType];
}

void Popup_Msg::FindParts() {
    Img = getComponent<eng::Image>();
    tx = gameObject().getComponentInChildren<eng::TextLabel>(true);
}

void Popup_Msg::awake() {
    FindParts();
    eng::Wiring::check(*this, "Popup_Msg", {ENG_WIRE(Img), ENG_WIRE(tx)});  // the card and its text
    // Hidden until the first message: nothing is drawn.
    if (eng::Image* img = Img.get()) img->setEnabled(false);
    if (eng::TextLabel* t = tx.get()) t->setEnabled(false);
}

void Popup_Msg::SetMessage(int32_t _nType) {
    const char* text = MessageText(_nType);
    if (!text) return;
    // A sender may reach the popup before its object was first active; find the parts then.
    if (!Img && !tx && ownerIfAny()) FindParts();
    if (eng::Image* img = Img.get()) img->setEnabled(true);
    if (eng::TextLabel* t = tx.get()) {
        t->setEnabled(true);
        t->setText(text);
    }
    ApplyAlpha(0.0f);
    nTimeMsg = 0;
}

bool Popup_Msg::Showing() const {
    // The background decides; a popup built without one is timed by its text instead.
    if (const eng::Image* img = Img.get()) return img->enabled();
    const eng::TextLabel* t = tx.get();
    return t && t->enabled();
}

void Popup_Msg::update() {
    if (!Showing()) return;
    nTimeMsg += G_CommonData::Instance()->nElipsedTime;
    ApplyAlpha(G_Function::Instance()->ScaleObj(nTimeMsg, 0.0f, 1.0f, kFadeInMs, 0));
    if (nTimeMsg >= kShowMs) {
        // Gone at once, without fading out.
        if (eng::Image* img = Img.get()) img->setEnabled(false);
        if (eng::TextLabel* t = tx.get()) t->setEnabled(false);
    }
}

void Popup_Msg::ApplyAlpha(float alpha) {
    if (eng::Image* img = Img.get()) img->setColor({kImgGrey, kImgGrey, kImgGrey, alpha});
    if (eng::TextLabel* t = tx.get()) t->setColor({kTextGrey, kTextGrey, kTextGrey, alpha});
}

const std::string& Popup_Msg::ShownText() const {
    const eng::TextLabel* t = tx.get();
    if (!t || !Showing()) return kEmpty;
    return t->text();
}
