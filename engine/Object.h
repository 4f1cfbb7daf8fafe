// A scene object: name, tag, parent and children, activation, a transform (local position, scale,
// rotation about z in degrees) and a layout rectangle (size and pivot; anchors for stretching), and
// its components. Parents own their children; the engine owns the roots of the running scene.
// Destroy is deferred to the end of the frame; handles to a destroyed object then read as null.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class Engine;
class Image;
class TextLabel;
class Outline;
class Canvas;
class SkeletonAnimation;
class ParticleSystem;
class Rigidbody2D;

class Object {
  public:
    // Creates an object under `parent`, or as a root of the running scene when parent is null.
    static Object* create(std::string name, Object* parent = nullptr);
    // Deep copy of `source` (subtree and components) placed under `parent` (or a scene root). Refs
    // held by the copied components that point into the source subtree point into the copy.
    static Object* instantiate(const Object& source, Object* parent = nullptr);
    // Marks the object and its subtree for destruction at the end of the frame.
    static void destroy(Object* object);

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    HandleRegistry::Id handleId() const { return handle_; }
    bool isDestroyed() const { return destroyPending_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    // Moves the object under `parent` (null: a scene root). It keeps its local transform unless
    // worldPositionStays, which keeps its world position instead.
    void setParent(Object* parent, bool worldPositionStays = false);
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return children_[i].get(); }
    Object* findChild(const std::string& name) const;  // direct child by name
    Object* find(const std::string& path) const;       // "A/B/C" below this object
    int siblingIndex() const;

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        scaleMoving_ = false;
    }
    // A scale an animation passes through on its way to `rest`: drawn as `s`, while the draw list
    // also reports `rest`, so a backend rasterises art once at the size it will settle at. The next
    // setLocalScale() ends it (the object is then at rest at that scale).
    void setMovingScale(Vec3 s, Vec2 rest) {
        localScale_ = s;
        restScale_ = rest;
        scaleMoving_ = true;
    }
    Vec2 restLocalScale() const { return scaleMoving_ ? restScale_ : Vec2{localScale_.x, localScale_.y}; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec2 worldScale() const;              // signed: a negative component mirrors
    float worldRotation() const;          // degrees
    Vec2 worldToLocal(Vec2 world) const;  // into this object's own (scaled, rotated) space

    // Layout rectangle: size in local units, pivot as a fraction of the size (0.5, 0.5 = centre).
    Vec2 size() const { return anchorMin_ == anchorMax_ || !parent_ ? size_ : stretchedSize(); }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    // Anchors as fractions of the parent's rectangle; equal min and max anchor a point (the default,
    // centre), different ones stretch the size by the parent's size (size() adds size_ as a delta).
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    // Depth-first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;  // as getComponentInChildren
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        for (const auto& ch : children_)
            if (includeInactive || ch->activeSelf_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t i) const { return components_[i].get(); }
    void destroyComponent(Component* c);  // deferred like objects

    bool inScene() const { return inScene_; }

    // Components the renderer and the physics look at, found once when attached (no per-frame searches).
    struct DrawParts {
        Image* image = nullptr;
        TextLabel* text = nullptr;
        Outline* outline = nullptr;
        Canvas* canvas = nullptr;
        SkeletonAnimation* skeleton = nullptr;
        ParticleSystem* particles = nullptr;
        Rigidbody2D* body = nullptr;
    };
    const DrawParts& drawParts() const { return parts_; }

  private:
    friend class Engine;
    friend class Resources;
    explicit Object(std::string name);
    void attach(std::unique_ptr<Component> c, HandleRegistry::Id reserved = {});
    // Keeps parts_ in step with the components: noted when attached, forgotten when destroyed.
    void notePart(Component* c);
    void forgetPart(const Component* c);
    Vec2 stretchedSize() const;
    void refreshActivation();  // recomputes activeInHierarchy_ below here and delivers the calls
    void deliverActivation(bool nowActive);
    void setInScene(bool inScene);
    std::unique_ptr<Object> detachChild(Object* child);
    static std::unique_ptr<Object> cloneTree(const Object& source);
    struct PendingComponent;
    static std::unique_ptr<Object> copyShape(const Object& source, HandleRegistry::RemapTable& remap,
                                             std::vector<PendingComponent>& pending);

    // What the per-frame walks read comes first and together (fewer cache lines per object).
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inScene_ = false;
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    Vec2 restScale_{1.0f, 1.0f};
    bool scaleMoving_ = false;
    float localRotation_ = 0.0f;
    Vec2 size_{100.0f, 100.0f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    std::vector<std::unique_ptr<Object>> children_;
    DrawParts parts_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    HandleRegistry::Id handle_{};
    std::string name_;
    std::string tag_ = "Untagged";
};

template <class T>
T* Component::getComponent() const {
    return owner_ ? owner_->getComponent<T>() : nullptr;
}

}  // namespace eng
