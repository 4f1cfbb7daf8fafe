// The banner advert driver: the first time it runs in a process it asks for a banner across the
// bottom of the screen, with a request that registers the test device. Any later run (the scene
// loaded again) requests nothing. The banner belongs to the process, not to the scene: nothing in
// the game hides, reloads or destroys it. The engine stands for the process: a banner left from an
// engine that has gone (the game started again in the same process) is asked for anew.
#pragma once
#include <memory>

#include "engine/AdService.h"
#include "engine/Component.h"

class AdmobBannerScript : public eng::ComponentOf<AdmobBannerScript> {
  public:
    static bool isAdsBannerLoaded;

    void awake() override;
    bool wantsUpdate() const override { return false; }

    // The banner asked for in this process, or null before.
    static const eng::BannerView* Banner() { return bannerView.get(); }
    // Test support only: forgets the banner, as a new process would.
    static void ResetForTests();

  private:
    static std::unique_ptr<eng::BannerView> bannerView;
};
