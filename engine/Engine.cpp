#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Assert.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/ReferenceCanvas.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
// Live engines in creation order: when the current one goes, the newest remaining one takes over.
std::vector<Engine*>& liveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(Platform& platform) : platform_(platform), resources_(platform) {
    // The first engine of a process, or one made after every other has gone, starts numbering its
    // objects as a new process would.
    HandleRegistry::instance().restartSlots();
    liveEngines().push_back(this);
    g_current = this;
    sortingLayers_ = {"Default"};
}

Engine::~Engine() {
    Engine* const before = g_current;
    g_current = this;
    // Objects made by onDestroy calls of the scene go in further rounds, while this engine is current.
    for (int round = 0; round < 4 && !roots_.empty(); ++round) destroyScene();
    processDestroys();
    roots_.clear();
    resources_.clear();  // templates are objects: free them while this engine is current
    auto& live = liveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Another engine that was current stays so; when this one was, the newest remaining one is.
    g_current = before != this ? before : (live.empty() ? nullptr : live.back());
}

Engine& Engine::current() {
    return *g_current;
}
bool Engine::hasCurrent() {
    return g_current != nullptr;
}

void Engine::registerScene(int buildIndex, SceneBuilder builder) {
    scenes_[buildIndex] = std::move(builder);
}

void Engine::loadScene(int buildIndex) {
    if (!scenes_.count(buildIndex)) {
        log("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // During a frame, or while a scene is being built or woken (a builder or an awake() asking for
    // another scene), the change waits; switching there would free the caller's objects.
    if (inFrame_ || buildingScene_) {
        pendingScene_ = buildIndex;
    } else {
        switchScene(buildIndex);
    }
}

void Engine::switchScene(int buildIndex) {
    // A bounded chain: a scene whose start-up asks for another scene gets it right after.
    for (int hop = 0; hop < 8; ++hop) {
        buildingScene_ = true;
        destroyScene();
        processDestroys();
        sceneLive_ = false;
        activeScene_ = buildIndex;
        ++scenesLoaded_;
        const SceneBuilder builder = scenes_[buildIndex];  // a copy: the builder may register scenes
        builder(*this);
        sceneLive_ = true;
        // Activate what the builder made, root by root in creation order.
        for (size_t i = 0; i < roots_.size(); ++i) {
            Object* r = roots_[i].get();
            r->setInScene(true);
            r->refreshActivation();
        }
        buildingScene_ = false;
        if (inFrame_ || pendingScene_ < 0) return;
        buildIndex = pendingScene_;
        pendingScene_ = -1;
    }
}

void Engine::destroyScene() {
    for (auto& r : roots_) Object::destroy(r.get());
    sceneLive_ = false;
    processDestroys();
    // The draw list points at the texts of the objects just freed.
    drawList_.clear();
}

Object* Engine::findObject(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->isDestroyed() || r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        if (Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Engine::setSortingLayers(std::vector<std::string> names) {
    sortingLayers_ = std::move(names);
    if (sortingLayers_.empty()) sortingLayers_.push_back("Default");
}

int Engine::sortingLayerIndex(const std::string& name) const {
    for (size_t i = 0; i < sortingLayers_.size(); ++i)
        if (sortingLayers_[i] == name) return static_cast<int>(i);
    return 0;
}

void Engine::registerComponent(Component* c) {
    components_.push_back(c);
    if (c->wantsUpdate()) updaters_.push_back(c);
    if (auto* col = dynamic_cast<Collider2D*>(c)) physics_.registerCollider(col);
    if (auto* cam = dynamic_cast<Camera*>(c)) cameras_.push_back(cam);
}

void Engine::unregisterComponent(Component* c) {
    auto drop = [&](std::vector<Component*>& v) {
        auto it = std::find(v.begin(), v.end(), c);
        if (it != v.end()) *it = nullptr;
    };
    drop(components_);
    drop(updaters_);
    compactPending_ = true;
    if (auto* col = dynamic_cast<Collider2D*>(c)) physics_.unregisterCollider(col);
    if (auto* cam = dynamic_cast<Camera*>(c))
        cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), cam), cameras_.end());
}

void Engine::adoptRoot(std::unique_ptr<Object> root) {
    roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Engine::releaseRoot(Object* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Engine::scheduleDestroy(Object* o) {
    destroyObjects_.emplace_back(o);
}

void Engine::scheduleDestroy(Component* c) {
    c->destroyed_ = true;
    destroyComponents_.emplace_back(c);
}

void Engine::processDestroys() {
    // Components first: each gets onDisable (when live) and onDestroy (when it had been set up).
    while (!destroyComponents_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(destroyComponents_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            Object& owner = c->gameObject();
            if (c->liveEnabled_) {
                c->liveEnabled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            unregisterComponent(c);
            owner.forgetPart(c);
            auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                                   [&](auto& p) { return p.get() == c; });
            if (it != owner.components_.end()) {
                HandleRegistry::instance().release(c->handle_);
                owner.components_.erase(it);
            }
        }
    }
    while (!destroyObjects_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(destroyObjects_);
        for (auto& ref : batch) {
            Object* o = ref.get();
            if (!o) continue;  // freed with an ancestor
            // Deactivate (onDisable, parent first), then onDestroy over the subtree.
            o->refreshActivation();
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* at = stack.back();
                stack.pop_back();
                for (size_t i = 0; i < at->components_.size(); ++i) {
                    Component* c = at->components_[i].get();
                    if (c->awoken_ && !c->destroyed_) {
                        ENG_ASSERT(!c->liveEnabled_, "a component hears onDisable before onDestroy");
                        c->destroyed_ = true;
                        c->onDestroy();
                    }
                }
                for (size_t i = at->children_.size(); i-- > 0;) stack.push_back(at->children_[i].get());
            }
            if (Object* p = o->parent_) {
                p->detachChild(o);  // unique_ptr dies here
            } else {
                releaseRoot(o);
            }
        }
    }
    if (compactPending_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), nullptr), updaters_.end());
        compactPending_ = false;
    }
}

