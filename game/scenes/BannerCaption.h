// The stand-in banner's caption in the game's language: written into the advert service each time
// its object wakes (under the game root, after start-up has chosen the language). The banner
// outlives the scene, so the title screen keeps the caption the game last chose.
#pragma once
#include "engine/Component.h"

class BannerCaption : public eng::ComponentOf<BannerCaption> {
  public:
    static constexpr const char* kKorean = "광고";
    static constexpr const char* kEnglish = "Advertisement";

    void onEnable() override;
    bool wantsUpdate() const override { return false; }
};
