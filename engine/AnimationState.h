// Tracks of animations applied to a skeleton. setAnimation replaces what a track plays;
// addAnimation queues behind the last entry: a delay above 0 counts from that entry's start, a
// delay of 0 or less is added to that entry's duration (so 0 means "when it ends"). A looping
// entry repeats until the next queued one starts; a non-looping one holds its last pose.
// apply() poses keyed bones as offsets from the set-up pose (scale as a factor) and sets keyed slot
// attachments. When a track moves on to another animation, the slots the old one keyed and the new
// one does not return to their set-up attachment (a lid opened by one animation does not stay open
// in the next).
#pragma once
#include <deque>
#include <string>

#include "engine/SkeletonData.h"

namespace eng {

class Skeleton;

class AnimationState {
  public:
    struct TrackEntry {
        const Animation* animation = nullptr;
        bool loop = false;
        float delay = 0.0f;      // seconds after the previous entry's start before this one starts
        float trackTime = 0.0f;  // seconds played
    };

    explicit AnimationState(const SkeletonData* data = nullptr) : data_(data) {}
    void setData(const SkeletonData* data) { data_ = data; }
    // Null when the animation does not exist (nothing changes then). The entry pointer stays valid
    // until the entry is replaced or cleared (a queued entry's pointer until it starts).
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* getCurrent(int track);
    // Name of the animation playing on a track; empty when none.
    const std::string& currentName(int track) const;
    void clearTracks();
    void clearTrack(int track);
    void update(float delta);
    void apply(Skeleton& skeleton) const;

  private:
    struct Track {
        TrackEntry current;
        bool hasCurrent = false;
        std::deque<TrackEntry> queue;
        // The animation the track played before the current one, until apply() has reset its slots.
        mutable const Animation* replaced = nullptr;
    };
    static void replace(Track& t, const TrackEntry& next);
    Track& track(int index);
    const SkeletonData* data_ = nullptr;
    std::deque<Track> tracks_;  // deque: entry pointers survive new tracks
};

}  // namespace eng
