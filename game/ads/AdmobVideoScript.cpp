/*
 * Runs a rewarded advert through loading, showing and replacement, driven by SDK events and the
 * frame update. awake builds the advert, attaches the handlers and starts the first load; the load
 * handlers then clear bLoading and set or cancel the retry clock that update advances. Show either
 * presents the advert or leaves a frame number for update to act on. Closing an advert swaps in a
 * fresh one from ReloadAd, so the cycle starts again.
 */
#include "game/ads/AdmobVideoScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "game/ads/AdSettings.h"
#include "game/core/G_CommonData.h"
#include "game/pages/Popup_Msg.h"

// The load flag, retry clock and pending show are left at their initial values, since they
// describe the other object's advert.
AdmobVideoScript::AdmobVideoScript(const AdmobVideoScript& other)
    : ComponentOf(other),
      scPopupMsg(other.scPopupMsg),
      videoID(other.videoID),
      strTestDeviceID(other.strTestDeviceID) {}

int64_t AdmobVideoScript::FrameNow() {
    return eng::Engine::current().time().frameCount();
}

void AdmobVideoScript::awake() {
    const AdSettings& settings = AdSettings::Current();
    videoID = settings.strVideoID;
    strTestDeviceID = settings.strTestDeviceID;
    videoAd = std::make_unique<eng::RewardedAd>(videoID);
    // The handlers go on before the load starts, so no load event can arrive unheard.
    Handle(*videoAd);
    Load();
}

void AdmobVideoScript::Load() {
    if (!videoAd) return;
    bLoading = true;
    videoAd->loadAd(eng::AdRequest::Builder().build());
}

eng::AdRequest AdmobVideoScript::TestDeviceRequest() const {
    return eng::AdRequest::Builder().addTestDevice(strTestDeviceID).build();
}

void AdmobVideoScript::StartLoad() {
    if (!videoAd) return;
    nRetryTime = -1;
    // Set before loadAd, so that a handler called from inside it can clear the flag without being
    // overwritten afterwards.
    bLoading = true;
    videoAd->loadAd(TestDeviceRequest());
}

void AdmobVideoScript::Handle(eng::RewardedAd& _ad) {
    // The advert belongs to this driver and goes with it, so its handlers may hold `this`.
    _ad.OnAdLoaded = [this] { HandleOnAdLoaded(); };
    _ad.OnAdFailedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
    _ad.OnAdFailedToShow = [this](const std::string& m) { HandleOnAdFailedToShow(m); };
    _ad.OnAdOpening = [this] { HandleOnAdOpening(); };
    _ad.OnAdClosed = [this] { HandleOnAdClosed(); };
    _ad.OnUserEarnedReward = [this](const eng::AdReward& r) { HandleOnUserEarnedReward(r); };
}

std::unique_ptr<eng::RewardedAd> AdmobVideoScript::ReloadAd() {
    auto ad = std::make_unique<eng::RewardedAd>(videoID);
    Handle(*ad);
    nRetryTime = -1;
    bLoading = true;
    ad->loadAd(TestDeviceRequest());
    return ad;
}

void AdmobVideoScript::Show() {
    if (videoAd && videoAd->isLoaded()) {
        // Drops a show still waiting from an earlier request, so update does not show the advert a
        // second time.
        nShowFrame = -1;
        videoAd->show();
        return;
    }
    if (Popup_Msg* msg = scPopupMsg.get()) msg->SetMessage(kMsgNoAd);
    if (!bLoading) StartLoad();
    nShowFrame = FrameNow();
}

void AdmobVideoScript::update() {
    // The strict comparison holds the request over the frame it was made in: asked in frame 100,
    // it is made in frame 101, whether or not an advert has loaded by then.
    if (nShowFrame >= 0 && FrameNow() > nShowFrame) {
        nShowFrame = -1;
        if (videoAd) videoAd->show();
    }
    if (nRetryTime >= 0 && !bLoading) {
        nRetryTime += G_CommonData::Instance()->nElipsedTime;
        if (nRetryTime >= nRetryDelay) StartLoad();
    }
}

void AdmobVideoScript::HandleOnAdLoaded() {
    bLoading = false;
    nRetryDelay = 0;
    nRetryTime = -1;
}

void AdmobVideoScript::HandleOnAdFailedToLoad(const std::string& /*_message*/) {
    bLoading = false;
    // Successive failures wait 30,000, 60,000, 120,000 and 240,000 ms, then stay at 300,000,
    // because doubling again would give 480,000.
    nRetryDelay = nRetryDelay == 0 ? kFirstRetryMs : std::min(nRetryDelay * 2, kMaxRetryMs);
    // Zero starts the clock; update adds each frame's elapsed time until it reaches nRetryDelay.
    nRetryTime = 0;
}

void AdmobVideoScript::HandleOnAdFailedToShow(const std::string& /*_message*/) {}

void AdmobVideoScript::HandleOnAdOpening() {}

void AdmobVideoScript::HandleOnAdClosed() {
    // The closed advert is dropped here, inside its own event: the SDK no longer touches it.
    videoAd = ReloadAd();
}

void AdmobVideoScript::HandleOnUserEarnedReward(const eng::AdReward& /*_reward*/) {
    G_CommonData::Instance()->bADReward = true;
}
