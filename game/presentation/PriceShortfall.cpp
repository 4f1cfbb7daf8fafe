/*
 * Compares each price with the coins every frame and recolours only when the answer changes.
 * PriceOf yields a price or nothing, update turns that into a yes or no, and Show keeps the answer
 * in bShort together with the colours to restore.
 */
#include "game/presentation/PriceShortfall.h"

#include "game/core/G_CommonData.h"
#include "game/core/PotValues.h"
#include "game/pages/Page_Shop.h"
#include "game/quests/QuestMgr.h"
#include "game/workshop/Potion_Merge.h"

std::optional<int64_t> PriceShortfall::PriceOf(Price _ePrice) const {
    const G_CommonData& cd = *G_CommonData::Instance();
    switch (_ePrice) {
        case BREW:
            if (scBoard.get()) return cd.nMakePrice;
            break;
        case SHOP: {
            const Page_Shop* shop = scShop.get();
            if (!shop || !shop->goPriceIcon.get() || !shop->goPriceIcon.get()->activeSelf()) break;
            return PotValues::NextPrice(cd, PotValues::Level(cd, shop->nPotType));
        }
        case CANCEL:
            if (const QuestMgr* quest = scQuest.get()) return quest->nRewardCoin;
            break;
        case COUNT:
            break;
    }
    return std::nullopt;
}

void PriceShortfall::update() {
    const int64_t coins = G_CommonData::Instance()->nCoin;
    for (int32_t i = 0; i < COUNT; ++i) {
        const auto price = PriceOf(static_cast<Price>(i));
        // No price counts as covered, and so does an exact match: 100 coins cover a price of 100
        // but not 101.
        Show(static_cast<Price>(i), price && *price > coins);
    }
}

void PriceShortfall::Show(Price _ePrice, bool _bShort) {
    const auto i = static_cast<size_t>(_ePrice);
    // Without this return, a second frame of shortfall would save the red and the dimmed colours
    // as the ones to restore, and dim again from 0.8 to 0.64.
    if (bShort[i] == _bShort) return;
    bShort[i] = _bShort;
    // The colours to come back to are taken as the shortfall begins: the builder's, untouched.
    if (eng::TextLabel* label = txPrice[i].get()) {
        if (_bShort) clrLabel[i] = label->color();
        label->setColor(_bShort ? clrShort : clrLabel[i]);
    }
    for (size_t b = 0; b < ImgButton[i].size(); ++b) {
        eng::Image* img = ImgButton[i][b].get();
        if (!img) continue;
        if (_bShort) clrButton[i][b] = img->color();
        const eng::Color& was = clrButton[i][b];
        img->setColor(_bShort ? eng::Color{was.r * fDim, was.g * fDim, was.b * fDim, was.a} : was);
    }
}
