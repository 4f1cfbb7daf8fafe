#include "engine/Physics2D.h"

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/Object.h"

namespace eng {

namespace {
const Object* bodyOf(const Collider2D& c) {
    for (const Object* o = &c.gameObject(); o; o = o->parent())
        if (const Rigidbody2D* rb = o->drawParts().body; rb && !rb->isDestroyed()) return o;
    return nullptr;
}

uint64_t pairKey(const Collider2D& a, const Collider2D& b) {
    return (uint64_t{a.handleId().slot} << 32) | b.handleId().slot;
}

void report(Collider2D& a, Collider2D& b, int kind) {
    // Both objects hear of the contact; each is told about the other collider. Objects on their way
    // out (destroyed this frame, or the scene being torn down) hear nothing.
    Object& oa = a.gameObject();
    Object& ob = b.gameObject();
    for (size_t i = 0; i < oa.componentCount() && !oa.isDestroyed(); ++i) {
        Component* c = oa.componentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (kind == 0)
            c->onTriggerBegin(b);
        else if (kind == 1)
            c->onTriggerStay(b);
        else
            c->onTriggerEnd(b);
    }
    if (&oa == &ob) return;
    for (size_t i = 0; i < ob.componentCount() && !ob.isDestroyed(); ++i) {
        Component* c = ob.componentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (kind == 0)
            c->onTriggerBegin(a);
        else if (kind == 1)
            c->onTriggerStay(a);
        else
            c->onTriggerEnd(a);
    }
}

bool overlapsBounds(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

void Physics2D::registerCollider(Collider2D* c) {
    colliders_.push_back(c);
    // Room for a few contacts per collider up front, so steps in a steady scene do not allocate.
    const size_t n = colliders_.size();
    live_.reserve(n);
    next_.reserve(4 * n);
    contacts_.reserve(4 * n);
    ended_.reserve(4 * n);
}

void Physics2D::unregisterCollider(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    // A collider that goes while touching ends its contacts now, for the side that stays (the next
    // step could not name it any more). The going side's components hear nothing: they are inactive.
    auto involves = [c](const Pair& p) { return p.body.get() == c || p.other.get() == c; };
    for (size_t i = 0; i < contacts_.size(); ++i) {
        if (!involves(contacts_[i])) continue;
        Collider2D* a = contacts_[i].body.get();
        Collider2D* b = contacts_[i].other.get();
        if (a && b) report(*a, *b, 2);
    }
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involves), contacts_.end());
}

void Physics2D::step() {
    next_.clear();
    live_.clear();
    for (Collider2D* c : colliders_)
        if (c->isActiveAndEnabled()) live_.push_back({c, bodyOf(*c), c->worldBounds(), c->isTrigger()});
    // Pairs: each active body collider against every other active collider (trigger contacts need
    // at least one trigger). Keys are (body slot, other slot); sorting makes the report order fixed.
    for (const Live& a : live_) {
        if (!a.body) continue;
        for (const Live& b : live_) {
            if (&b == &a || (!a.trigger && !b.trigger)) continue;
            if (b.body == a.body) continue;  // the same body (or the same object)
            if (&b.collider->gameObject() == &a.collider->gameObject()) continue;
            // A pair of two bodies is kept once, from the body collider with the lower slot.
            if (b.body && b.collider->handleId().slot < a.collider->handleId().slot) continue;
            if (!overlapsBounds(a.bounds, b.bounds) || !a.collider->overlaps(*b.collider)) continue;
            next_.push_back({a.collider, b.collider, pairKey(*a.collider, *b.collider)});
        }
    }
    std::sort(next_.begin(), next_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

    // Ended: in the old list, not in the new one (or a side no longer active).
    ended_.clear();
    size_t j = 0;
    for (const Pair& old : contacts_) {
        while (j < next_.size() && next_[j].key < old.key) ++j;
        const bool kept = j < next_.size() && next_[j].key == old.key && next_[j].body == old.body &&
                          next_[j].other == old.other;
        if (!kept) ended_.push_back(old);
    }
    // Swap before reporting: a callback may move objects, the next step sees the new state.
    std::vector<Pair> previous;
    previous.swap(contacts_);
    contacts_.swap(next_);
    next_.swap(previous);  // keep capacity for the next step

    for (const Pair& e : ended_) {
        Collider2D* a = e.body.get();
        Collider2D* b = e.other.get();
        if (a && b) report(*a, *b, 2);
    }
    size_t k = 0;
    for (const Pair& p : contacts_) {
        while (k < next_.size() && next_[k].key < p.key) ++k;
        // Same key and the same two colliders: a slot reused by a new collider is a new contact.
        const bool existed =
            k < next_.size() && next_[k].key == p.key && next_[k].body == p.body && next_[k].other == p.other;
        Collider2D* a = p.body.get();
        Collider2D* b = p.other.get();
        if (a && b) report(*a, *b, existed ? 1 : 0);
    }
}

}  // namespace eng
