// A posed instance of skeleton data: each bone's local transform (and its computed world transform
// in skeleton space), each slot's current attachment name, and the skin in use (a copy of the skin
// given; attachments not in it fall back to the data's default skin).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SkeletonData.h"

namespace eng {

class Resources;
struct Sprite;

class Skeleton {
  public:
    struct Bone {
        Vec2 position{};
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        // World (skeleton space) placement, from updateWorldTransform().
        Vec2 worldPosition{};
        float worldRotation = 0.0f;
        Vec2 worldScale{1.0f, 1.0f};
    };
    struct Slot {
        std::string attachment;  // empty: nothing shown
        Color color{};
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton& other);  // same data, own copy of the pose and the skin
    Skeleton& operator=(const Skeleton&) = delete;
    const SkeletonData& data() const { return *data_; }
    void setSkin(const Skin* skin);  // null: only the default skin
    // Looks the skin up by name in the data; false (and no change) when there is none.
    bool setSkin(const std::string& name);
    const Skin* skin() const { return skin_.get(); }
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // The attachment a slot shows now: current skin first, then the default skin; null: none.
    const Attachment* visibleAttachment(int slot) const;
    // The sprite of the attachment a slot shows now, from `resources`; null: none.
    const Sprite* visibleSprite(int slot, Resources& resources) const;

  private:
    // What a slot was found to show, kept while its attachment's name and the skin stay the same:
    // drawing asks for every slot every frame, and each lookup by name is a walk through a map.
    struct Shown {
        std::string name;
        unsigned skinChange = 0;
        const Attachment* attachment = nullptr;
        const Sprite* sprite = nullptr;
        const Resources* spriteFrom = nullptr;
    };
    Shown* shown(int slot) const;

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skin> skin_;
    unsigned skinChange_ = 0;  // counts setSkin calls: a new skin may sit where a freed one was
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    mutable std::vector<Shown> shown_;  // not copied: a copy finds its own
};

}  // namespace eng
