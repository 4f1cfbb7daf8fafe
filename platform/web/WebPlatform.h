// The browser backend (WebAssembly, built with emscripten). The page (platform/web/page.js) owns
// the canvas, the clock and the input: each animation frame it hands this platform the time and
// the canvas's pixel size, queues the pointer, back key and visibility events it saw, then runs one
// engine frame. render() encodes the draw list (DrawListEncoder) and passes it to the page, which
// draws it on the canvas; sounds are forwarded to the page's Web Audio player.
//
// Assets the game code reads (sprites.txt, skeleton data, fonts.txt) are packed into the module's
// file system under assetsDir; art and sounds are fetched by the page itself.
#pragma once
#include <string>
#include <vector>

#include "engine/Platform.h"
#include "platform/web/DrawListEncoder.h"

namespace webbackend {

class WebPlatform : public eng::Platform {
  public:
    WebPlatform(std::string assetsDir, std::string saveDir);

    // From the page, before a frame.
    void setFrameTime(double nowMs) { nowMs_ = nowMs; }
    void setScreenSize(int width, int height);
    void queue(const eng::InputEvent& event) { pending_.push_back(event); }
    int targetFrameRate() const { return targetFps_; }
    int64_t frames() const { return frames_; }
    double milliseconds() const { return gameMs_; }

    // eng::Platform
    eng::FrameTiming beginFrame() override;
    void pollEvents(std::vector<eng::InputEvent>& out) override;
    eng::Vec2 screenSize() const override {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    eng::DateTime wallClockNow() const override;
    eng::PlatformId platformId() const override { return eng::PlatformId::WebGL; }
    std::string persistentDataPath() const override { return saveDir_; }
    bool readAsset(const std::string& path, std::string& out) const override;
    void render(const eng::DrawList& list) override;
    void playSound(const eng::SoundRequest& request) override;
    void setTargetFrameRate(int fps) override { targetFps_ = fps; }
    void setNeverSleep(bool neverSleep) override;

  private:
    std::string assetsDir_;
    std::string saveDir_;
    int width_ = 1080;
    int height_ = 2170;
    double nowMs_ = 0.0;
    double startMs_ = -1.0;
    double lastMs_ = 0.0;
    double gameMs_ = 0.0;
    int64_t frames_ = 0;
    int targetFps_ = -1;
    std::vector<eng::InputEvent> pending_;
    DrawListEncoder encoder_;
};

}  // namespace webbackend
