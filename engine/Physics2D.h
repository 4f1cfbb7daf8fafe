// Trigger contacts, computed once per frame from world transforms. For every collider of a body
// (an object with a Rigidbody2D, or under one) and every other active collider it tests overlap;
// a new pair reports begin, a kept pair stay, a lost pair end, to the components of both objects.
// Colliders of one body never touch each other.
// Pairs are kept sorted by (body collider id, other collider id) so reports come in a fixed order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {

class Collider2D;
class Engine;
class Object;

class Physics2D {
  public:
    void registerCollider(Collider2D* c);
    void unregisterCollider(Collider2D* c);
    // Computes contacts and delivers the begin / stay / end calls.
    void step();
    size_t contactCount() const { return contacts_.size(); }

  private:
    struct Pair {
        Ref<Collider2D> body;
        Ref<Collider2D> other;
        uint64_t key = 0;
    };
    // This step's active colliders with their body (the object carrying the Rigidbody2D, or null)
    // and world bounds, found once so the pair loop does no hierarchy walks.
    struct Live {
        Collider2D* collider;
        const Object* body;
        Rect bounds;
        bool trigger;
    };
    std::vector<Collider2D*> colliders_;
    std::vector<Live> live_;
    std::vector<Pair> contacts_;
    std::vector<Pair> next_;
    std::vector<Pair> ended_;
};

}  // namespace eng
