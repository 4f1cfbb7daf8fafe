// A skeletal animation component: the skeleton data at a resource path, its posed skeleton and its
// animation state. Each frame it advances the state by the frame delta (times its timeScale),
// applies it and updates the bones; the engine draws its slots' attachments in slot order.
#pragma once
#include <memory>
#include <string>

#include "engine/AnimationState.h"
#include "engine/Component.h"
#include "engine/Skeleton.h"

namespace eng {

class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
  public:
    SkeletonAnimation() = default;
    // A copy poses like the original (same data, skin, tracks) but owns its skeleton and state.
    SkeletonAnimation(const SkeletonAnimation& other);
    // Loads the data now (through the engine's resources); false when it is missing or bad.
    bool setSkeletonDataPath(const std::string& path);
    void setSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::string& skeletonDataPath() const { return path_; }
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton& skeleton() { return *skeleton_; }
    const Skeleton* skeletonIfAny() const { return skeleton_.get(); }
    AnimationState& state() { return state_; }
    const AnimationState& state() const { return state_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s; }
    // Initial animation and skin, applied when set (and again when the data is set later).
    void setInitial(const std::string& animation, bool loop, const std::string& skin = "");

    void update() override;

  private:
    std::string path_;
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
    float timeScale_ = 1.0f;
    std::string initialAnimation_;
    std::string initialSkin_;
    bool initialLoop_ = false;
};

}  // namespace eng
