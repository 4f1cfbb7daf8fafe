// Plays named states of a simple keyed animation on its object: each state scales and fades the
// object over time (`addState`), `play(name)` starts one from its beginning. The scale is written to
// the object's local scale (x and y), the alpha to its image's and text label's colour; a looping
// state wraps at its last key, a non-looping one holds it. Unknown state names change nothing.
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
    };
    std::vector<State> states_;
    std::string current_;
    int currentIndex_ = -1;
    float time_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace eng
