/*
 * Turns skeleton JSON into bones, slots, skins and animations that refer to each other by index.
 * Parsing follows that order because each section resolves names against those before it: slots
 * need bones, skins need slots, and animations need both. An unresolved bone or slot name fails
 * the whole parse, so a returned object holds only valid indices. The finders serve both the
 * parser and later callers.
 */
#include "engine/SkeletonData.h"

#include <algorithm>

#include "engine/Json.h"

namespace eng {

void Skin::setAttachment(int slot, const std::string& name, Attachment a) {
    attachments_[{slot, name}] = std::move(a);
}

const Attachment* Skin::attachment(int slot, const std::string& name) const {
    auto it = attachments_.find(std::pair<int, std::string_view>(slot, name));
    return it == attachments_.end() ? nullptr : &it->second;
}

// Only the attachments are taken; this skin keeps its own name.
void Skin::addSkin(const Skin& other) {
    for (const auto& [key, a] : other.attachments_) attachments_[key] = a;
}

// The pointer leads into a map node, so it stays valid while the skeleton data lives.
const Skin* SkeletonData::findSkin(const std::string& name) const {
    auto it = skins_.find(name);
    return it == skins_.end() ? nullptr : &it->second;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

// The index returned is what parents, slots and timelines store. The scan is linear, so callers
// that need it often should keep the result.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Anything but an array leaves the default Color; within an array, 1 is the fallback for each
// channel.
Color readColor(const Json& v) {
    Color c;
    if (!v.isArray()) return c;
    c.r = v[0].asFloat(1.0f);
    c.g = v[1].asFloat(1.0f);
    c.b = v[2].asFloat(1.0f);
    c.a = v[3].asFloat(1.0f);
    return c;
}

// Keys may stand in any order in the JSON. The sort is stable, so keys with equal times keep their
// written order: 0.5 (A), 0.2, 0.5 (B) becomes 0.2, A, B.
template <class Key>
void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

// Each failure returns null at once, dropping the partly filled object; callers never see half a
// skeleton.
std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& json, std::string* error) {
    Json doc;
    std::string jsonError;
    if (!Json::parse(json, doc, &jsonError)) {
        fail(error, "skeleton JSON: " + jsonError);
        return nullptr;
    }
    if (!doc.isObject()) {
        fail(error, "skeleton JSON: the document is not an object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();

    const Json& bones = doc["bones"];
    // At least one bone must exist, since a slot that names no bone is given index 0 below.
    if (!bones.isArray() || bones.size() == 0) {
        fail(error, "skeleton: \"bones\" must be a non-empty array");
        return nullptr;
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const Json& b = bones[i];
        BoneData bone;
        bone.name = b["name"].asString();
        if (bone.name.empty()) {
            fail(error, "skeleton: bone " + std::to_string(i) + " has no name");
            return nullptr;
        }
        // Only the bones stored so far are searched, which is enough to catch a repeat. Names must
        // be unique because every later reference is resolved by name.
        if (data->findBone(bone.name) >= 0) {
            fail(error, "skeleton: bone \"" + bone.name + "\" appears twice");
            return nullptr;
        }
        // A bone whose parent is not a string keeps -1 and is a root; there may be several. A bone
        // naming itself is rejected, as it is not stored yet.
        if (b["parent"].isString()) {
            bone.parent = data->findBone(b["parent"].asString());
            // Parents must come first: world transforms are then computed in one pass.
            if (bone.parent < 0) {
                fail(error, "skeleton: bone \"" + bone.name + "\" names an unknown or later parent");
                return nullptr;
            }
        }
        bone.position = {b["x"].asFloat(), b["y"].asFloat()};
        bone.rotation = b["rotation"].asFloat();
        bone.scale = {b["scaleX"].asFloat(1.0f), b["scaleY"].asFloat(1.0f)};
        data->bones_.push_back(std::move(bone));
    }

    const Json& slots = doc["slots"];
    // Slots are optional: anything but an array skips the section. Their order here fixes the
    // indices that skins and timelines use.
    for (size_t i = 0; i < slots.size() && slots.isArray(); ++i) {
        const Json& s = slots[i];
        SlotData slot;
        slot.name = s["name"].asString();
        if (slot.name.empty() || data->findSlot(slot.name) >= 0) {
            fail(error, "skeleton: slot " + std::to_string(i) + " has no name or a repeated one");
            return nullptr;
        }
        // No bone name means the first bone, whereas a name that is not found gives -1 and fails
        // below.
        slot.bone = s["bone"].isString() ? data->findBone(s["bone"].asString()) : 0;
        if (slot.bone < 0) {
            fail(error, "skeleton: slot \"" + slot.name + "\" names an unknown bone");
            return nullptr;
        }
        slot.attachment = s["attachment"].asString();
        slot.color = readColor(s["color"]);
        data->slots_.push_back(std::move(slot));
    }

    const Json& skins = doc["skins"];
    for (size_t i = 0; i < skins.size() && skins.isObject(); ++i) {
        Skin skin(skins.keyAt(i));
        const Json& bySlot = skins[i];
        for (size_t j = 0; j < bySlot.size() && bySlot.isObject(); ++j) {
            // Skins store the slot's index rather than its name, so the slots must already be
            // complete.
            const int slot = data->findSlot(bySlot.keyAt(j));
            if (slot < 0) {
                fail(error, "skeleton: skin \"" + skin.name() + "\" names an unknown slot \"" +
                                bySlot.keyAt(j) + "\"");
                return nullptr;
            }
            const Json& byName = bySlot[j];
            for (size_t k = 0; k < byName.size() && byName.isObject(); ++k) {
                const Json& a = byName[k];
                Attachment att;
                att.name = byName.keyAt(k);
                // The attachment's name doubles as its sprite path when none is given: "hat": {}
                // shows the sprite at path "hat".
                att.sprite = a["sprite"].isString() ? a["sprite"].asString() : att.name;
                att.offset = {a["x"].asFloat(), a["y"].asFloat()};
                att.rotation = a["rotation"].asFloat();
                att.size = {a["width"].asFloat(), a["height"].asFloat()};
                const std::string key = att.name;  // `att` is moved into the by-value parameter
                skin.setAttachment(slot, key, std::move(att));
            }
        }
        // The name is copied out first, because the skin that holds it is moved in the same call.
        // emplace keeps an entry already stored under that name.
        std::string skinName = skin.name();
        data->skins_.emplace(std::move(skinName), std::move(skin));
    }

    const Json& animations = doc["animations"];
    for (size_t i = 0; i < animations.size() && animations.isObject(); ++i) {
        Animation anim;
        anim.name = animations.keyAt(i);
        const Json& a = animations[i];
        // Shared by all bone and slot timelines of this animation. It starts at 0, so an animation
        // with neither keys nor a stated duration lasts 0.
        float lastKey = 0.0f;
        // Clamps negative times to 0 and notes the latest one on the way. Times 0.2, -1 and 0.8
        // are stored as 0.2, 0 and 0.8, leaving lastKey at 0.8. Every key must pass through here
        // to count towards the duration.
        auto keyTime = [&](const Json& key) {
            const float t = std::max(0.0f, key["time"].asFloat());
            lastKey = std::max(lastKey, t);
            return t;
        };
        const Json& boneTimelines = a["bones"];
        for (size_t j = 0; j < boneTimelines.size() && boneTimelines.isObject(); ++j) {
            Animation::BoneTimeline tl;
            tl.bone = data->findBone(boneTimelines.keyAt(j));
            if (tl.bone < 0) {
                fail(error, "skeleton: animation \"" + anim.name + "\" keys an unknown bone \"" +
                                boneTimelines.keyAt(j) + "\"");
                return nullptr;
            }
            const Json& t = boneTimelines[j];
            for (size_t k = 0; k < t["translate"].size(); ++k) {
                const Json& key = t["translate"][k];
                tl.translate.push_back({keyTime(key), {key["x"].asFloat(), key["y"].asFloat()}});
            }
            for (size_t k = 0; k < t["rotate"].size(); ++k) {
                const Json& key = t["rotate"][k];
                tl.rotate.push_back({keyTime(key), key["angle"].asFloat()});
            }
            for (size_t k = 0; k < t["scale"].size(); ++k) {
                const Json& key = t["scale"][k];
                // A missing axis falls back to 1, leaving the scale unchanged, where translation
                // above uses asFloat() without a fallback argument.
                tl.scale.push_back({keyTime(key), {key["x"].asFloat(1.0f), key["y"].asFloat(1.0f)}});
            }
            sortKeys(tl.translate);
            sortKeys(tl.rotate);
            sortKeys(tl.scale);
            anim.bones.push_back(std::move(tl));
        }
        const Json& slotTimelines = a["slots"];
        for (size_t j = 0; j < slotTimelines.size() && slotTimelines.isObject(); ++j) {
            Animation::SlotTimeline tl;
            tl.slot = data->findSlot(slotTimelines.keyAt(j));
            if (tl.slot < 0) {
                fail(error, "skeleton: animation \"" + anim.name + "\" keys an unknown slot \"" +
                                slotTimelines.keyAt(j) + "\"");
                return nullptr;
            }
            const Json& keys = slotTimelines[j]["attachment"];
            for (size_t k = 0; k < keys.size(); ++k) {
                const Json& key = keys[k];
                // The name stays empty unless the JSON gives a string, so both null and a missing
                // name become a hiding key.
                Animation::AttachmentKey ak{keyTime(key), std::nullopt};
                if (key["name"].isString()) ak.name = key["name"].asString();
                tl.attachment.push_back(std::move(ak));
            }
            sortKeys(tl.attachment);
            anim.slots.push_back(std::move(tl));
        }
        // Without a stated duration the animation lasts until its last key.
        anim.duration = a["duration"].isNumber() ? std::max(0.0f, a["duration"].asFloat()) : lastKey;
        // Copied for the same reason as the skin's name: the animation is moved in the same call.
        // A stated duration is kept even if keys lie beyond it.
        std::string animName = anim.name;
        data->animations_.emplace(std::move(animName), std::move(anim));
    }
    return data;
}

}  // namespace eng