void Engine::deliverPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->liveEnabled_) c->onAppPause(paused);
    }
}

void Engine::quit() {
    if (quit_ || quitPending_) return;
    // Inside a frame the caller may be a component of the scene: destroying it under the caller's
    // feet would leave the frame walking freed objects, so the frame stops at its next stage.
    if (inFrame_) {
        quitPending_ = true;
        return;
    }
    destroyScene();
    quit_ = true;
}

bool Engine::finishQuit() {
    inFrame_ = false;
    quitPending_ = false;
    destroyScene();
    quit_ = true;
    return false;
}

void Engine::log(const std::string& line) {
    log_.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

Camera* Engine::mainCamera() const {
    for (Camera* cam : cameras_)
        if (cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

Vec3 Engine::screenToWorld(Vec2 screen) const {
    if (Camera* cam = mainCamera()) return cam->screenToWorld(screen, platform_.screenSize());
    const Vec2 size = platform_.screenSize();
    return {screen.x - size.x * 0.5f, size.y * 0.5f - screen.y, 0.0f};
}

Vec2 Engine::worldToScreen(Vec3 world) const {
    if (Camera* cam = mainCamera()) return cam->worldToScreen(world, platform_.screenSize());
    const Vec2 size = platform_.screenSize();
    return {world.x + size.x * 0.5f, size.y * 0.5f - world.y};
}

bool Engine::runFrame() {
    if (quit_) return false;
    g_current = this;  // the behaviours of this engine's scene reach it through current()
    inFrame_ = true;
    backKeyDown_ = false;

    // 1. Time.
    if (time_.targetFrameRate() != appliedFrameRate_) {
        appliedFrameRate_ = time_.targetFrameRate();
        platform_.setTargetFrameRate(appliedFrameRate_);
    }
    const FrameTiming timing = platform_.beginFrame();
    time_.advance(timing.realtimeSinceStartup, timing.unscaledDelta);

    // 2. Input and the advertising SDK's timers. The advert card covers the camera's view; its
    //    close control is placed before the presses of this frame are handled.
    if (Camera* cam = mainCamera()) {
        const Vec3 c = cam->gameObject().worldPosition();
        const float halfH = cam->halfHeight();
        ads_.setView({c.x, c.y}, {halfH * 2.0f * (kReferenceCanvas.x / kReferenceCanvas.y), halfH * 2.0f});
    }
    events_.clear();
    platform_.pollEvents(events_);
    placePointers(false);
    if (inputObserver_) {
        inputObserver_->takeInput(events_);
        placePointers(true);
    }
    for (const InputEvent& e : events_) {
        dispatch(e);
        if (quitPending_) return finishQuit();
    }
    ads_.step(static_cast<double>(timing.unscaledDelta) * 1000.0);

    // 3. Trigger contacts.
    physics_.step();
    if (quitPending_) return finishQuit();

    // 4. First-frame calls, then frame steps in creation order; components added during the pass
    //    step from the next frame.
    startPass();
    updatePass();
    if (quitPending_) return finishQuit();

    // 5. Deferred destroys, then a requested scene change.
    processDestroys();
    if (pendingScene_ >= 0) {
        const int next = pendingScene_;
        pendingScene_ = -1;
        switchScene(next);
    }

    // 6. Draw (unless the backend would not look at it).
    if (platform_.wantsDrawList()) {
        buildDrawList();
    } else {
        drawList_.clear();
    }
    platform_.render(drawList_);
    inFrame_ = false;
    return !quit_;
}

void Engine::startPass() {
    // Every start() of the frame runs before any update(), so a step may rely on what the others
    // set up. Components enabled inside a start() start in the next round (a few rounds at most;
    // the rest wait for the next frame).
    for (int round = 0; round < 4 && !startQueue_.empty(); ++round) {
        startBatch_.swap(startQueue_);
        for (const Ref<Component>& ref : startBatch_) {
            Component* c = ref.get();
            if (!c || c->started_ || !c->liveEnabled_ || c->destroyed_) continue;
            ENG_ASSERT(c->awoken_, "a component starts after it woke");
            c->started_ = true;
            c->start();
        }
        startBatch_.clear();
    }
}

void Engine::updatePass() {
    const size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (!c || !c->started_ || !c->liveEnabled_ || c->destroyed_) continue;
        c->update();
    }
}

void Engine::placePointers(bool fromWorldOnly) {
    for (InputEvent& e : events_) {
        if (!e.pointer()) continue;
        if (e.inWorld) {
            e.screen = worldToScreen({e.world.x, e.world.y, 0.0f});
        } else if (!fromWorldOnly) {
            const Vec3 w = screenToWorld(e.screen);
            e.world = {w.x, w.y};
        }
    }
}

void Engine::dispatch(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerMove:
            pointer_ = e.screen;
            pointerKnown_ = true;
            break;
        case InputEvent::Type::PointerDown: {
            pointer_ = e.screen;
            pointerKnown_ = true;
            pointerHeld_ = true;
            if (ads_.handlePointerDown(screenToWorld(e.screen))) break;
            Object* target = raycast(e.screen);
            for (Object* o = target; o; o = o->parent()) {
                bool takes = false;
                for (size_t i = 0; i < o->componentCount(); ++i) {
                    Component* c = o->componentAt(i);
                    if (c->receivesPointer() && c->isActiveAndEnabled()) takes = true;
                }
                if (!takes) continue;
                // A guarded button that has just appeared under the finger ignores presses until armed.
                if (const Button* b = o->getComponent<Button>();
                    b && b->isActiveAndEnabled() && b->arming(time_.realtimeSinceStartupAsDouble() * 1000.0))
                    break;
                pressRef_ = o;
                for (size_t i = 0; i < o->componentCount(); ++i) {
                    Component* c = o->componentAt(i);
                    if (c->isActiveAndEnabled()) c->onPointerDown();
                }
                break;
            }
            break;
        }
        case InputEvent::Type::PointerUp: {
            pointer_ = e.screen;
            pointerHeld_ = false;
            Object* pressed = pressRef_.get();
            pressRef_.reset();
            if (!pressed) break;
            // A button clicks when the release is over the object the press began on.
            // A press that began before the advert card opened ends without a click: the card
            // takes every press while it shows.
            bool over = false;
            if (!ads_.showing())
                for (Object* o = raycast(e.screen); o; o = o->parent())
                    if (o == pressed) over = true;
            std::vector<Ref<Button>>& clicks = clicks_;
            clicks.clear();
            for (size_t i = 0; i < pressed->componentCount(); ++i) {
                Component* c = pressed->componentAt(i);
                if (!c->isActiveAndEnabled()) continue;
                c->onPointerUp();
                if (auto* b = dynamic_cast<Button*>(c); b && over && b->interactable()) clicks.push_back(b);
            }
            for (const Ref<Button>& b : clicks)
                if (b) b->click();
            break;
        }
        case InputEvent::Type::BackKey:
            if (ads_.handleBackKey()) break;
            backKeyDown_ = true;
            break;
        case InputEvent::Type::AppPause:
            deliverPause(e.paused);
            break;
        case InputEvent::Type::Quit:
            quit();
            break;
    }
}

namespace {
// For components of an object already known to be active in the hierarchy.
inline bool live(const Component* c) {
    return c && c->enabled() && !c->isDestroyed();
}
// A bone's world scale in the setup pose: what its attachments rest at while clips scale them.
Vec2 setupWorldScale(const SkeletonData& data, int bone) {
    Vec2 k{1.0f, 1.0f};
    for (int b = bone; b >= 0 && static_cast<size_t>(b) < data.bones().size();
         b = data.bones()[static_cast<size_t>(b)].parent) {
        const Vec2 s = data.bones()[static_cast<size_t>(b)].scale;
        k = {k.x * s.x, k.y * s.y};
    }
    return k;
}
}  // namespace

bool Engine::enter(const Object& o, const WorldXf& parentXf, int& layer, int& order, WorldXf& xf) const {
    const Vec3 lp = o.localPosition();
    const Vec2 r = rotate({lp.x * parentXf.scale.x, lp.y * parentXf.scale.y}, parentXf.rotation);
    xf.position = {parentXf.position.x + r.x, parentXf.position.y + r.y};
    xf.scale = {parentXf.scale.x * o.localScale().x, parentXf.scale.y * o.localScale().y};
    const Vec2 rest = o.restLocalScale();
    xf.restScale = {parentXf.restScale.x * rest.x, parentXf.restScale.y * rest.y};
    xf.rotation = parentXf.rotation + o.localRotation();
    const Object::DrawParts& parts = o.drawParts();
    if (live(parts.canvas) && (parts.canvas->overrideSorting() || layer < 0)) {
        layer = sortingLayerIndex(parts.canvas->sortingLayerName());
        order = parts.canvas->sortingOrder();
    }
    return live(parts.image) || live(parts.text) || live(parts.skeleton) || live(parts.particles);
}

void Engine::collect(Object& o, const WorldXf& parentXf, int layer, int order, uint32_t& seq,
                     std::vector<Drawable>& out) const {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    WorldXf xf;
    if (enter(o, parentXf, layer, order, xf)) out.push_back({&o, xf, layer < 0 ? 0 : layer, order, seq++});
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), xf, layer, order, seq, out);
}

