// The state dump's "feedback" section for the headless runner: what the answers to the player show
// now, read from the screen's own objects. {"redPrices":[...],"coinShown":N,"backNotice":B}:
// the names of the price labels on show in the shortfall colour ("brew", "shop", "cancel"), the
// number the coin counter reads (it counts towards nCoin after a reward or a fee) and whether the
// back key's "Press again to leave" shows.
#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TextLabel.h"

class FeedbackSection : public eng::ComponentOf<FeedbackSection> {
  public:
    static constexpr size_t kPriceCount = 3;
    std::array<const char*, kPriceCount> strPriceName{"brew", "shop", "cancel"};
    std::array<eng::Ref<eng::TextLabel>, kPriceCount> txPrice;
    eng::Color clrShort{};
    eng::Ref<eng::TextLabel> txCoin;
    eng::Ref<eng::Object> goBackNotice;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    std::string FeedbackJson() const;

    static constexpr const char* kSection = "feedback";
};
