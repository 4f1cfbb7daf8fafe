/*
 * Plays named animations on numbered tracks and writes the result into a skeleton. The set and add
 * calls look animations up in the skeleton data and fill a track's current entry or its queue.
 * update() only moves time and promotes queued entries; apply() then turns each track's time into
 * bone and slot values, so a frame calls update() before apply(). Entries point into the skeleton
 * data, which must therefore outlive them. Tracks are applied in index order, and where two key
 * the same bone property or slot, the higher one wins.
 */
#include "engine/AnimationState.h"

#include <cmath>

#include "engine/Skeleton.h"

namespace eng {

namespace {

// Index of the last key at or before t (keys sorted by time); -1 when t is before the first.
template <class Key>
int keyBefore(const std::vector<Key>& keys, float t) {
    // Binary search. For keys at 0, 1 and 2 and t = 1.5, the middle key is recorded, then the key
    // at 2 is rejected, giving 1. An empty list skips the loop and gives -1.
    int lo = 0, hi = static_cast<int>(keys.size()) - 1, found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (keys[static_cast<size_t>(mid)].time <= t) {
            // A candidate only: the search goes on to the right, so among keys with equal times
            // the last one wins.
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

// Linear between keys, held before the first and after the last.
template <class Key, class Get, class Value>
Value sample(const std::vector<Key>& keys, float t, Get get, Value lerp(Value, Value, float)) {
    const int i = keyBefore(keys, t);
    // Needs at least one key, which apply() ensures by testing for an empty timeline before it
    // samples.
    if (i < 0) return get(keys.front());
    const Key& a = keys[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 >= keys.size()) return get(a);
    const Key& b = keys[static_cast<size_t>(i) + 1];
    const float span = b.time - a.time;
    // With keys at 1 and 3, a time of 1.5 gives a fraction of 0.25. The span test keeps a zero
    // span from dividing.
    return span > 0.0f ? lerp(get(a), get(b), (t - a.time) / span) : get(b);
}

Vec2 lerp2(Vec2 a, Vec2 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}
float lerp1(float a, float b, float f) {
    return a + (b - a) * f;
}

const std::string& emptyName() {
    // currentName() returns a reference, so the empty result needs storage that outlasts the call.
    static const std::string name;
    return name;
}

}  // namespace

// If A gives way to B and then C before the next apply(), only A has posed the slots, so A is the
// one to remember. Restarting the same animation records nothing.
void AnimationState::replace(Track& t, const TrackEntry& next) {
    // Remember the first animation replaced since the last apply(); its slots are reset there.
    if (t.hasCurrent && !t.replaced && t.current.animation != next.animation)
        t.replaced = t.current.animation;
    t.current = next;
    t.hasCurrent = true;
}

AnimationState::Track& AnimationState::track(int index) {
    // A negative index falls back to track 0, unlike the lookups, which treat it as no track. Gaps
    // are filled with empty tracks that update() and apply() skip.
    const size_t i = index < 0 ? 0 : static_cast<size_t>(index);
    while (tracks_.size() <= i) tracks_.emplace_back();
    return tracks_[i];
}

AnimationState::TrackEntry* AnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const Animation* anim = data_ ? data_->findAnimation(name) : nullptr;
    if (!anim) return nullptr;
    Track& t = track(trackIndex);
    // Entries waiting behind the old animation are dropped with it. An unknown name has returned
    // before this point and leaves the queue alone.
    t.queue.clear();
    replace(t, TrackEntry{anim, loop, 0.0f, 0.0f});
    return &t.current;
}

AnimationState::TrackEntry* AnimationState::addAnimation(int trackIndex, const std::string& name, bool loop,
                                                         float delay) {
    const Animation* anim = data_ ? data_->findAnimation(name) : nullptr;
    if (!anim) return nullptr;
    Track& t = track(trackIndex);
    // On an empty track the entry starts at once and its delay is ignored.
    if (!t.hasCurrent) {
        t.current = TrackEntry{anim, loop, 0.0f, 0.0f};
        t.hasCurrent = true;
        return &t.current;
    }
    const TrackEntry& previous = t.queue.empty() ? t.current : t.queue.back();
    // The delay counts from the previous entry's start; zero or less is relative to its end.
    if (delay <= 0.0f) delay += previous.animation->duration;
    // After a 2 s animation, a delay of -0.5 becomes 1.5, while -3 becomes -1 and is raised to 0,
    // so the entry starts at the next update(). A looping predecessor counts as one pass.
    if (delay < 0.0f) delay = 0.0f;
    t.queue.push_back(TrackEntry{anim, loop, delay, 0.0f});
    return &t.queue.back();
}

AnimationState::TrackEntry* AnimationState::getCurrent(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    Track& t = tracks_[static_cast<size_t>(trackIndex)];
    return t.hasCurrent ? &t.current : nullptr;
}

const std::string& AnimationState::currentName(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return emptyName();
    const Track& t = tracks_[static_cast<size_t>(trackIndex)];
    return t.hasCurrent && t.current.animation ? t.current.animation->name : emptyName();
}

void AnimationState::clearTracks() {
    // Only the playback state goes; the skeleton keeps the pose it was last given.
    tracks_.clear();
}

void AnimationState::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(trackIndex)];
    t.queue.clear();
    t.hasCurrent = false;
    t.current = TrackEntry{};
}

