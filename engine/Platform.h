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
    // A pointer's point in world units (y up, origin at the canvas centre). The engine works it out
    // from `screen` as it takes the event; an event made `inWorld` (a replayed one) is placed on the
    // engine's screen from it instead.
    Vec2 world{};
    bool inWorld = false;

    bool pointer() const {
        return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp;
    }
};

// Sees each frame's input as the engine takes it, every pointer's world point worked out (the
// session recorder writes it down). It may settle a pointer on a world point of its own, making it
// `inWorld`; the engine then takes the pointer there.
class InputObserver {
  public:
    virtual ~InputObserver() = default;
    virtual void takeInput(std::vector<InputEvent>& events) = 0;
};

struct FrameTiming {
    double realtimeSinceStartup = 0.0;  // seconds
    float unscaledDelta = 0.0f;         // seconds since the previous frame

    // From whole milliseconds: the session recorder hands a played session's engine the same
    // numbers a replay's backend hands it.
    static FrameTiming FromMs(int64_t realtimeMs, int64_t deltaMs) {
        return {static_cast<double>(realtimeMs) / 1000.0, static_cast<float>(deltaMs) / 1000.0f};
    }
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
