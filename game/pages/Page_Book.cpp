#include "game/pages/Page_Book.h"

#include <algorithm>

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_Defines.h"

void Page_Book::awake() {
    eng::Wiring::check(*this, "Page_Book",
                       {ENG_WIRE(ImgProgress[0]), ENG_WIRE(ImgProgress[1]), ENG_WIRE(ImgProgress[2]),
                        ENG_WIRE(ImgProgress[3]), ENG_WIRE(ImgProgress[4]), ENG_WIRE(ImgProgress[5])});
}

void Page_Book::onEnable() {
    const std::vector<int32_t>& hart = G_CommonData::Instance()->nHartPoint;
    // Loaded arrays have the game's lengths; the bound keeps a short one from reading past its end.
    const size_t n = std::min(hart.size(), ImgProgress.size());
    for (size_t i = 0; i < n; ++i) {
        if (eng::Image* bar = ImgProgress[i].get())
            bar->setFillAmount(static_cast<float>(hart[i]) / static_cast<float>(G_Defines::MAX::HART_POINT));
    }
}
