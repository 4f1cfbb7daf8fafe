// The stand-in advertising SDK. Its adverts are screens of the game itself: loading takes
// `loadTimeMs` of frame time (unscaled: the game's time scale does not stop an advert), a shown
// advert is a full-screen card with a countdown of `watchTimeMs`; watching to the end earns the
// reward, closing early does not (the card says so, and its close control is there from the start).
// The card is modal: while it shows it takes every press. Loads can be made to fail (offline, or the
// first N rewarded loads) so that a game's handling of a missing advert can be seen. The service
// lives in the engine, advances on the frame thread (events are raised between frames, before the
// components' steps; a press on the card raises its events while input is handled) and puts its
// card and the banner strip at the top of the draw list.
// Handlers may be empty, and may delete or replace the advert that raised them: the service never
// touches an advert after raising one of its events.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdRequest.h"
#include "engine/DrawList.h"
#include "engine/ReferenceCanvas.h"

namespace eng {

class AdService;

struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

class RewardedAd {
  public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    std::function<void(const std::string&)> OnAdFailedToShow;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const AdReward&)> OnUserEarnedReward;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return state_ == State::Ready; }
    void show();
    // What the stand-in has seen, for tests.
    const std::vector<AdRequest>& requests() const { return requests_; }

    enum class State { Idle, Loading, Ready, Showing, Closed };
    State state() const { return state_; }

  private:
    friend class AdService;
    AdService* service_ = nullptr;  // null once the service is gone (or when there was no engine)
    std::string unitId_;
    State state_ = State::Idle;
    double timerMs_ = 0.0;
    std::vector<AdRequest> requests_;
};

class BannerView {
  public:
    enum class Position { Top, Bottom };
    BannerView(std::string unitId, Position position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    // Loads like an advert (loadTimeMs); shown as a strip once loaded, unless the service has no fill.
    void loadAd(const AdRequest& request);
    bool loaded() const { return loaded_; }
    int loadCount() const { return loadCount_; }
    Position position() const { return position_; }
    const std::string& unitId() const { return unitId_; }
    // False once the engine whose service showed it has gone (or when there was none): it never shows again.
    bool inService() const { return service_ != nullptr; }

  private:
    friend class AdService;
    AdService* service_ = nullptr;
    std::string unitId_;
    Position position_;
    bool loaded_ = false;
    double loadTimerMs_ = -1.0;  // >= 0 while a load is under way
    int loadCount_ = 0;
};

class AdService {
  public:
    struct Settings {
        double loadTimeMs = 1500.0;
        double watchTimeMs = 5000.0;
        bool fill = true;            // false: offline, every load fails ("no fill"), banners too
        int64_t failFirstLoads = 0;  // the first N rewarded-advert loads of the service fail
    };
    // What the card and the banner say; the game hands in its language's texts.
    struct Texts {
        std::string countdownBefore = "Reward in ";  // the countdown: before and after the seconds
        std::string countdownAfter = " s";
        std::string early = "Closing now gives no reward";
        std::string earned = "Reward earned";
        std::string close = "Close";
        std::string banner = "Advertisement";
    };
    AdService();
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    Settings& settings() { return settings_; }
    Texts& texts() { return texts_; }
    const Texts& texts() const { return texts_; }

    // Advances loading and watching by `realDeltaMs` and raises the events that are due.
    void step(double realDeltaMs);
    // The world rectangle the card covers (the main camera's view); the engine sets it every frame,
    // so the close control has its place before the first card is drawn.
    void setView(Vec2 center, Vec2 size);
    // Rewarded-advert loads that have ended, failed or not (the first N of them fail on request).
    int64_t finishedLoads() const { return finishedLoads_; }
    // The advert card, when one is showing, and the banner strip, appended on top of `list`.
    void appendOverlay(DrawList& list, Vec2 worldSize) const;
    // Pointer on the advert card or on a shown banner's band: true when the advert took it (the
    // card's close button closes early), so the press never reaches the game below.
    bool handlePointerDown(Vec3 world);
    // The world band a loaded banner covers, if any (empty size when none shows).
    Vec2 bannerBandCenter() const;
    Vec2 bannerBandSize() const;
    // The back key while the card shows: true when the card took it. It closes the card once the
    // reward is earned and does nothing during the countdown, so a press meant for the game never
    // throws a reward away or leaves the scene behind the card.
    bool handleBackKey();
    bool showing() const;
    double remainingWatchMs() const;
    // Closes the showing advert now; earns the reward when the countdown has ended.
    void closeShowing();
    // World centre of the card's close button as last laid out (scripts press it there).
    Vec2 closeButtonCenter() const;

    void add(RewardedAd* ad);
    void remove(RewardedAd* ad);
    void add(BannerView* banner);
    void remove(BannerView* banner);
    const std::vector<BannerView*>& banners() const { return banners_; }
    const std::vector<RewardedAd*>& adverts() const { return adverts_; }

  private:
    struct Box {
        Vec2 center;
        Vec2 size;
        bool contains(Vec3 p) const {
            return p.x >= center.x - size.x * 0.5f && p.x <= center.x + size.x * 0.5f &&
                   p.y >= center.y - size.y * 0.5f && p.y <= center.y + size.y * 0.5f;
        }
    };
    RewardedAd* showingAd() const;
    Box closeBox() const;
    void raiseDueLoads();

    Settings settings_;
    Texts texts_;
    int64_t finishedLoads_ = 0;
    // The world rectangle of the last overlay (for hit tests between frames) and the card's texts,
    // kept here so the draw list can point at them.
    mutable Vec2 viewCenter_{};
    mutable Vec2 viewSize_{kReferenceCanvas};
    mutable std::string countdown_;
    std::vector<RewardedAd*> adverts_;
    std::vector<BannerView*> banners_;
};

}  // namespace eng
