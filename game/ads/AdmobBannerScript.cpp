/*
 * Requests the bottom banner once and holds it in statics, so a later awake finds it and returns
 * early.
 */
#include "game/ads/AdmobBannerScript.h"

#include "engine/AdRequest.h"
#include "game/ads/AdSettings.h"

bool AdmobBannerScript::isAdsBannerLoaded = false;
std::unique_ptr<eng::BannerView> AdmobBannerScript::bannerView;

void AdmobBannerScript::awake() {
    // The flag alone is not enough: a banner no longer in service is replaced, using the settings
    // current at that moment.
    if (isAdsBannerLoaded && bannerView && bannerView->inService()) return;
    const AdSettings& settings = AdSettings::Current();
    // The stand-in's banner always spans the screen's width.
    bannerView = std::make_unique<eng::BannerView>(settings.strBannerID, eng::BannerView::Position::Bottom);
    bannerView->loadAd(eng::AdRequest::Builder().addTestDevice(settings.strTestDeviceID).build());
    isAdsBannerLoaded = true;
}

void AdmobBannerScript::ResetForTests() {
    bannerView.reset();
    isAdsBannerLoaded = false;
}
