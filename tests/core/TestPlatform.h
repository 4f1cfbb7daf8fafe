// A scripted platform for the game-data and motion tests: frame times, wall clock, pointer, platform
// id and persistent folder are set by the test; nothing is drawn or played.
#pragma once
#include <string>
#include <vector>

#include "engine/Platform.h"

class TestPlatform : public eng::Platform {
  public:
    double realtime = 0.0;
    float frameDelta = 1.0f / 60.0f;
    eng::DateTime wallClock = eng::DateTime::fromParts(2026, 12, 23, 10, 0, 0, 0);
    eng::PlatformId id = eng::PlatformId::Headless;
    std::string persistentPath = "/persistent";
    std::vector<eng::InputEvent> pending;
    eng::Vec2 screen{1080.0f, 2170.0f};
    int targetFrameRate = -1;

    eng::FrameTiming beginFrame() override {
        realtime += frameDelta;
        return {realtime, frameDelta};
    }
    void pollEvents(std::vector<eng::InputEvent>& out) override {
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }
    eng::Vec2 screenSize() const override { return screen; }
    eng::DateTime wallClockNow() const override { return wallClock; }
    eng::PlatformId platformId() const override { return id; }
    std::string persistentDataPath() const override { return persistentPath; }
    bool readAsset(const std::string&, std::string&) const override { return false; }
    void render(const eng::DrawList&) override {}
    void playSound(const eng::SoundRequest&) override {}
    void setTargetFrameRate(int fps) override { targetFrameRate = fps; }
    void setNeverSleep(bool) override {}
};
