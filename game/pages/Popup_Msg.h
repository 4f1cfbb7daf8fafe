// The short message popup: a one-line notice that fades in over 500 ms of game time, stays, and
// vanishes at once when it is 1500 ms old. A new message replaces the one showing and restarts the
// timing. Senders (board, shop, advert driver) pass a message number; unknown numbers are ignored.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/TextLabel.h"

class Popup_Msg : public eng::ComponentOf<Popup_Msg> {
  public:
    int64_t nTimeMsg = 0;         // ms of game time since the current message was set
    eng::Ref<eng::Image> Img;     // background, on the popup's own object
    eng::Ref<eng::TextLabel> tx;  // the first text label on the popup or below it

    void awake() override;
    void update() override;

    // 0 "Full Inven", 1 "Lack of coins", 2 "No playable ADs"; any other number changes nothing.
    void SetMessage(int32_t _nType);

    // The text shown now, "" while hidden (the state dump reads this).
    const std::string& ShownText() const;
    bool Showing() const;

    static constexpr int64_t kFadeInMs = 500;
    static constexpr int64_t kShowMs = 1500;
    static constexpr float kImgGrey = 0.8f;
    static constexpr float kTextGrey = 0.2f;

    // The message table; null for a number outside it.
    static const char* MessageText(int32_t _nType);

  private:
    void FindParts();
    void ApplyAlpha(float alpha);
};
