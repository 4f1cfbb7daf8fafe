// Plays named states of a simple keyed animation on its object: each state scales and fades the
// object over time (`addState`), `play(name)` starts one from its beginning. The scale is written to
// the object's local scale (x and y), the alpha to its image's and text label's colour; a looping
// state wraps at its last key, a non-looping one holds it. Unknown state names change nothing.
// A state whose keys carry a position offset also moves the object: its local position is the rest
// position plus the offset, the rest being where the object stood when the state began. Playing a
// state without offsets puts a moved object back at its rest.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Animator : public ComponentOf<Animator> {
  public:
    struct Key {
        float time = 0.0f;  // seconds
        float scale = 1.0f;
        float alpha = 1.0f;
        Vec2 offset{};  // from the rest position, in the parent's space
    };
    void addState(std::string name, std::vector<Key> keys, bool loop);
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    int playCount() const { return playCount_; }
    void update() override;

  private:
    void applyPose();
    struct State {
        std::string name;
        std::vector<Key> keys;
        bool loop = false;
        bool moves = false;  // some key has an offset
    };
    std::vector<State> states_;
    Vec3 rest_{};
    Vec2 applied_{};  // the offset the object's position holds now
    std::string current_;
    int currentIndex_ = -1;
    float time_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace eng
