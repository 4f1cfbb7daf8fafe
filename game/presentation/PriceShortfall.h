// The prices the coins do not cover, shown before the tap: a price label whose price is above the
// coins turns red and its button dims a little; both come back the moment the coins suffice. The
// brew price, the cauldron shop's price (buy or upgrade, whichever shows) and the quest's cancel
// fee. Only colours: the buttons still press and the rules still answer ("Lack of coins").
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/TextLabel.h"

class Page_Shop;
class Potion_Merge;
class QuestMgr;

class PriceShortfall : public eng::ComponentOf<PriceShortfall> {
  public:
    enum Price : int32_t { BREW = 0, SHOP = 1, CANCEL = 2, COUNT = 3 };
    static constexpr const char* kNames[COUNT] = {"brew", "shop", "cancel"};

    eng::Ref<Potion_Merge> scBoard;
    eng::Ref<Page_Shop> scShop;
    eng::Ref<QuestMgr> scQuest;
    // Per price: the face label that turns red and the button pictures that dim (the shop's price
    // sits on either the buy or the upgrade button).
    std::array<eng::Ref<eng::TextLabel>, COUNT> txPrice;
    std::array<std::array<eng::Ref<eng::Image>, 2>, COUNT> ImgButton;

    eng::Color clrShort{1.0f, 0.3f, 0.26f, 1.0f};
    float fDim = 0.8f;  // a dimmed button's share of its colour

    void update() override;

    // The price now asked for, if one shows: none for the shop's basic cauldron or a cauldron at
    // its top level.
    std::optional<int64_t> PriceOf(Price _ePrice) const;
    bool Short(Price _ePrice) const { return bShort[static_cast<size_t>(_ePrice)]; }

  private:
    void Show(Price _ePrice, bool _bShort);
    std::array<bool, COUNT> bShort{};
    std::array<eng::Color, COUNT> clrLabel{};
    std::array<std::array<eng::Color, 2>, COUNT> clrButton{};
};
