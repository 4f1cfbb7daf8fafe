/*
 * Animates an object's scale, alpha and position offset from keyed states. play() selects a state
 * and poses its first frame, and update() adds the frame's time and poses again. The object's
 * resting position is kept apart from the offset last applied, so a state that moves the object
 * can be interrupted without leaving it displaced.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/TextLabel.h"

namespace eng {

void Animator::addState(std::string name, std::vector<Key> keys, bool loop) {
    // The pose code relies on time order; the stable sort keeps keys with equal times in the order
    // given, and the later one wins at that instant.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    const bool moves = std::any_of(keys.begin(), keys.end(),
                                   [](const Key& k) { return k.offset.x != 0.0f || k.offset.y != 0.0f; });
    for (State& s : states_)
        if (s.name == name) {
            // Replaced in place, so currentIndex_ still points at the right state.
            s.keys = std::move(keys);
            s.loop = loop;
            s.moves = moves;
            return;
        }
    states_.push_back({std::move(name), std::move(keys), loop, moves});
}

void Animator::play(const std::string& state) {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name != state) continue;
        if (Object* o = ownerIfAny()) {
            // The rest is where the object stands without the offset a moving state gave it.
            const Vec3 at = o->localPosition();
            // An object at x = 120 with an applied offset of 20 has its rest at 100. If something
            // else moved it meanwhile, that movement becomes part of the rest.
            rest_ = {at.x - applied_.x, at.y - applied_.y, at.z};
            if (!states_[i].moves && (applied_.x != 0.0f || applied_.y != 0.0f)) o->setLocalPosition(rest_);
            applied_ = {};
        }
        current_ = state;
        currentIndex_ = static_cast<int>(i);
        time_ = 0.0f;
        ++playCount_;
        applyPose();  // the first frame already shows the state's start
        return;
    }
}

void Animator::update() {
    if (currentIndex_ < 0) return;
    time_ += Engine::current().time().deltaTime();
    applyPose();
}

void Animator::applyPose() {
    if (currentIndex_ < 0 || !ownerIfAny()) return;
    const State& s = states_[static_cast<size_t>(currentIndex_)];
    if (s.keys.empty()) return;
    const float end = s.keys.back().time;
    float t = time_;
    // The loop length is the last key's time.
    if (s.loop && end > 0.0f) t = std::fmod(t, end);
    // Linear between keys; held before the first and after the last.
    Key k = s.keys.back();
    if (t <= s.keys.front().time) {
        k = s.keys.front();
    } else {
        for (size_t i = 0; i + 1 < s.keys.size(); ++i) {
            const Key& a = s.keys[i];
            const Key& b = s.keys[i + 1];
            // Skips segments already passed; if none is left, k keeps the last key set above.
            if (t >= b.time) continue;
            const float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
            k.scale = a.scale + (b.scale - a.scale) * f;
            k.alpha = a.alpha + (b.alpha - a.alpha) * f;
            k.offset = {a.offset.x + (b.offset.x - a.offset.x) * f,
                        a.offset.y + (b.offset.y - a.offset.y) * f};
            break;
        }
    }
    Object& o = gameObject();
    const Vec3 ls = o.localScale();
    o.setMovingScale({k.scale, k.scale, ls.z}, {1.0f, 1.0f});  // keys scale it about its natural size
    if (s.moves) {
        o.setLocalPosition({rest_.x + k.offset.x, rest_.y + k.offset.y, rest_.z});
        applied_ = k.offset;
    }
    if (Image* img = o.getComponent<Image>()) {
        Color c = img->color();
        c.a = k.alpha;
        img->setColor(c);
    }
    if (TextLabel* text = o.getComponent<TextLabel>()) {
        Color c = text->color();
        c.a = k.alpha;
        text->setColor(c);
    }
}

}  // namespace eng
