// The rewarded-video advert driver: keeps one rewarded advert loaded, shows it when the advert page
// asks, and reports an earned reward only by setting G_CommonData::bADReward (the advert page and
// its reward popup turn that into gold or automatic-play time).
//
// Loading: the first request is plain, every later one registers the test device. After each
// closed advert a new advert object is made and loaded. A failed load is retried after a back-off
// (30 s of game time, doubling up to 5 min, back to 30 s after a load succeeds), and a show request
// with nothing loaded and no load under way starts one, so adverts come back after an offline
// start instead of staying gone for the session.
//
// Show: with an advert ready it is shown at once; otherwise "No playable ADs" (message 2) goes to
// the message popup and the show request is still made one frame later.
//
// The SDK's events reach the handlers on the frame thread; the handlers only set the flag or start
// the next load.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AdRequest.h"
#include "engine/AdService.h"
#include "engine/Component.h"
#include "engine/Handle.h"

class Popup_Msg;

class AdmobVideoScript : public eng::ComponentOf<AdmobVideoScript> {
  public:
    eng::Ref<Popup_Msg> scPopupMsg;
    std::unique_ptr<eng::RewardedAd> videoAd;
    std::string videoID;          // the rewarded-video unit identifier, from the settings
    std::string strTestDeviceID;  // the test device later requests register, from the settings

    bool bLoading = false;    // a load of videoAd is under way
    int64_t nRetryDelay = 0;  // the back-off of the last failed load; 0 after a success
    int64_t nRetryTime = -1;  // ms waited for the next retry; -1 when none is due
    int64_t nShowFrame = -1;  // the frame of a show request waiting one frame; -1 for none

    static constexpr int32_t kMsgNoAd = 2;
    static constexpr int64_t kFirstRetryMs = 30'000;
    static constexpr int64_t kMaxRetryMs = 300'000;

    AdmobVideoScript() = default;
    // A copy takes the settings and references, never the advert: it loads its own when it runs.
    AdmobVideoScript(const AdmobVideoScript& other);

    void awake() override;
    void update() override;

    void Show();
    std::unique_ptr<eng::RewardedAd> ReloadAd();
    void Handle(eng::RewardedAd& _ad);
    void Load();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& _message);
    void HandleOnAdFailedToShow(const std::string& _message);
    void HandleOnAdOpening();
    void HandleOnAdClosed();
    void HandleOnUserEarnedReward(const eng::AdReward& _reward);

  private:
    eng::AdRequest TestDeviceRequest() const;
    void StartLoad();  // a later load of the current advert (test device registered)
    static int64_t FrameNow();
};
