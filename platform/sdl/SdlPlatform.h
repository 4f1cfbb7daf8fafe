// The desktop backend: an SDL2 window in portrait, a real clock paced to the target frame rate,
// mouse and touch as the pointer, Escape as the back key, the window's close button as quitting,
// minimising or losing focus as the app's pause (true), coming back as its end (false); sound
// through SDL2_mixer; art and labels drawn by DrawListRenderer.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawListDamage.h"
#include "engine/Platform.h"
#include "platform/sdl/AssetFolder.h"
#include "platform/sdl/DeviceNodes.h"
#include "platform/sdl/RendererPick.h"

namespace sdlbackend {

class ConnectionWait;
class DrawListRenderer;
class SoundPlayer;

struct SdlPlatformConfig {
    std::string assetsDir = "assets";
    std::string saveDir = ".";  // what persistentDataPath() reports
    int width = 540;            // the window's size before the display fit
    int height = 1085;
    std::string title = "Potion Shop";
    // Shrinks the window (keeping its shape) when the display is too small for it.
    bool fitDisplay = true;
    // Written from the last drawn frame when the window is closed (empty: none).
    std::string screenshotPath;
    // Prints the wall-clock time of the first presented frame to stderr (start-up measurement).
    bool reportFirstFrame = false;
    // Auto: SDL's accelerated renderer where the machine offers one, else software (also when
    // the accelerated one is OpenGL on the CPU: see RendererPick). A chosen accelerated renderer
    // that cannot start falls back to software too (with a note on stderr).
    RendererChoice renderer = RendererChoice::Auto;
    // What /dev holds, where auto looks for a GPU before starting a driver (tests give their own).
    std::function<DeviceNodes()> deviceNodes = ListDeviceNodes;
    // One line per presented frame ("frame ms pixels": from the start of its update to the
    // present, and the pixels it drew); empty: none.
    std::string frameTimesPath;
    // Every frame drawn and presented whole, as when no damage was kept (to compare the two, or to
    // rule out a fault in the damage).
    bool fullRedraw = false;
};

class SdlPlatform : public eng::Platform {
  public:
    explicit SdlPlatform(SdlPlatformConfig config);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False when the window could not be made; error() says why.
    bool ok() const { return window_ && renderer_; }
    const std::string& error() const { return error_; }
    // The renderer in use: SDL's driver name, whether it is accelerated, and whether it is the
    // software fallback for an accelerated one that could not start.
    const std::string& rendererName() const { return rendererName_; }
    bool accelerated() const { return accelerated_; }
    bool fellBack() const { return fellBack_; }
    // Why this renderer (also in the first-frame report).
    const std::string& rendererWhy() const { return rendererWhy_; }

    // eng::Platform
    eng::FrameTiming beginFrame() override;
    void pollEvents(std::vector<eng::InputEvent>& out) override;
    eng::Vec2 screenSize() const override;
    eng::DateTime wallClockNow() const override;
    eng::PlatformId platformId() const override { return eng::PlatformId::Linux; }
    std::string persistentDataPath() const override { return config_.saveDir; }
    bool readAsset(const std::string& path, std::string& out) const override {
        return assets_.read(path, out);
    }
    void render(const eng::DrawList& list) override;
    void playSound(const eng::SoundRequest& request) override;
    void setTargetFrameRate(int fps) override { targetFps_ = fps; }
    void setNeverSleep(bool neverSleep) override;

    // What the scene holds but does not show (Engine::buildHiddenDrawList): its pictures are made
    // ahead on threads of their own in the frames after the first, so a page's first opening does
    // not wait for its art.
    void setHiddenPictures(std::function<void(eng::DrawList& out)> source) {
        hiddenPictures_ = std::move(source);
    }

    // PNG of the last frame drawn (redrawn from its draw list, which must still be alive: call it
    // between frames), at the window's pixel size.
    bool writeScreenshot(const std::string& path, std::string* error);
    bool soundAvailable() const;

  private:
    eng::Vec2 toScreen(float windowX, float windowY) const;
    void notifyPause(bool paused, std::vector<eng::InputEvent>& out);
    void handle(const SDL_Event& e, std::vector<eng::InputEvent>& out);
    void startSound();
    void reportFirstFrame();
    bool createRenderer();
    bool waitForInput(int ms);
    bool takeQueued();

    SdlPlatformConfig config_;
    AssetFolder assets_;
    std::string error_;
    bool videoUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawListRenderer> drawer_;
    std::unique_ptr<SoundPlayer> sound_;
    const eng::DrawList* lastList_ = nullptr;  // the engine's list, alive between frames
    eng::DrawListDamage damage_;
    std::vector<SDL_Event> waited_;  // taken from the queue while waiting for the frame
    std::unique_ptr<ConnectionWait> connection_;
    std::vector<SDL_Rect> presentRects_;
    std::function<void(eng::DrawList&)> hiddenPictures_;
    eng::DrawList hidden_;
    std::string rendererName_;
    bool accelerated_ = false;
    bool fellBack_ = false;
    std::string rendererWhy_;
    std::FILE* frameTimes_ = nullptr;
    uint64_t frameNumber_ = 0;
    uint64_t updateStart_ = 0;  // when the current frame's update began
    uint64_t start_ = 0;
    uint64_t lastFrame_ = 0;
    uint64_t nextDue_ = 0;  // when the next frame is due
    uint64_t frequency_ = 1;
    bool firstFrame_ = true;
    bool presented_ = false;
    bool soundStarted_ = false;
    int targetFps_ = -1;
    bool paused_ = false;
    bool minimised_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    bool mouseDown_ = false;
};

}  // namespace sdlbackend
