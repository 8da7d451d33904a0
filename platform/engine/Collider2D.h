#pragma once
// 2D colliders for point queries and ray casts (a tap picks the piece under the pointer). A
// collider's shape is given in its object's own space and follows the object's world transform,
// rotated and scaled parents included. A box or circle added to an object that already shows a
// sprite takes the sprite's outline unless its size is set.
#include <vector>

#include "platform/engine/Object.h"

namespace Engine {

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // Centre of the shape in the object's own space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }

    // True when the world point lies inside the shape (edges included).
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // Where a ray (unit direction) first meets the shape within maxDistance: 0 when it starts
    // inside. False when it misses.
    virtual bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const = 0;
    // The world-space box around the shape.
    virtual Rect bounds() const = 0;

    // The world it was made in; queries look at the running world's colliders.
    World* world() const { return world_; }
    // Every live collider, in no particular order.
    static const std::vector<Collider2D*>& All();

protected:
    Collider2D();
    // The outline of a sprite renderer on the same object, when there is one with a sprite.
    bool SpriteOutline(Rect& local) const;

    Vec2 offset_{};

private:
    World* world_ = nullptr;
    size_t slot_ = 0;
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    bool OverlapPoint(Vec2 worldPoint) const override;
    bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    Rect bounds() const override;

protected:
    void Awake() override;

private:
    Vec2 size_{1, 1};
    bool sizeSet_ = false;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    // The world centre and radius; the radius grows with the larger of the object's two scales.
    Vec2 worldCenter() const;
    float worldRadius() const;

    bool OverlapPoint(Vec2 worldPoint) const override;
    bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const override;
    Rect bounds() const override;

protected:
    void Awake() override;

private:
    float radius_ = 0.5f;
    bool radiusSet_ = false;
};

}  // namespace Engine
