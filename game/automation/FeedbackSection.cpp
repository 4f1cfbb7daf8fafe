/*
 * Reports what the price labels, coin counter and back notice currently display. The state is read
 * from the screen objects at each dump, not from game data, so it reflects what the player sees.
 */
#include "game/automation/FeedbackSection.h"

#include "engine/StateSections.h"
#include "engine/Wiring.h"

void FeedbackSection::awake() {
    eng::Wiring::check(*this, "FeedbackSection", {ENG_WIRE(txCoin), ENG_WIRE(goBackNotice)});
    // The callback holds a handle to this component, not a bare pointer, so it yields an empty
    // string once the component is gone.
    eng::StateSections::add(kSection, [self = eng::Ref<FeedbackSection>(this)] {
        const FeedbackSection* s = self.get();
        return s ? s->FeedbackJson() : std::string();
    });
}

void FeedbackSection::onDestroy() {
    eng::StateSections::remove(kSection);
}

std::string FeedbackSection::FeedbackJson() const {
    std::string red;
    for (size_t i = 0; i < kPriceCount; ++i) {
        const eng::TextLabel* label = txPrice[i].get();
        // Missing, hidden and differently coloured labels are skipped; the colour must equal
        // clrShort exactly.
        if (!label || !label->gameObject().activeInHierarchy() || !(label->color() == clrShort)) continue;
        red += (red.empty() ? "\"" : ",\"") + std::string(strPriceName[i]) + "\"";
    }
    // The counter shows digits only; before its first frame it shows nothing.
    const eng::TextLabel* coin = txCoin.get();
    const std::string shown = coin ? coin->text() : std::string();
    // The text goes out as an unquoted JSON number, so anything else, such as "1,200" or an empty
    // label, becomes null.
    const bool digits = !shown.empty() && shown.find_first_not_of("-0123456789") == std::string::npos;
    const eng::Object* notice = goBackNotice.get();
    return "{\"redPrices\":[" + red + "],\"coinShown\":" + (digits ? shown : std::string("null")) +
           ",\"backNotice\":" + (notice && notice->activeInHierarchy() ? "true" : "false") + "}";
}
