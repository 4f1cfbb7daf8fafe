/*
 * Runs adverts on timers instead of a network. Adverts and banners register with the current
 * engine's service when constructed; the service and its clients hold raw pointers to each other,
 * and whichever is destroyed first clears the link. step() advances loads and the countdown, and
 * then raises the load events. show() and closeShowing() raise the rest from the caller's own
 * stack. Drawing and hit tests share one view rectangle, so a press is judged against the same
 * layout that appears on screen.
 */
#include "engine/AdService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"

namespace eng {

namespace {
const std::string kFont = "Font/ADOBEGOTHICSTD-BOLD";
const std::string kAdText = "AD";
const std::string kSkipText = "X";
constexpr float kBannerHeight = 150.0f;
// Frame times are fractions of a millisecond (1000 / 60): a duration counts as reached within this
// much, so 1500 ms take 90 frames at 60 frames per second, not 91.
constexpr double kReachedMs = 1e-3;

AdService* currentService() {
    // Without an engine the result is null, and an advert built then stays unregistered with a
    // null service_.
    return Engine::hasCurrent() ? &Engine::current().ads() : nullptr;
}

// Skips an empty handler, because calling an empty std::function throws. The handler comes in by
// reference, so the caller must make the local copy before calling.
template <class Handler, class... Args>
void raise(const Handler& handler, Args&&... args) {
    // The handler is a copy: the advert that owned it may be gone once it returns.
    if (handler) handler(std::forward<Args>(args)...);
}

DrawCommand solid(Vec2 center, Vec2 size, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Solid;
    c.position = center;
    c.size = size;
    c.color = color;
    return c;
}

DrawCommand text(Vec2 center, Vec2 size, const std::string& s, float fontSize, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.position = center;
    c.size = size;
    // The command keeps the address, not a copy, so the string must live until the list is drawn.
    // Pass a constant or a member of the service, not a temporary.
    c.text = &s;
    c.font = &kFont;
    c.fontSize = fontSize;
    c.color = color;
    c.wrap = false;
    return c;
}
}  // namespace

// --- RewardedAd -------------------------------------------------------------------------------

RewardedAd::RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {
    if (AdService* s = currentService()) s->add(this);
}

RewardedAd::~RewardedAd() {
    if (service_) service_->remove(this);
}

void RewardedAd::loadAd(const AdRequest& request) {
    requests_.push_back(request);
    // The request is already recorded, but no load is queued for later: the caller has to call
    // loadAd again after the advert closes.
    if (state_ == State::Showing) return;  // the showing advert finishes first
    if (!service_) {
        state_ = State::Idle;
        // This failure is raised inside loadAd itself, whereas a load that fails in the service is
        // reported later, from step().
        const auto handler = OnAdFailedToLoad;
        raise(handler, std::string("No advertising service"));
        return;
    }
    // Also reached from Ready or Loading: a ready advert stops being ready, and a load under way
    // starts again from zero.
    state_ = State::Loading;
    timerMs_ = 0.0;
}

void RewardedAd::show() {
    // One advert at a time for the whole service. A refusal leaves the state alone, so an advert
    // that was Ready but blocked by another can still be shown later.
    if (!service_ || state_ != State::Ready || service_->showing()) {
        const auto handler = OnAdFailedToShow;
        raise(handler, std::string("The advert is not ready"));
        return;
    }
    state_ = State::Showing;
    // The same timer counts up while loading and down while showing. The watch time is read once
    // here, so changing the setting does not affect a countdown already running.
    timerMs_ = service_->settings().watchTimeMs;
    const auto handler = OnAdOpening;
    raise(handler);
}

// --- BannerView -------------------------------------------------------------------------------

BannerView::BannerView(std::string unitId, Position position)
    : unitId_(std::move(unitId)), position_(position) {
    if (AdService* s = currentService()) s->add(this);
}

BannerView::~BannerView() {
    if (service_) service_->remove(this);
}

void BannerView::loadAd(const AdRequest&) {
    ++loadCount_;
    // Zero starts the timer, as a negative value means no load is under way. Calling again before
    // the load ends restarts the wait.
    if (!loaded_) loadTimerMs_ = 0.0;  // a loaded banner refreshes in place
}

// --- AdService --------------------------------------------------------------------------------

AdService::AdService() {
    // The countdown line is formatted into a 128-byte buffer, so it has at most 127 characters and
    // fits this capacity.
    countdown_.reserve(128);
}

AdService::~AdService() {
    // Adverts may outlive the service; with the link cleared their destructors skip remove()
    // instead of calling into a destroyed object.
    for (RewardedAd* a : adverts_) a->service_ = nullptr;
    for (BannerView* b : banners_) b->service_ = nullptr;
}

void AdService::add(RewardedAd* ad) {
    if (std::find(adverts_.begin(), adverts_.end(), ad) == adverts_.end()) adverts_.push_back(ad);
    ad->service_ = this;
}

void AdService::remove(RewardedAd* ad) {
    adverts_.erase(std::remove(adverts_.begin(), adverts_.end(), ad), adverts_.end());
    ad->service_ = nullptr;
}

void AdService::add(BannerView* banner) {
    if (std::find(banners_.begin(), banners_.end(), banner) == banners_.end()) banners_.push_back(banner);
    banner->service_ = this;
}

void AdService::remove(BannerView* banner) {
    banners_.erase(std::remove(banners_.begin(), banners_.end(), banner), banners_.end());
    banner->service_ = nullptr;
}

RewardedAd* AdService::showingAd() const {
    // show() refuses to start a second advert, so the first match is enough.
    for (RewardedAd* a : adverts_)
        if (a->state_ == RewardedAd::State::Showing) return a;
    return nullptr;
}

bool AdService::showing() const {
    return showingAd() != nullptr;
}

double AdService::remainingWatchMs() const {
    const RewardedAd* a = showingAd();
    // Zero means either that no advert is showing or that the countdown has ended; showing() tells
    // the two apart.
    return a ? std::max(0.0, a->timerMs_) : 0.0;
}

void AdService::step(double realDeltaMs) {
    if (realDeltaMs < 0.0) realDeltaMs = 0.0;
    for (BannerView* b : banners_) {
        if (b->loadTimerMs_ < 0.0) continue;
        b->loadTimerMs_ += realDeltaMs;
        if (b->loadTimerMs_ + kReachedMs >= settings_.loadTimeMs) {
            b->loadTimerMs_ = -1.0;
            // The fill setting is read at the moment the load ends, not when it was requested.
            b->loaded_ = settings_.fill;
        }
    }
    // No handler runs inside this loop, so adverts_ cannot change while it is being walked; events
    // wait for raiseDueLoads().
    for (RewardedAd* a : adverts_) {
        if (a->state_ == RewardedAd::State::Loading) a->timerMs_ += realDeltaMs;
        if (a->state_ == RewardedAd::State::Showing) {
            a->timerMs_ -= realDeltaMs;
            // Snapping to exactly 0 absorbs the rounding left after many subtractions, which lets
            // the other methods test for the end with a plain comparison to 0. The advert stays
            // Showing until it is closed.
            if (a->timerMs_ <= kReachedMs) a->timerMs_ = 0.0;
        }
    }
    raiseDueLoads();
}

void AdService::raiseDueLoads() {
    auto due = [&](const RewardedAd* a) {
        return a->state_ == RewardedAd::State::Loading && a->timerMs_ + kReachedMs >= settings_.loadTimeMs;
    };
    // Handlers may add, remove or reload adverts, so each event starts a fresh search; the count
    // taken first stops a handler that reloads at once (with a zero load time) from looping here.
    size_t budget = static_cast<size_t>(std::count_if(adverts_.begin(), adverts_.end(), due));
    while (budget-- > 0) {
        auto it = std::find_if(adverts_.begin(), adverts_.end(), due);
        // An earlier handler may have removed or restarted adverts that were counted, so the
        // search can run dry before the budget does.
        if (it == adverts_.end()) return;
        RewardedAd* a = *it;
        // Tested before the counter goes up: with failFirstLoads at 2, the loads that find the
        // counter at 0 and 1 fail and the third succeeds. Loads lost to missing fill count too.
        const bool fails = !settings_.fill || finishedLoads_ < settings_.failFirstLoads;
        ++finishedLoads_;
        if (!fails) {
            // The state changes before the event, so a handler can call show() straight away.
            a->state_ = RewardedAd::State::Ready;
            const auto handler = a->OnAdLoaded;
            raise(handler);
        } else {
            a->state_ = RewardedAd::State::Idle;
            const auto handler = a->OnAdFailedToLoad;
            raise(handler, std::string(settings_.fill ? "Load failed" : "No fill"));
        }
    }
}

void AdService::closeShowing() {
    RewardedAd* a = showingAd();
    if (!a) return;
    const bool earned = a->timerMs_ <= 0.0;  // the countdown snaps to 0 when it ends
    // Leaving Showing first means showing() is already false inside the handlers, which may
    // therefore show another ready advert.
    a->state_ = RewardedAd::State::Closed;
    // Both handlers are copied before either runs: the reward handler may already replace the advert.
    const auto reward = a->OnUserEarnedReward;
    const auto closed = a->OnAdClosed;
    if (earned) raise(reward, AdReward{});
    raise(closed);
}

// The box moves and grows when the countdown ends, and both drawing and presses ask here. For a
// 1080 by 1920 view centred on the origin, the skip button sits at (450, 870), 30 units in from
// both edges; afterwards the close button sits at (0, -384).
AdService::Box AdService::closeBox() const {
    const RewardedAd* a = showingAd();
    if (a && a->timerMs_ > 0.0) {
        // During the countdown: a small skip button in the top right corner.
        return {{viewCenter_.x + viewSize_.x * 0.5f - 90.0f, viewCenter_.y + viewSize_.y * 0.5f - 90.0f},
                {120.0f, 120.0f}};
    }
    return {{viewCenter_.x, viewCenter_.y - viewSize_.y * 0.2f}, {420.0f, 150.0f}};
}

Vec2 AdService::closeButtonCenter() const {
    return closeBox().center;
}

void AdService::setView(Vec2 center, Vec2 size) {
    viewCenter_ = center;
    viewSize_ = size;
}

bool AdService::handlePointerDown(Vec3 world) {
    if (showing()) {
        if (closeBox().contains(world)) closeShowing();
        return true;  // the card covers the screen: presses never reach the game below it
    }
    // The banner is the advertiser's: a press on its band is not the game's.
    const Vec2 size = bannerBandSize();
    // The height test matters: with no loaded banner the box has zero size at the view centre, and
    // contains() includes its edges, so a press exactly there would be swallowed.
    return size.y > 0.0f && Box{bannerBandCenter(), size}.contains(world);
}

Vec2 AdService::bannerBandCenter() const {
    for (const BannerView* b : banners_) {
        if (!b->loaded_) continue;
        const float sign = b->position_ == BannerView::Position::Top ? 1.0f : -1.0f;
        // Half the band is taken off so that its outer edge meets the view's edge: in a view 1920
        // high, a top band is centred 885 above the middle.
        return {viewCenter_.x, viewCenter_.y + sign * (viewSize_.y * 0.5f - kBannerHeight * 0.5f)};
    }
    return viewCenter_;
}

Vec2 AdService::bannerBandSize() const {
    for (const BannerView* b : banners_)
        if (b->loaded_) return {viewSize_.x, kBannerHeight};
    return {};
}

bool AdService::handleBackKey() {
    const RewardedAd* a = showingAd();
    if (!a) return false;
    if (a->timerMs_ <= 0.0) closeShowing();
    return true;
}

void AdService::appendOverlay(DrawList& list, Vec2 worldSize) const {
    // Recorded even though the method is const, because presses arriving after this frame are
    // tested against the view drawn here.
    viewCenter_ = list.cameraCenter;
    viewSize_ = worldSize;
    const Vec2 c = viewCenter_;
    const Color dark{0.08f, 0.08f, 0.1f, 1.0f};  // opaque: nothing of the game shows through
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Color ink{0.15f, 0.15f, 0.15f, 1.0f};

    for (const BannerView* b : banners_) {
        if (!b->loaded_) continue;
        const float sign = b->position_ == BannerView::Position::Top ? 1.0f : -1.0f;
        const Vec2 at{c.x, c.y + sign * (worldSize.y * 0.5f - kBannerHeight * 0.5f)};
        list.commands.push_back(solid(at, {worldSize.x, kBannerHeight}, {0.92f, 0.92f, 0.92f, 1.0f}));
        list.commands.push_back(text(at, {worldSize.x, kBannerHeight}, texts_.banner, 48.0f, ink));
    }

    const RewardedAd* a = showingAd();
    if (!a) return;
    // Appended after the banners, so the card covers them as well as the game.
    list.commands.push_back(solid(c, worldSize, dark));
    list.commands.push_back(
        text({c.x, c.y + worldSize.y * 0.15f}, {worldSize.x, 300.0f}, kAdText, 220.0f, white));
    const Box close = closeBox();
    if (a->timerMs_ > 0.0) {
        // Rounds up, so 5000 ms and 4001 ms both read 5, and the last fraction of a second reads 1
        // rather than 0.
        const int seconds = static_cast<int>(std::ceil(a->timerMs_ / 1000.0));
        char buf[128];
        std::snprintf(buf, sizeof buf, "%s%d%s", texts_.countdownBefore.c_str(), seconds,
                      texts_.countdownAfter.c_str());
        countdown_.assign(buf);  // capacity reserved: no allocation per frame
        list.commands.push_back(text(c, {worldSize.x, 120.0f}, countdown_, 64.0f, white));
        list.commands.push_back(text({c.x, c.y - 110.0f}, {worldSize.x, 90.0f}, texts_.early, 44.0f, white));
        list.commands.push_back(solid(close.center, close.size, {0.3f, 0.3f, 0.3f, 1.0f}));
        list.commands.push_back(text(close.center, close.size, kSkipText, 64.0f, white));
    } else {
        list.commands.push_back(text(c, {worldSize.x, 120.0f}, texts_.earned, 64.0f, white));
        list.commands.push_back(solid(close.center, close.size, {0.95f, 0.75f, 0.2f, 1.0f}));
        list.commands.push_back(text(close.center, close.size, texts_.close, 64.0f, ink));
    }
}

}  // namespace eng