void Engine::drawTree(Object& o, const WorldXf& parentXf, int layer, int order) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    WorldXf xf;
    if (enter(o, parentXf, layer, order, xf)) {
        const int l = layer < 0 ? 0 : layer;
        const uint32_t at = static_cast<uint32_t>(drawList_.commands.size());
        if (runs_.empty() || runs_.back().layer != l || runs_.back().order != order)
            runs_.push_back({l, order, at, at});
        emit({&o, xf, l, order, 0}, drawList_);
        runs_.back().end = static_cast<uint32_t>(drawList_.commands.size());
    }
    for (size_t i = 0; i < o.childCount(); ++i) drawTree(*o.child(i), xf, layer, order);
}

void Engine::collectScene(std::vector<Drawable>& out, std::vector<Run>& runs) const {
    out.clear();
    runs.clear();
    uint32_t seq = 0;
    const WorldXf identity;
    for (size_t i = 0; i < roots_.size(); ++i) collect(*roots_[i], identity, -1, 0, seq, out);
    // Painter's order is (layer, order, hierarchy order). The list is in hierarchy order already
    // and a canvas's subtree is contiguous, so sorting the runs of equal (layer, order) by their
    // first element gives the same order as sorting every element, for a fraction of the work.
    for (uint32_t i = 0; i < out.size(); ++i) {
        if (runs.empty() || runs.back().layer != out[i].layer || runs.back().order != out[i].order)
            runs.push_back({out[i].layer, out[i].order, i, i});
        runs.back().end = i + 1;
    }
    std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.begin < y.begin;
    });
}

