#include "app/recording/SessionRecorder.h"

#include <algorithm>
#include <cmath>

SessionRecorder::SessionRecorder(eng::Platform& backend, const RecordingHeader& header)
    : backend_(backend), writer_(header), wallClock_(header.wallClock) {}

eng::FrameTiming SessionRecorder::beginFrame() {
    const eng::FrameTiming real = backend_.beginFrame();
    const int64_t before = realtimeMs_;
    realtimeMs_ = std::max(before, static_cast<int64_t>(std::floor(real.realtimeSinceStartup * 1000.0)));
    const int64_t delta =
        std::max<int64_t>(0, std::llround(static_cast<double>(real.unscaledDelta) * 1000.0));
    // The first frame may carry the start-up's real time; after it a delta never outruns real time.
    deltaMs_ = frames_ == 0 ? std::min(delta, realtimeMs_) : std::min(delta, realtimeMs_ - before);
    ++frames_;
    return eng::FrameTiming::FromMs(realtimeMs_, deltaMs_);
}

void SessionRecorder::takeInput(std::vector<eng::InputEvent>& events) {
    for (eng::InputEvent& e : events) {
        if (!e.pointer()) continue;
        // To a hundredth of a world unit (far below a pixel), and the engine takes that point:
        // played and replayed, it converts the same world point to its own screen.
        e.world = {std::round(e.world.x * 100.0f) / 100.0f, std::round(e.world.y * 100.0f) / 100.0f};
        e.inWorld = true;
    }
    writer_.frame(deltaMs_, realtimeMs_, events);
}

eng::DateTime SessionRecorder::wallClockNow() const {
    return {wallClock_.ticks + realtimeMs_ * eng::DateTime::kTicksPerMillisecond};
}

void SessionRecorder::playSound(const eng::SoundRequest& request) {
    if (!request.stop) ++soundPlays_[request.clip];
    backend_.playSound(request);
}
