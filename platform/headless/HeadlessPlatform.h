// The headless backend: a simulated, repeatable world for automation and tests.
//  - Clock: frame n (counted from 1) ends at n/60 s; every frame's delta is exactly 1/60 s, so game
//    timers advance identically on every run. The wall clock is a fixed start date plus that time,
//    which keeps time-of-day logic (the back key's double press) repeatable too.
//  - Screen: the reference canvas (engine/ReferenceCanvas.h), so the camera maps world units 1:1
//    to pixels.
//  - Input: events queued by the runner are handed to the engine on the next frame, in order.
//  - Output: render() records how many commands each frame drew and, when asked, keeps a deep copy
//    of the last frame's draw list (texts copied, so it outlives the scene) for the screenshot;
//    playSound() counts requests by clip so tests can see what sounded.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "engine/ReferenceCanvas.h"

namespace headless {

class HeadlessPlatform : public eng::Platform {
  public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kScreenWidth = eng::kReferenceCanvas.x;
    static constexpr float kScreenHeight = eng::kReferenceCanvas.y;

    // `assetsDir`: the folder readAsset() reads from. `saveDir`: what persistentDataPath() reports.
    explicit HeadlessPlatform(std::string assetsDir = "", std::string saveDir = ".");

    // The wall clock at time 0 (before the first frame): 2026-01-01 09:00:00.000 local time.
    static eng::DateTime startDate();

    // Replaying a recorded session: from now on the wall clock is `wallClockAtZero` plus the real
    // time given, and each frame takes the milliseconds set before it instead of 1/60 s.
    void startRecordedClock(eng::DateTime wallClockAtZero);
    void setNextFrameMs(int64_t realtimeMs, int64_t deltaMs) {
        nextRealtimeMs_ = realtimeMs;
        nextDeltaMs_ = deltaMs;
    }

    // eng::Platform
    eng::FrameTiming beginFrame() override;
    void pollEvents(std::vector<eng::InputEvent>& out) override;
    eng::Vec2 screenSize() const override { return {kScreenWidth, kScreenHeight}; }
    eng::DateTime wallClockNow() const override;
    eng::PlatformId platformId() const override { return eng::PlatformId::Headless; }
    std::string persistentDataPath() const override { return saveDir_; }
    bool readAsset(const std::string& path, std::string& out) const override;
    void render(const eng::DrawList& list) override;
    // Only a kept frame (for the screenshot) or an observed one is ever looked at; otherwise
    // drawing is skipped.
    bool wantsDrawList() const override { return keepLastFrame_ || observer_ != nullptr; }
    void playSound(const eng::SoundRequest& request) override;
    void setTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    void setNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }

    // Input, delivered on the next frame (screen pixels, origin top left, y down).
    void queue(const eng::InputEvent& event) { pending_.push_back(event); }
    void pointerDown(eng::Vec2 screen) { queue({eng::InputEvent::Type::PointerDown, screen, false}); }
    void pointerMove(eng::Vec2 screen) { queue({eng::InputEvent::Type::PointerMove, screen, false}); }
    void pointerUp(eng::Vec2 screen) { queue({eng::InputEvent::Type::PointerUp, screen, false}); }
    void backKey() { queue({eng::InputEvent::Type::BackKey, {}, false}); }
    void appPause(bool paused) { queue({eng::InputEvent::Type::AppPause, {}, paused}); }
    void quit() { queue({eng::InputEvent::Type::Quit, {}, false}); }
    size_t pendingEvents() const { return pending_.size(); }

    // The simulated clock.
    int64_t frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }
    // Whole milliseconds of game time run, rounded down (a replay: its frames' deltas added up).
    int64_t milliseconds() const {
        return recordedClock_ ? recordedGameMs_ : frames_ * 1000 / kFramesPerSecond;
    }

    // What the engine asked of the backend.
    int targetFrameRate() const { return targetFrameRate_; }
    bool neverSleep() const { return neverSleep_; }
    int64_t renderedFrames() const { return renders_; }
    size_t lastCommandCount() const { return lastCommandCount_; }
    // Play requests per clip (stop requests are counted apart).
    int soundPlays(const std::string& clip) const;
    int soundStops(const std::string& clip) const;
    const std::map<std::string, int>& soundPlayCounts() const { return plays_; }

    // Keep a copy of every rendered frame's draw list (only the last is kept); off by default since
    // it copies each frame. The copy's sprite pointers stay valid while the engine's resources live.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    bool hasLastFrame() const { return hasLastFrame_; }
    const eng::DrawList& lastFrame() const { return lastFrame_; }
    // Handed every frame's draw list as it is rendered (the engine then builds one each frame), so
    // a check can draw the frames of a scripted run.
    void setFrameObserver(std::function<void(const eng::DrawList&)> observer) {
        observer_ = std::move(observer);
    }

  private:
    std::string assetsDir_;
    std::string saveDir_;
    int64_t frames_ = 0;
    bool recordedClock_ = false;
    eng::DateTime recordedWallClock_;
    int64_t nextRealtimeMs_ = 0;
    int64_t nextDeltaMs_ = 0;
    int64_t realtimeMs_ = 0;
    int64_t recordedGameMs_ = 0;
    std::vector<eng::InputEvent> pending_;
    int targetFrameRate_ = -1;
    bool neverSleep_ = false;
    int64_t renders_ = 0;
    size_t lastCommandCount_ = 0;
    std::map<std::string, int> plays_;
    std::map<std::string, int> stops_;
    bool keepLastFrame_ = false;
    bool hasLastFrame_ = false;
    eng::DrawList lastFrame_;
    std::function<void(const eng::DrawList&)> observer_;
    std::deque<std::string> lastFrameStrings_;  // deque: stable addresses for the copied texts
};

}  // namespace headless
