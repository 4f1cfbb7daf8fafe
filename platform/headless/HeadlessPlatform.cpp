/*
 * Runs the engine without a window, on time that moves only when beginFrame() is called. Normally
 * the frame count alone yields both seconds() and the wall clock. In a replay, the values handed
 * over through setNextFrameMs() take its place. Draw and sound requests end up as counters, plus a
 * copy of the last draw list when one is kept.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <fstream>
#include <sstream>

namespace headless {

HeadlessPlatform::HeadlessPlatform(std::string assetsDir, std::string saveDir)
    : assetsDir_(std::move(assetsDir)), saveDir_(std::move(saveDir)) {}

eng::DateTime HeadlessPlatform::startDate() {
    return eng::DateTime::fromParts(2026, 1, 1, 9, 0, 0, 0);
}

void HeadlessPlatform::startRecordedClock(eng::DateTime wallClockAtZero) {
    recordedClock_ = true;
    recordedWallClock_ = wallClockAtZero;
}

eng::FrameTiming HeadlessPlatform::beginFrame() {
    ++frames_;
    if (recordedClock_) {
        // The wall clock reads realtimeMs_, so a time set for the next frame doesn't show there
        // until that frame begins.
        realtimeMs_ = nextRealtimeMs_;
        recordedGameMs_ += nextDeltaMs_;
        return eng::FrameTiming::FromMs(nextRealtimeMs_, nextDeltaMs_);
    }
    eng::FrameTiming t;
    t.realtimeSinceStartup = seconds();
    t.unscaledDelta = 1.0f / static_cast<float>(kFramesPerSecond);
    return t;
}

void HeadlessPlatform::pollEvents(std::vector<eng::InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

eng::DateTime HeadlessPlatform::wallClockNow() const {
    if (recordedClock_) return {recordedWallClock_.ticks + realtimeMs_ * eng::DateTime::kTicksPerMillisecond};
    // Exact ticks from the frame count (no floating drift over long runs).
    constexpr int64_t kTicksPerSecond = eng::DateTime::kTicksPerMillisecond * 1000;
    // Multiplying before dividing keeps fractions of a second: frame 90 gives 1.5 s, where 90 / 60
    // first would give 1 s.
    return {startDate().ticks + frames_ * kTicksPerSecond / kFramesPerSecond};
}

bool HeadlessPlatform::readAsset(const std::string& path, std::string& out) const {
    // Asset paths are relative and stay inside the assets folder.
    if (assetsDir_.empty() || path.empty() || path[0] == '/' || path.find("..") != std::string::npos)
        return false;
    std::ifstream in(assetsDir_ + "/" + path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    // Assigned only after the whole read succeeded, so on failure the caller's string keeps its
    // old content.
    out = buf.str();
    return true;
}

void HeadlessPlatform::render(const eng::DrawList& list) {
    ++renders_;
    lastCommandCount_ = list.commands.size();
    if (observer_) observer_(list);
    if (!keepLastFrame_) return;
    lastFrame_ = list;
    lastFrameStrings_.clear();
    for (eng::DrawCommand& c : lastFrame_.commands) {
        // The copied command still points at the caller's text, so it is redirected to a string
        // owned here.
        if (c.text) c.text = &lastFrameStrings_.emplace_back(*c.text);
        if (c.font) c.font = &lastFrameStrings_.emplace_back(*c.font);
    }
    hasLastFrame_ = true;
}

void HeadlessPlatform::playSound(const eng::SoundRequest& request) {
    if (request.stop) {
        ++stops_[request.clip];
    } else {
        ++plays_[request.clip];
    }
}

int HeadlessPlatform::soundPlays(const std::string& clip) const {
    // Looking up with find() adds no zero entry for a clip that never played.
    auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

int HeadlessPlatform::soundStops(const std::string& clip) const {
    auto it = stops_.find(clip);
    return it == stops_.end() ? 0 : it->second;
}

}  // namespace headless
