// The stand-in advert's card and banner in the game's language: written into the advert service
// each time its object wakes (under the game root, after start-up has chosen the language). The
// banner outlives the scene, so the title screen keeps the texts the game last chose.
#pragma once
#include "engine/Component.h"

class BannerCaption : public eng::ComponentOf<BannerCaption> {
  public:
    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};
