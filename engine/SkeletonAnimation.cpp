/*
 * Plays animations on a skeleton: each update advances the state by scaled frame time, resets the
 * bones, applies the state and then computes world transforms, in that order. Without data there
 * is no skeleton, and updates do nothing. The initial animation, loop flag and skin are
 * remembered, so values set before the data arrives are applied once it does, and again when the
 * data is replaced.
 */
#include "engine/SkeletonAnimation.h"

#include <cstdio>

#include "engine/Engine.h"

namespace eng {

// The copy shares the skeleton data but poses a skeleton of its own, starting from the current
// pose.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentOf<SkeletonAnimation>(other),
      path_(other.path_),
      data_(other.data_),
      skeleton_(other.skeleton_ ? std::make_unique<Skeleton>(*other.skeleton_) : nullptr),
      state_(other.state_),
      timeScale_(other.timeScale_),
      initialAnimation_(other.initialAnimation_),
      initialSkin_(other.initialSkin_),
      initialLoop_(other.initialLoop_) {}

bool SkeletonAnimation::setSkeletonDataPath(const std::string& path) {
    path_ = path;
    std::shared_ptr<const SkeletonData> data;
    if (Engine::hasCurrent()) data = Engine::current().resources().skeletonData(path);
    if (!data) {
        std::fprintf(stderr, "skeleton data \"%s\" is missing or not valid\n", path.c_str());
        // A failed load also drops the skeleton shown before, while path_ keeps the new path.
        data_.reset();
        skeleton_.reset();
        state_ = AnimationState();
        return false;
    }
    setSkeletonData(std::move(data));
    return true;
}

void SkeletonAnimation::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    state_ = AnimationState(data_.get());
    skeleton_ = data_ ? std::make_unique<Skeleton>(data_) : nullptr;
    if (skeleton_ && (!initialAnimation_.empty() || !initialSkin_.empty()))
        setInitial(initialAnimation_, initialLoop_, initialSkin_);
}

void SkeletonAnimation::setInitial(const std::string& animation, bool loop, const std::string& skin) {
    initialAnimation_ = animation;
    initialLoop_ = loop;
    initialSkin_ = skin;
    if (!skeleton_) return;
    if (!skin.empty()) {
        skeleton_->setSkin(skin);
        // An unknown skin name leaves the skin unchanged, but the slots are reset all the same.
        skeleton_->setSlotsToSetupPose();
    }
    if (!animation.empty()) state_.setAnimation(0, animation, loop);
    // Poses the skeleton right away, so it is correct before the first update().
    skeleton_->setBonesToSetupPose();
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::update() {
    if (!skeleton_) return;
    state_.update(Engine::current().time().deltaTime() * timeScale_);
    // Bones the current animations do not key rest in the set-up pose.
    skeleton_->setBonesToSetupPose();
    state_.apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

}  // namespace eng
