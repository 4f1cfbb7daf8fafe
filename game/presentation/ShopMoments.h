// The cauldron shop's moments, made visible: the equipped mark springs into view when the player
// equips or buys the cauldron on show, and the ability row springs when a purchase or an upgrade
// raises its level (as the upgrade's sparkles burst). Browsing to another cauldron or closing the
// page cuts a running spring short at its rest, so what shows next stands still. Opening the page
// springs nothing: the page has its own bounce. Only a picture: the page's rules run as they are.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "game/pages/Page_Shop.h"

class ShopMoments : public eng::ComponentOf<ShopMoments> {
  public:
    eng::Ref<Page_Shop> scShop;

    void awake() override;
    void onEnable() override { bSeen = false; }
    void onDisable() override;  // a page closed mid-spring opens again still
    void update() override;

  private:
    bool bSeen = false;  // the page's state since it opened has been read once
    int32_t nLastType = -1;
    int32_t nLastLevel = 0;
    bool bMarkShown = false;
};
