/*
 * Builds, copies, moves and frees a tree of objects, and tells their components when they become
 * active or inactive. A parent owns its children and the engine owns the roots, so create,
 * instantiate and setParent first settle ownership and the in-scene flag, then call
 * refreshActivation, which works down the tree and delivers the callbacks. Destruction has two
 * steps: destroy marks and schedules, and the destructor later unregisters components and releases
 * handles. World position, rotation and scale are not stored but computed through the chain of
 * parents on each call.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"

namespace eng {

Object::Object(std::string name) : name_(std::move(name)) {
    handle_ = HandleRegistry::instance().acquire(this);
}

// Children go first, while this object's components still exist. Component handles are released
// before the components are freed, so a Ref to one reads null during their destructors. The
// destructor can run with no current engine, hence the check.
Object::~Object() {
    children_.clear();
    const bool engineAlive = Engine::hasCurrent();
    for (auto& c : components_) {
        if (engineAlive) Engine::current().unregisterComponent(c.get());
        HandleRegistry::instance().release(c->handle_);
    }
    components_.clear();
    HandleRegistry::instance().release(handle_);
}

Object* Object::create(std::string name, Object* parent) {
    std::unique_ptr<Object> obj(new Object(std::move(name)));
    Object* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->inScene_ = parent->inScene_;
        parent->children_.push_back(std::move(obj));
    } else {
        Engine& engine = Engine::current();
        raw->inScene_ = engine.sceneLive();
        engine.adoptRoot(std::move(obj));
    }
    raw->refreshActivation();
    return raw;
}

// A component of the source waiting to be copied onto its object's copy, with its handle reserved.
struct Object::PendingComponent {
    Object* copy;
    const Component* source;
    HandleRegistry::Id handle;
};

// Copies the subtree's objects without their components and fills remap with a source-to-copy
// handle pair for each object and component. Objects and components marked for destruction are
// left out, so they get no entry. The scene flag is not copied; instantiate sets it once the copy
// has its place.
std::unique_ptr<Object> Object::copyShape(const Object& source, HandleRegistry::RemapTable& remap,
                                          std::vector<PendingComponent>& pending) {
    std::unique_ptr<Object> copy(new Object(source.name_));
    remap[HandleRegistry::key(source.handle_)] = copy->handle_;
    copy->tag_ = source.tag_;
    copy->activeSelf_ = source.activeSelf_;
    copy->localPosition_ = source.localPosition_;
    copy->localScale_ = source.localScale_;
    copy->restScale_ = source.restScale_;
    copy->scaleMoving_ = source.scaleMoving_;
    copy->localRotation_ = source.localRotation_;
    copy->size_ = source.size_;
    copy->pivot_ = source.pivot_;
    copy->anchorMin_ = source.anchorMin_;
    copy->anchorMax_ = source.anchorMax_;
    for (const auto& c : source.components_) {
        if (c->destroyed_) continue;
        // Acquired with no target, so Refs to it read null until attach points it at the finished
        // component.
        const HandleRegistry::Id id = HandleRegistry::instance().acquire(nullptr);
        remap[HandleRegistry::key(c->handle_)] = id;
        pending.push_back({copy.get(), c.get(), id});
    }
    for (const auto& ch : source.children_) {
        if (ch->destroyPending_) continue;
        auto childCopy = copyShape(*ch, remap, pending);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

std::unique_ptr<Object> Object::cloneTree(const Object& source) {
    // First the objects, with a handle reserved for every component, so the whole subtree is known;
    // then the components are copied with the table installed, which redirects their Refs.
    HandleRegistry::RemapTable remap;
    std::vector<PendingComponent> pending;
    std::unique_ptr<Object> copy = copyShape(source, remap, pending);
    // Must be installed before the first clone call and last through the loop. A Ref to something
    // outside the subtree has no entry and keeps its target.
    HandleRegistry::RemapScope scope(remap);
    for (const PendingComponent& p : pending) {
        std::unique_ptr<Component> cloned = p.source->clone();
        // With no copy to attach, the reserved handle is released, so Refs redirected to it read
        // null.
        if (!cloned) {
            HandleRegistry::instance().release(p.handle);
            continue;
        }
        p.copy->attach(std::move(cloned), p.handle);
    }
    return copy;
}

Object* Object::instantiate(const Object& source, Object* parent) {
    std::unique_ptr<Object> copy = cloneTree(source);
    Object* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(copy));
        raw->setInScene(parent->inScene_);
    } else {
        Engine& engine = Engine::current();
        engine.adoptRoot(std::move(copy));
        raw->setInScene(engine.sceneLive());
    }
    raw->refreshActivation();
    return raw;
}

void Object::destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    // Mark the whole subtree so lookups skip it at once; the engine frees it at the end of the frame.
    std::vector<Object*> stack{object};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    Engine::current().scheduleDestroy(object);
}

void Object::destroyComponent(Component* c) {
    if (!c || c->destroyed_ || c->owner_ != this) return;
    Engine::current().scheduleDestroy(c);
}

// Takes ownership and gives the component a handle: the reserved one when cloning, otherwise a new
// one. On an active object it then runs the same wake and enable steps as deliverActivation.
void Object::attach(std::unique_ptr<Component> c, HandleRegistry::Id reserved) {
    Component* raw = c.get();
    raw->owner_ = this;
    if (reserved.slot != 0) {
        raw->handle_ = reserved;
        HandleRegistry::instance().retarget(reserved, raw);
    } else {
        raw->handle_ = HandleRegistry::instance().acquire(raw);
    }
    // A clone may carry the source's lifecycle flags; clearing them makes the copy go through its
    // own awake and start.
    raw->awoken_ = raw->started_ = raw->liveEnabled_ = raw->destroyed_ = false;
    components_.push_back(std::move(c));
    notePart(raw);
    if (Engine::hasCurrent()) Engine::current().registerComponent(raw);
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->awake();
        // awake can run code that deactivates this object, disables the component or already
        // enables it, so the state is tested again.
        if (activeInHierarchy_ && raw->enabled_ && !raw->liveEnabled_ && !raw->destroyed_) {
            raw->liveEnabled_ = true;
            if (!raw->started_ && Engine::hasCurrent()) Engine::current().queueStart(raw);
            raw->onEnable();
        }
    }
}

// Records the first component of each kind, so an Image added later does not replace the one in
// parts_. dynamic_cast also accepts derived classes.
void Object::notePart(Component* raw) {
    if (auto* p = dynamic_cast<Image*>(raw); p && !parts_.image) parts_.image = p;
    if (auto* p = dynamic_cast<TextLabel*>(raw); p && !parts_.text) parts_.text = p;
    if (auto* p = dynamic_cast<Outline*>(raw); p && !parts_.outline) parts_.outline = p;
    if (auto* p = dynamic_cast<Canvas*>(raw); p && !parts_.canvas) parts_.canvas = p;
    if (auto* p = dynamic_cast<SkeletonAnimation*>(raw); p && !parts_.skeleton) parts_.skeleton = p;
    if (auto* p = dynamic_cast<ParticleSystem*>(raw); p && !parts_.particles) parts_.particles = p;
    if (auto* p = dynamic_cast<Rigidbody2D*>(raw); p && !parts_.body) parts_.body = p;
}

void Object::forgetPart(const Component* c) {
    if (parts_.image == c) parts_.image = nullptr;
    if (parts_.text == c) parts_.text = nullptr;
    if (parts_.outline == c) parts_.outline = nullptr;
    if (parts_.canvas == c) parts_.canvas = nullptr;
    if (parts_.skeleton == c) parts_.skeleton = nullptr;
    if (parts_.particles == c) parts_.particles = nullptr;
    if (parts_.body == c) parts_.body = nullptr;
}

void Object::setInScene(bool inScene) {
    inScene_ = inScene;
    for (auto& ch : children_) ch->setInScene(inScene);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

// An object is active only when it is in the scene, switched on, not being destroyed and, if it
// has a parent, under an active one. The state is stored before the callbacks run, so code they
// call sees the new value.
void Object::refreshActivation() {
    const bool now = inScene_ && activeSelf_ && !destroyPending_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        deliverActivation(now);
    }
    // Children follow (index loop: a callback may add children).
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* ch = children_[i].get();
        const bool childNow = ch->inScene_ && ch->activeSelf_ && !ch->destroyPending_ && activeInHierarchy_;
        if (childNow != ch->activeInHierarchy_ || !ch->children_.empty()) ch->refreshActivation();
    }
}

void Object::deliverActivation(bool nowActive) {
    // An index loop, since callbacks may attach components and reallocate the vector. One attached
    // while the object is active has been woken by attach already, and its flags stop a second
    // round here.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!activeInHierarchy_) return;  // an earlier call deactivated us again
            if (!c->awoken_) {
                ENG_ASSERT(!c->started_, "a component wakes before it starts");
                c->awoken_ = true;
                c->awake();
            }
            if (activeInHierarchy_ && c->enabled_ && !c->liveEnabled_ && !c->destroyed_) {
                // Set before onEnable so that nested activation changes do not deliver it twice.
                c->liveEnabled_ = true;
                if (!c->started_ && Engine::hasCurrent()) Engine::current().queueStart(c);
                c->onEnable();
            }
        } else if (c->liveEnabled_) {
            c->liveEnabled_ = false;
            c->onDisable();
        }
    }
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    const Vec3 world = worldPosition();
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    std::unique_ptr<Object> self;
    if (parent_) {
        self = parent_->detachChild(this);
    } else {
        self = Engine::current().releaseRoot(this);
    }
    // self owns the subtree between the two parents; if nobody gave it up, this object's fields
    // are still untouched.
    if (!self) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        setInScene(parent->inScene_);
    } else {
        Engine::current().adoptRoot(std::move(self));
        setInScene(Engine::current().sceneLive());
    }
    // Only the position is kept; rotation and scale stay local, so their world values follow the
    // new parent.
    if (worldPositionStays) setWorldPosition(world);
    refreshActivation();
}

std::unique_ptr<Object> Object::detachChild(Object* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    children_.erase(it);
    return out;
}

Object* Object::findChild(const std::string& name) const {
    for (auto& ch : children_)
        if (!ch->destroyPending_ && ch->name_ == name) return ch.get();
    return nullptr;
}

Object* Object::find(const std::string& path) const {
    const Object* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->findChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Object*>(at);
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Scales the local offset, then rotates it, then adds the parent's position. With a parent at (10,
// 0), scale 2, rotation 90, a local (3, 0) becomes (6, 0), then (0, 6), then (10, 6). z is only
// added.
Vec3 Object::worldPosition() const {
    if (!parent_) return localPosition_;
    const Vec3 p = parent_->worldPosition();
    const Vec2 s = parent_->worldScale();
    const Vec2 r = rotate({localPosition_.x * s.x, localPosition_.y * s.y}, parent_->worldRotation());
    return {p.x + r.x, p.y + r.y, p.z + localPosition_.z};
}

void Object::setWorldPosition(Vec3 w) {
    if (!parent_) {
        localPosition_ = w;
        return;
    }
    const Vec3 p = parent_->worldPosition();
    const Vec2 local = parent_->worldToLocal({w.x, w.y});
    localPosition_ = {local.x, local.y, w.z - p.z};
}

Vec2 Object::worldScale() const {
    if (!parent_) return {localScale_.x, localScale_.y};
    const Vec2 s = parent_->worldScale();
    return {s.x * localScale_.x, s.y * localScale_.y};
}

float Object::worldRotation() const {
    return parent_ ? parent_->worldRotation() + localRotation_ : localRotation_;
}

// Undoes worldPosition's steps in reverse: with this object at (10, 0), scale 2, rotation 90,
// world (10, 6) gives (0, 6), then (6, 0), then (3, 0). An axis with zero scale gives 0 instead of
// a division by zero.
Vec2 Object::worldToLocal(Vec2 world) const {
    const Vec3 p = worldPosition();
    const Vec2 s = worldScale();
    Vec2 d = rotate({world.x - p.x, world.y - p.y}, -worldRotation());
    return {s.x != 0.0f ? d.x / s.x : 0.0f, s.y != 0.0f ? d.y / s.y : 0.0f};
}

// Needs a parent. size_ is added to the part of the parent between the anchors: for width 200,
// anchors 0.25 and 0.75 and size_.x -20 the result is 100 - 20 = 80.
Vec2 Object::stretchedSize() const {
    const Vec2 ps = parent_->size();
    return {ps.x * (anchorMax_.x - anchorMin_.x) + size_.x, ps.y * (anchorMax_.y - anchorMin_.y) + size_.y};
}

}  // namespace eng