void Engine::cameraOf(DrawList& out) const {
    out.scene = scenesLoaded_;
    if (Camera* cam = mainCamera()) {
        out.viewport = cam->viewport();
        out.clearColor = cam->background();
        const Vec3 c = cam->gameObject().worldPosition();
        out.cameraCenter = {c.x, c.y};
        out.cameraHalfHeight = cam->halfHeight();
    }
}

void Engine::buildHiddenDrawList(DrawList& out) {
    out.clear();
    cameraOf(out);
    const WorldXf identity;
    for (size_t i = 0; i < roots_.size(); ++i) hiddenTree(*roots_[i], identity, false, out);
}

void Engine::hiddenTree(Object& o, const WorldXf& parentXf, bool hidden, DrawList& out) {
    if (o.isDestroyed()) return;
    hidden = hidden || !o.activeInHierarchy();
    int layer = 0, order = 0;
    WorldXf xf;
    if (enter(o, parentXf, layer, order, xf) && hidden) emit({&o, xf, 0, 0, 0}, out);
    for (size_t i = 0; i < o.childCount(); ++i) hiddenTree(*o.child(i), xf, hidden, out);
}

void Engine::buildDrawList() {
    drawList_.clear();
    cameraOf(drawList_);
    // One pass in hierarchy order, emitting as it goes; the runs of equal (layer, order) are put
    // in painter's order afterwards, which is only needed when a canvas changes the sorting.
    runs_.clear();
    const WorldXf identity;
    for (size_t i = 0; i < roots_.size(); ++i) drawTree(*roots_[i], identity, -1, 0);
    const auto runLess = [](const Run& x, const Run& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.begin < y.begin;
    };
    if (!std::is_sorted(runs_.begin(), runs_.end(), runLess)) {
        std::sort(runs_.begin(), runs_.end(), runLess);
        sorted_.clear();
        for (const Run& run : runs_)
            sorted_.insert(sorted_.end(), drawList_.commands.begin() + run.begin,
                           drawList_.commands.begin() + run.end);
        drawList_.commands.swap(sorted_);
    }
    const float halfH = drawList_.cameraHalfHeight;
    ads_.appendOverlay(drawList_, {halfH * 2.0f * (kReferenceCanvas.x / kReferenceCanvas.y), halfH * 2.0f});
}

