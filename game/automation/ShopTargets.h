// The shop page's automation hooks for the headless runner: the named targets "shop_left",
// "shop_right", "shop_buy", "shop_upgrade" and "shop_equip" (they name their places while the page
// is closed or a button hidden, and a tap there does what a player's would), and the state dump's
// "shop" section: what the page shows while it is open.
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Page_Shop;

class ShopTargets : public eng::ComponentOf<ShopTargets> {
  public:
    eng::Ref<Page_Shop> scShop;
    eng::Ref<eng::Object> goLeft;
    eng::Ref<eng::Object> goRight;
    eng::Ref<eng::Object> goBuy;
    eng::Ref<eng::Object> goUpgrade;
    eng::Ref<eng::Object> goEquip;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    // The "shop" section: {"open","nPotType","name","level","buy","upgrade","equipped","price",
    // "ability"}; price and ability are "" while their groups are hidden.
    static std::string ShopJson(const Page_Shop* shop);

    static constexpr const char* kTargets[5] = {"shop_left", "shop_right", "shop_buy", "shop_upgrade",
                                                "shop_equip"};
};
