// A platform for engine tests: a fixed 1/60 s clock, queued input events, assets from a map, and a
// record of what the engine rendered and asked to sound.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Platform.h"

namespace eng::test {

class FakePlatform : public Platform {
  public:
    FrameTiming beginFrame() override {
        ++frames;
        FrameTiming t;
        t.unscaledDelta = frameDelta;
        now += static_cast<double>(frameDelta);
        t.realtimeSinceStartup = now;
        return t;
    }
    void pollEvents(std::vector<InputEvent>& out) override {
        out.insert(out.end(), pending.begin(), pending.end());
        pending.clear();
    }
    Vec2 screenSize() const override { return screen; }
    DateTime wallClockNow() const override { return DateTime::fromParts(2026, 1, 1, 12, 0, 0, 0); }
    PlatformId platformId() const override { return PlatformId::Headless; }
    std::string persistentDataPath() const override { return "."; }
    bool readAsset(const std::string& path, std::string& out) const override {
        auto it = assets.find(path);
        if (it == assets.end()) return false;
        out = it->second;
        return true;
    }
    void render(const DrawList& list) override {
        ++renders;
        lastCommandCount = list.commands.size();
    }
    bool wantsDrawList() const override { return wantsDraw; }
    void playSound(const SoundRequest& request) override { sounds.push_back(request.clip); }
    void setTargetFrameRate(int fps) override { targetFps = fps; }
    void setNeverSleep(bool on) override { neverSleep = on; }

    // Input helpers: screen pixels, delivered on the next frame.
    void press(Vec2 at) { pending.push_back({InputEvent::Type::PointerDown, at, false}); }
    void release(Vec2 at) { pending.push_back({InputEvent::Type::PointerUp, at, false}); }

    float frameDelta = 1.0f / 60.0f;
    double now = 0.0;
    int frames = 0;
    int renders = 0;
    size_t lastCommandCount = 0;
    bool wantsDraw = true;
    Vec2 screen{1080.0f, 2170.0f};
    std::vector<InputEvent> pending;
    std::map<std::string, std::string> assets;
    std::vector<std::string> sounds;
    int targetFps = -1;
    bool neverSleep = false;
};

// An engine on a fake platform with an empty scene 0 loaded, for tests that build objects by hand.
struct EngineFixture {
    FakePlatform platform;
    Engine engine{platform};
    EngineFixture() {
        engine.registerScene(0, [](Engine&) {});
        engine.loadScene(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
};

}  // namespace eng::test
