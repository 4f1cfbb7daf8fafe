// 2D colliders. A collider belongs to a "body" when its object (or an ancestor) has a Rigidbody2D;
// the physics step reports trigger contacts between a body's colliders and every other collider.
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {

class Collider2D : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on) { isTrigger_ = on; }
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }
    bool wantsUpdate() const override { return false; }
    // World-space overlap test against another collider (computed from the objects' transforms).
    virtual bool overlaps(const Collider2D& other) const = 0;
    // World-space bounds, for the broad phase.
    virtual Rect worldBounds() const = 0;

  private:
    bool isTrigger_ = false;
    Vec2 offset_{};
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
  public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    bool overlaps(const Collider2D& other) const override;
    Rect worldBounds() const override;
    Vec2 worldCenter() const;
    float worldRadius() const;

  private:
    float radius_ = 50.0f;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
  public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    bool overlaps(const Collider2D& other) const override;
    Rect worldBounds() const override;

  private:
    Vec2 size_{100.0f, 100.0f};
};

// Marks its object as a (kinematic) body: it moves only by its transform.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
  public:
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on) { kinematic_ = on; }
    bool wantsUpdate() const override { return false; }

  private:
    bool kinematic_ = true;
};

}  // namespace eng