void AnimationState::update(float delta) {
    if (delta < 0.0f) delta = 0.0f;
    for (Track& t : tracks_) {
        if (!t.hasCurrent) continue;
        t.current.trackTime += delta;
        // Promote queued entries whose start has come; the time past their start carries over, so
        // a long frame can pass through several short entries.
        while (!t.queue.empty() && t.current.trackTime >= t.queue.front().delay) {
            // With 1.1 s played and queued delays of 0.5 and 0.2, the first entry starts with 0.6
            // s, which already reaches the second, and that one starts with 0.4 s.
            const float excess = t.current.trackTime - t.queue.front().delay;
            // Copies the entry into the track, so this must come before pop_front() destroys it.
            replace(t, t.queue.front());
            t.queue.pop_front();
            t.current.trackTime = excess;
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    const auto& boneData = skeleton.data().bones();
    auto& bones = skeleton.bones();
    auto& slots = skeleton.slots();
    const auto& slotData = skeleton.data().slots();
    for (const Track& t : tracks_) {
        if (!t.hasCurrent || !t.current.animation) continue;
        const Animation& anim = *t.current.animation;
        if (const Animation* old = t.replaced) {
            // Cleared at once so that the reset happens a single time; it is mutable because
            // apply() is const.
            t.replaced = nullptr;
            for (const Animation::SlotTimeline& was : old->slots) {
                bool keyedNow = false;
                for (const Animation::SlotTimeline& now : anim.slots) keyedNow |= now.slot == was.slot;
                // Slots the new animation keys are left out of the reset: they keep their
                // attachment until its first key is reached.
                if (!keyedNow && was.slot >= 0 && static_cast<size_t>(was.slot) < slots.size())
                    slots[static_cast<size_t>(was.slot)].attachment =
                        slotData[static_cast<size_t>(was.slot)].attachment;
            }
        }
        float time = t.current.trackTime;
        // A zero duration is handled first, since fmod by zero gives NaN. A loop of 2 s at time 5
        // samples at 1.
        if (anim.duration <= 0.0f) {
            time = 0.0f;
        } else if (t.current.loop) {
            time = std::fmod(time, anim.duration);
        } else if (time > anim.duration) {
            time = anim.duration;  // holds the last pose
        }
        for (const Animation::BoneTimeline& tl : anim.bones) {
            if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= bones.size()) continue;
            const BoneData& setup = boneData[static_cast<size_t>(tl.bone)];
            Skeleton::Bone& bone = bones[static_cast<size_t>(tl.bone)];
            if (!tl.translate.empty()) {
                const Vec2 v = sample(
                    tl.translate, time, [](const Animation::TranslateKey& k) { return k.value; }, lerp2);
                // Computed from the set-up pose rather than the bone's present value, so repeated
                // calls do not accumulate. Properties without keys are not written.
                bone.position = {setup.position.x + v.x, setup.position.y + v.y};
            }
            if (!tl.rotate.empty()) {
                const float a = sample(
                    tl.rotate, time, [](const Animation::RotateKey& k) { return k.angle; }, lerp1);
                bone.rotation = setup.rotation + a;
            }
            if (!tl.scale.empty()) {
                const Vec2 v = sample(
                    tl.scale, time, [](const Animation::ScaleKey& k) { return k.value; }, lerp2);
                bone.scale = {setup.scale.x * v.x, setup.scale.y * v.y};
            }
        }
        for (const Animation::SlotTimeline& tl : anim.slots) {
            if (tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
            const int k = keyBefore(tl.attachment, time);
            if (k < 0) continue;  // before the first key the slot keeps what it shows
            const auto& name = tl.attachment[static_cast<size_t>(k)].name;
            std::string& target = slots[static_cast<size_t>(tl.slot)].attachment;
            // A key without a name hides the slot by emptying its attachment.
            if (!name)
                target.clear();
            else if (target != *name)
                target = *name;
        }
    }
}

}  // namespace eng
