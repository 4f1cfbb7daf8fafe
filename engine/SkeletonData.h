// Skeleton data in the engine's own JSON format (see assets/README.md):
//   bones:      [{name, parent, x, y, rotation, scaleX, scaleY}]           parents before children
//   slots:      [{name, bone, attachment, color:[r,g,b,a]}]                 in draw order
//   skins:      {skinName: {slotName: {attachmentName: {sprite, x, y, rotation, width, height}}}}
//   animations: {name: {duration, bones: {bone: {translate:[{time,x,y}], rotate:[{time,angle}],
//                scale:[{time,x,y}]}}, slots: {slot: {attachment:[{time,name}]}}}}
// Keys are linear between times; an attachment key with name null hides the slot.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct Attachment {
    std::string name;
    std::string sprite;  // sprite resource path
    Vec2 offset{};
    float rotation = 0.0f;
    Vec2 size{};
};

// Attachments by (slot index, attachment name). Combined skins are built by adding other skins.
class Skin {
  public:
    explicit Skin(std::string name = "") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void setAttachment(int slot, const std::string& name, Attachment a);
    const Attachment* attachment(int slot, const std::string& name) const;
    void addSkin(const Skin& other);  // copies every attachment of `other`, replacing equal keys
    size_t attachmentCount() const { return attachments_.size(); }

  private:
    // Transparent, so a lookup by (slot, name) builds no key string (the renderer asks per frame).
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::string name_;
    std::map<std::pair<int, std::string>, Attachment, KeyLess> attachments_;
};

struct BoneData {
    std::string name;
    int parent = -1;
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // set-up attachment name; empty: none
    Color color{};
};

struct Animation {
    struct TranslateKey {
        float time;
        Vec2 value;
    };
    struct RotateKey {
        float time;
        float angle;
    };
    struct ScaleKey {
        float time;
        Vec2 value;
    };
    struct AttachmentKey {
        float time;
        std::optional<std::string> name;
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<TranslateKey> translate;
        std::vector<RotateKey> rotate;
        std::vector<ScaleKey> scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
    };
    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData {
  public:
    // Parses the JSON text; null with a message in `error` when it is not valid.
    static std::shared_ptr<SkeletonData> parse(const std::string& json, std::string* error = nullptr);

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const Skin* findSkin(const std::string& name) const;
    const Skin* defaultSkin() const { return findSkin("default"); }
    const Animation* findAnimation(const std::string& name) const;
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const std::map<std::string, Skin>& skins() const { return skins_; }
    const std::map<std::string, Animation>& animations() const { return animations_; }

  private:
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::map<std::string, Skin> skins_;
    std::map<std::string, Animation> animations_;
};

}  // namespace eng
