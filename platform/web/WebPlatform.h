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
#include "engine/ReferenceCanvas.h"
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
    // The page's canvas lost what was drawn (a picture or a font came in after a frame went without
    // it): the next frame is drawn whole.
    void redrawWhole() { damage_.invalidate(); }
    // Every frame drawn whole (?fullRedraw=1), as before damage was kept.
    void setFullRedraw(bool on) { damage_.setWholeEveryFrame(on); }
    // For the page's comparison test: the damage of the first command drawn by an object of this
    // name is left out of every frame ("" leaves nothing out).
    void leaveOutDamageOf(std::string objectName) { leftOut_ = std::move(objectName); }
    // For the same test: each frame is also handed to the page whole (ps_page_draw_whole) before
    // it is handed over drawn from its damage, so the page can hold the two against each other.
    void setDrawWholeToo(bool on) { drawWholeToo_ = on; }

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
    int width_ = static_cast<int>(eng::kReferenceCanvas.x);
    int height_ = static_cast<int>(eng::kReferenceCanvas.y);
    double nowMs_ = 0.0;
    double startMs_ = -1.0;
    double lastMs_ = 0.0;
    double gameMs_ = 0.0;
    int64_t frames_ = 0;
    int targetFps_ = -1;
    std::vector<eng::InputEvent> pending_;
    DrawListEncoder encoder_;
    eng::DrawListDamage damage_;
    std::string leftOut_;
    bool drawWholeToo_ = false;
    void sendStrings();
};

}  // namespace webbackend
