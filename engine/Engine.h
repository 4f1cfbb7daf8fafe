// The engine: owns the running scene's objects, time, random, input, resources, physics, the stand-in
// advertising SDK, and runs frames in a fixed order:
//   1. time from the platform clock          4. start() of components enabled since the last frame,
//   2. input events (pointer, back key,         then the frame steps, in creation order
//      pause, quit) and advert timers        5. deferred destroys, then a requested scene change
//   3. 2D trigger contacts (begin/stay/end)  6. the draw list, handed to the platform
// One engine is current at a time (Engine::current()); behaviours reach it through that.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AdService.h"
#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace eng {

class Button;
class Camera;
class Graphic;

class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(Platform& platform);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    Platform& platform() { return platform_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    Physics2D& physics() { return physics_; }
    AdService& ads() { return ads_; }
    // Sound on or off for the whole game: while muted no play request reaches the backend (stop
    // requests still do, so nothing keeps sounding).
    void setSoundMuted(bool muted) { soundMuted_ = muted; }
    bool soundMuted() const { return soundMuted_; }
    void playSound(const SoundRequest& request) {
        if (!soundMuted_ || request.stop) platform_.playSound(request);
    }
    // The seed of the next particle system made in this engine: each gets its own in creation order,
    // so a run repeats exactly, in a new process or a new engine of the same one.
    uint32_t nextParticleSeed() { return 0x5eed0000u + ++particleSeeds_; }

    // Scenes by build index. loadScene takes effect at the end of the current frame (or at once
    // when no frame is running): the old scene's objects are destroyed, then the builder runs and
    // every object it created is activated.
    void registerScene(int buildIndex, SceneBuilder builder);
    void loadScene(int buildIndex);
    int activeScene() const { return activeScene_; }
    size_t rootCount() const { return roots_.size(); }
    Object* root(size_t i) const { return roots_[i].get(); }
    Object* findObject(const std::string& path) const;  // "Root/Child" from the scene's roots

    // Sorting layers, back to front; unknown names sort as "Default" (index 0).
    void setSortingLayers(std::vector<std::string> names);
    int sortingLayerIndex(const std::string& name) const;

    // Runs one frame. Returns false once the app has quit.
    bool runFrame();
    bool quitRequested() const { return quit_ || quitPending_; }
    // Quits as a player closing the window: the scene is destroyed (its behaviours' onDestroy run).
    // Called during a frame, that happens when the current stage of the frame is over.
    void quit();

    // Handed each frame's input before it is dispatched (null: none); it outlives the engine or is
    // taken back first.
    void observeInput(InputObserver* observer) { inputObserver_ = observer; }

    // Input state of this frame.
    Vec2 pointerScreen() const { return pointer_; }
    // Whether the pointer's last known place (once it has been pressed or moved) lies on the
    // object's rectangle.
    bool pointerOver(const Object& o) const;
    bool pointerHeld() const { return pointerHeld_; }
    bool backKeyDown() const { return backKeyDown_; }
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    Camera* mainCamera() const;
    // The topmost raycast target under a screen point, or null.
    Object* raycast(Vec2 screen) const;

    // Log lines of the game, in order (the state dump shows them; stderr echoes them).
    void log(const std::string& line);
    const std::vector<std::string>& logLines() const { return log_; }

    const DrawList& drawList() const { return drawList_; }
    // Builds the draw list from the current scene without running a frame (screenshots, tests).
    void buildDrawList();
    // What the scene holds but does not show now (closed pages and popups: objects not active in
    // the hierarchy), as the draw list would carry it at rest, seen through the main camera: for a
    // backend that makes their pictures ahead of their first showing. Not in painter's order.
    void buildHiddenDrawList(DrawList& out);

    // Engine-side bookkeeping used by Object and Component.
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void adoptRoot(std::unique_ptr<Object> root);
    std::unique_ptr<Object> releaseRoot(Object* root);
    void scheduleDestroy(Object* o);
    void scheduleDestroy(Component* c);
    bool sceneLive() const { return sceneLive_; }
    void deliverPause(bool paused);
    // A component that became active-and-enabled before its first step: start() comes next frame.
    void queueStart(Component* c) { startQueue_.emplace_back(c); }

  private:
    // Each pointer event of the frame gets the point it lacks, world or screen (both through this
    // frame's camera), before any of them is dispatched.
    void placePointers(bool fromWorldOnly);
    void dispatch(const InputEvent& e);
    bool finishQuit();  // ends a frame in which quit() was called; returns false
    void startPass();
    void updatePass();
    void processDestroys();
    void switchScene(int buildIndex);
    void destroyScene();

    Platform& platform_;
    Time time_;
    Random random_;
    Resources resources_;
    Physics2D physics_;
    AdService ads_;
    uint32_t particleSeeds_ = 0;
    std::map<int, SceneBuilder> scenes_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Component*> components_;  // creation order; null entries are compacted after destroys
    std::vector<Component*> updaters_;    // the subset whose update() is called, creation order
    std::vector<Camera*> cameras_;        // creation order; the first active one is the main camera
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::string> sortingLayers_{"Default"};
    std::vector<InputEvent> events_;
    InputObserver* inputObserver_ = nullptr;
    std::vector<std::string> log_;
    DrawList drawList_;
    struct WorldXf {
        Vec2 position{};
        Vec2 scale{1.0f, 1.0f};
        Vec2 restScale{1.0f, 1.0f};  // without the scales animations pass through
        float rotation = 0.0f;
    };
    struct Drawable {
        Object* object;
        WorldXf xf;
        int layer;
        int order;
        uint32_t seq;
    };
    void collect(Object& o, const WorldXf& parentXf, int layer, int order, uint32_t& seq,
                 std::vector<Drawable>& out) const;
    struct Run {  // consecutive drawables of one (layer, order)
        int layer;
        int order;
        uint32_t begin;
        uint32_t end;
    };
    void collectScene(std::vector<Drawable>& out, std::vector<Run>& runs) const;
    // The world placement and sorting of `o` below its parent; true when it draws something.
    bool enter(const Object& o, const WorldXf& parentXf, int& layer, int& order, WorldXf& xf) const;
    void drawTree(Object& o, const WorldXf& parentXf, int layer, int order);
    void hiddenTree(Object& o, const WorldXf& parentXf, bool hidden, DrawList& out);
    void emit(const Drawable& d, DrawList& out);
    void cameraOf(DrawList& out) const;
    std::vector<Run> runs_;
    std::vector<DrawCommand> sorted_;             // scratch for reordering the draw list, capacity kept
    mutable std::vector<Drawable> rayDrawables_;  // raycasts keep their own lists: no allocation per press
    mutable std::vector<Run> rayRuns_;
    std::vector<Ref<Button>> clicks_;
    int appliedFrameRate_ = -1;
    Ref<Object> pressRef_;
    Vec2 pointer_{};
    bool pointerKnown_ = false;
    bool pointerHeld_ = false;
    bool backKeyDown_ = false;
    bool soundMuted_ = false;
    bool quit_ = false;
    bool quitPending_ = false;
    bool sceneLive_ = false;
    bool inFrame_ = false;
    bool buildingScene_ = false;
    bool compactPending_ = false;
    int activeScene_ = -1;
    uint64_t scenesLoaded_ = 0;
    int pendingScene_ = -1;
};

}  // namespace eng
