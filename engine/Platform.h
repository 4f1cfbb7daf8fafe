// Everything outside the process that the engine needs: clock, input, screen, files, rendering,
// sound. The headless backend simulates it; the SDL backend talks to a real window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace eng {

struct InputEvent {
    enum class Type : uint8_t { PointerDown, PointerMove, PointerUp, BackKey, AppPause, Quit };
    Type type = Type::PointerMove;
    Vec2 screen{};        // pixels, origin top left, y down
    bool paused = false;  // AppPause: true = to the background
};

struct FrameTiming {
    double realtimeSinceStartup = 0.0;  // seconds
    float unscaledDelta = 0.0f;         // seconds since the previous frame
};

enum class PlatformId : uint8_t { Linux, Windows, OSX, Android, WebGL, Headless };

// Sound requests the engine forwards; backends that cannot play simply ignore them.
struct SoundRequest {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool stop = false;  // stop this clip
};

class Platform {
public:
    virtual ~Platform() = default;
    // Called at the start of every frame; returns this frame's time.
    virtual FrameTiming beginFrame() = 0;
    // Appends the input events that arrived since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual Vec2 screenSize() const = 0;  // pixels
    virtual DateTime wallClockNow() const = 0;
    virtual PlatformId platformId() const = 0;
    virtual std::string persistentDataPath() const = 0;
    // Reads a file of the game's assets (path relative to the assets folder); false when missing.
    virtual bool readAsset(const std::string& path, std::string& out) const = 0;
    virtual void render(const DrawList& list) = 0;
    // False for a backend that shows nothing this frame (headless without a screenshot): the engine
    // then skips building the draw list and hands render() an empty one.
    virtual bool wantsDrawList() const { return true; }
    virtual void playSound(const SoundRequest& request) = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual void setNeverSleep(bool neverSleep) = 0;
};

}  // namespace eng