void Engine::emit(const Drawable& d, DrawList& out) {
    Object& o = *d.object;
    const Object::DrawParts& parts = o.drawParts();
    const Vec2 size = o.size();
    // Commands are built in place: a draw command is large and this runs for every drawn object.
    auto place = [&]() -> DrawCommand& {
        DrawCommand& cmd = out.commands.emplace_back();
        cmd.position = d.xf.position;
        cmd.scale = d.xf.scale;
        cmd.restScale = d.xf.restScale;
        cmd.rotation = d.xf.rotation;
        cmd.size = size;
        cmd.pivot = o.pivot();
        cmd.object = &o;
        return cmd;
    };
    if (live(parts.image) && parts.image->sprite()) {
        const Image& img = *parts.image;
        DrawCommand& cmd = place();
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.sprite = img.sprite();
        cmd.color = img.color();
        if (img.fillMethod() == Image::FillMethod::Horizontal) cmd.uv.w = img.fillAmount();
        if (img.fillMethod() == Image::FillMethod::Vertical) cmd.uv.h = img.fillAmount();
        if (const Material* m = img.materialIfAny()) {
            cmd.spriteOutline = m->getFloat("_Outline") > 0.5f && m->getFloat("_OutlineEnable") > 0.5f;
            cmd.spriteOutlineColor = m->getColor("_OutlineColor");
            cmd.spriteOutlineSize = m->getFloat("_OutlineSize");
        }
    } else if (live(parts.image) && parts.image->color().a > 0.0f) {
        // An image without a sprite draws its rectangle in its colour (panels, touch areas).
        DrawCommand& cmd = place();
        cmd.kind = DrawCommand::Kind::Solid;
        cmd.color = parts.image->color();
    }
    if (live(parts.skeleton)) {
        if (const Skeleton* sk = parts.skeleton->skeletonIfAny()) {
            for (size_t i = 0; i < sk->slots().size(); ++i) {
                const Sprite* sp = sk->visibleSprite(static_cast<int>(i), resources_);
                if (!sp) continue;
                const Attachment* a = sk->visibleAttachment(static_cast<int>(i));
                const SlotData& sd = sk->data().slots()[i];
                const Skeleton::Bone& bone = sk->bones()[static_cast<size_t>(sd.bone)];
                DrawCommand s;
                s.kind = DrawCommand::Kind::Sprite;
                s.sprite = sp;
                // bone space -> object space -> world
                const Vec2 inBone = rotate({a->offset.x * bone.worldScale.x, a->offset.y * bone.worldScale.y},
                                           bone.worldRotation);
                const Vec2 local{bone.worldPosition.x + inBone.x, bone.worldPosition.y + inBone.y};
                const Vec2 w = rotate({local.x * d.xf.scale.x, local.y * d.xf.scale.y}, d.xf.rotation);
                s.position = {d.xf.position.x + w.x, d.xf.position.y + w.y};
                s.scale = {d.xf.scale.x * bone.worldScale.x, d.xf.scale.y * bone.worldScale.y};
                const Vec2 setup = setupWorldScale(sk->data(), sd.bone);
                s.restScale = {d.xf.restScale.x * setup.x, d.xf.restScale.y * setup.y};
                s.rotation = d.xf.rotation + bone.worldRotation + a->rotation;
                // An attachment without its own size shows its sprite at native size.
                s.size = (a->size.x > 0.0f && a->size.y > 0.0f) ? a->size : sp->nativeSize;
                const Color sc = sk->slots()[i].color;
                s.color = sc;
                s.object = &o;
                out.commands.push_back(s);
            }
        }
    }
    if (live(parts.particles)) {
        const ParticleSystem& ps = *parts.particles;
        const Sprite* sp = resources_.sprite(ps.spritePath());
        for (const auto& p : ps.particles()) {
            DrawCommand s;
            s.kind = sp ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Solid;
            s.sprite = sp;
            s.position = {d.xf.position.x + p.position.x, d.xf.position.y + p.position.y};
            s.size = {ps.startSize(), ps.startSize()};
            Color c = ps.startColor();
            c.a *= ps.duration() > 0.0f ? std::max(0.0f, 1.0f - p.age / ps.duration()) : 0.0f;
            s.color = c;
            s.object = &o;
            out.commands.push_back(s);
        }
    }
    if (live(parts.text) && !parts.text->text().empty()) {
        const TextLabel& t = *parts.text;
        DrawCommand& tc = place();
        tc.kind = DrawCommand::Kind::Text;
        tc.color = t.color();
        tc.text = &t.text();
        tc.font = &t.font();
        tc.fontSize = t.fontSize();
        tc.hAlign = t.hAlign();
        tc.vAlign = t.vAlign();
        tc.wrap = !t.horizontalOverflow();
        if (live(parts.outline)) {
            tc.outline = true;
            tc.outlineColor = parts.outline->effectColor();
            tc.outlineDistance = parts.outline->effectDistance();
        }
    }
}

