/*
 * Holds the changing pose of a skeleton over shared, read-only data. Bones and slots are parallel
 * to the data's arrays, so one index serves both. Code that changes local bone values must call
 * updateWorldTransform() before world values are read. What a slot shows is resolved through a
 * small cache, which both visible-lookups share.
 */
#include "engine/Skeleton.h"

#include "engine/Resources.h"

namespace eng {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones().size());
    slots_.resize(data_->slots().size());
    setToSetupPose();
    updateWorldTransform();
}

Skeleton::Skeleton(const Skeleton& other)
    : data_(other.data_),
      skin_(other.skin_ ? std::make_unique<Skin>(*other.skin_) : nullptr),
      bones_(other.bones_),
      slots_(other.slots_) {}

// The skin is copied, so later edits to the caller's skin have no effect here until it is set
// again.
void Skeleton::setSkin(const Skin* skin) {
    skin_ = skin ? std::make_unique<Skin>(*skin) : nullptr;
    ++skinChange_;
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* s = data_->findSkin(name);
    if (!s) return false;
    setSkin(s);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

// Resets local values only; the world values stay as they were until updateWorldTransform() runs.
void Skeleton::setBonesToSetupPose() {
    const auto& data = data_->bones();
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].position = data[i].position;
        bones_[i].rotation = data[i].rotation;
        bones_[i].scale = data[i].scale;
    }
}

void Skeleton::setSlotsToSetupPose() {
    const auto& data = data_->slots();
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data[i].attachment;
        slots_[i].color = data[i].color;
    }
}

void Skeleton::updateWorldTransform() {
    const auto& data = data_->bones();
    // Parents precede their children in the data, so one pass in order suffices.
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        const int parent = data[i].parent;
        if (parent < 0) {
            b.worldPosition = b.position;
            b.worldRotation = b.rotation;
            b.worldScale = b.scale;
            continue;
        }
        const Bone& p = bones_[static_cast<size_t>(parent)];
        // The parent's scale applies before its rotation. With the parent at (10, 0), scale 2 and
        // turned by half a circle, a child at (3, 0) scales to (6, 0), turns to (-6, 0) and lands
        // at (4, 0).
        const Vec2 r =
            rotate({b.position.x * p.worldScale.x, b.position.y * p.worldScale.y}, p.worldRotation);
        b.worldPosition = {p.worldPosition.x + r.x, p.worldPosition.y + r.y};
        b.worldRotation = p.worldRotation + b.rotation;
        b.worldScale = {p.worldScale.x * b.scale.x, p.worldScale.y * b.scale.y};
    }
}

// Finds the cache entry for a slot, refreshing it if stale. Null means a bad index, an empty name,
// or a name found in neither skin; such a miss is not cached and is looked up again next time.
Skeleton::Shown* Skeleton::shown(int slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
    const std::string& name = slots_[static_cast<size_t>(slot)].attachment;
    if (name.empty()) return nullptr;
    if (shown_.size() != slots_.size()) shown_.assign(slots_.size(), Shown{});
    Shown& s = shown_[static_cast<size_t>(slot)];
    // The name is compared as well because slots() lets callers change an attachment without
    // notice.
    if (s.attachment && s.skinChange == skinChange_ && s.name == name) return &s;
    const Attachment* a = nullptr;
    if (skin_) a = skin_->attachment(slot, name);
    if (!a)
        if (const Skin* d = data_->defaultSkin()) a = d->attachment(slot, name);
    if (!a) return nullptr;
    s.name = name;
    s.skinChange = skinChange_;
    s.attachment = a;
    // The old sprite belongs to the previous attachment; clearing it makes visibleSprite() ask
    // again.
    s.sprite = nullptr;
    s.spriteFrom = nullptr;
    return &s;
}

const Attachment* Skeleton::visibleAttachment(int slot) const {
    const Shown* s = shown(slot);
    return s ? s->attachment : nullptr;
}

const Sprite* Skeleton::visibleSprite(int slot, Resources& resources) const {
    Shown* s = shown(slot);
    if (!s) return nullptr;
    // A sprite once found stays (resources never drop one); one not there yet is asked for again.
    if (!s->sprite || s->spriteFrom != &resources) {
        // The source is remembered because a sprite found in one Resources must not be returned
        // for another.
        s->sprite = resources.sprite(s->attachment->sprite);
        s->spriteFrom = &resources;
    }
    return s->sprite;
}

}  // namespace eng
