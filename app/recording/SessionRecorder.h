// Records a played session: a Platform that stands between the engine and the real backend (the
// window, the browser page), and the engine's input observer, writing down frame by frame what the
// engine got.
//
// To make the session repeatable from what it writes, it hands the engine the backend's time in
// whole milliseconds (real time floored, the delta rounded and never past the real time's step) and
// a wall clock that is the start's plus that real time; the headless replay gives the engine the
// same numbers. Pointer events are written at the world point the engine worked out for them, to a
// hundredth, and the engine takes the pointer at that point: a replay on another screen size
// presses the same places.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/recording/Recording.h"
#include "app/recording/RecordingWriter.h"
#include "engine/Platform.h"

class SessionRecorder : public eng::Platform, public eng::InputObserver {
  public:
    SessionRecorder(eng::Platform& backend, const RecordingHeader& header);

    RecordingWriter& writer() { return writer_; }

    // eng::InputObserver: the frame's input, written down (install with Engine::observeInput).
    void takeInput(std::vector<eng::InputEvent>& events) override;

    // eng::Platform: time and the wall clock are recorded; the rest goes to the backend.
    eng::FrameTiming beginFrame() override;
    void pollEvents(std::vector<eng::InputEvent>& out) override { backend_.pollEvents(out); }
    eng::DateTime wallClockNow() const override;
    eng::Vec2 screenSize() const override { return backend_.screenSize(); }
    eng::PlatformId platformId() const override { return backend_.platformId(); }
    std::string persistentDataPath() const override { return backend_.persistentDataPath(); }
    bool readAsset(const std::string& path, std::string& out) const override {
        return backend_.readAsset(path, out);
    }
    void render(const eng::DrawList& list) override { backend_.render(list); }
    bool wantsDrawList() const override { return backend_.wantsDrawList(); }
    void playSound(const eng::SoundRequest& request) override;
    // The sound requests forwarded to the backend, by clip (stops not counted), as the headless
    // backend counts them: the state a session ends in names them.
    const std::map<std::string, int>& soundPlayCounts() const { return soundPlays_; }
    void setTargetFrameRate(int fps) override { backend_.setTargetFrameRate(fps); }
    void setNeverSleep(bool neverSleep) override { backend_.setNeverSleep(neverSleep); }

  private:
    eng::Platform& backend_;
    RecordingWriter writer_;
    eng::DateTime wallClock_;
    int64_t frames_ = 0;
    int64_t realtimeMs_ = 0;
    int64_t deltaMs_ = 0;
    std::map<std::string, int> soundPlays_;
};