bool Engine::pointerOver(const Object& o) const {
    if (!pointerKnown_) return false;
    const Vec3 w = screenToWorld(pointer_);
    const Vec3 at = o.worldPosition();
    const Vec2 scale = o.worldScale();
    const Vec2 size{o.size().x * std::fabs(scale.x), o.size().y * std::fabs(scale.y)};
    const float x0 = at.x - o.pivot().x * size.x, y0 = at.y - o.pivot().y * size.y;
    return w.x >= x0 && w.x <= x0 + size.x && w.y >= y0 && w.y <= y0 + size.y;
}

Object* Engine::raycast(Vec2 screen) const {
    const Vec3 w = screenToWorld(screen);
    // The scene as it stands now, in painter's order: the last hit is the topmost.
    collectScene(rayDrawables_, rayRuns_);
    Object* hit = nullptr;
    for (const Run& run : rayRuns_)
        for (uint32_t i = run.begin; i < run.end; ++i) {
            const Drawable& d = rayDrawables_[i];
            const Object::DrawParts& parts = d.object->drawParts();
            const Graphic* g = nullptr;
            if (parts.image && parts.image->isActiveAndEnabled() && parts.image->raycastTarget())
                g = parts.image;
            else if (parts.text && parts.text->isActiveAndEnabled() && parts.text->raycastTarget())
                g = parts.text;
            if (!g) continue;
            const Vec2 size = d.object->size();
            const Vec2 pivot = d.object->pivot();
            if (d.xf.scale.x == 0.0f || d.xf.scale.y == 0.0f) continue;
            Vec2 local = rotate({w.x - d.xf.position.x, w.y - d.xf.position.y}, -d.xf.rotation);
            local = {local.x / d.xf.scale.x, local.y / d.xf.scale.y};
            const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
            if (local.x >= x0 && local.x <= x0 + size.x && local.y >= y0 && local.y <= y0 + size.y)
                hit = d.object;
        }
    return hit;
}

}  // namespace eng
