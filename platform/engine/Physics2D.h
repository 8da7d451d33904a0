#pragma once
// Point queries and ray casts against the 2D colliders of active objects. Where several colliders
// are hit at the same place, the topmost one wins: the one whose object's sprite renderer draws
// higher (sorting layer, then sorting order; no renderer counts as "Default" order 0), then the one
// created last.
#include <limits>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"

namespace Engine {

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0;  // from the ray's origin, world units
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The topmost collider containing the point, or null.
    static Collider2D* OverlapPoint(Vec2 point);
    // Every collider containing the point, topmost first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // The first collider along the ray (direction need not be unit length); a ray that starts
    // inside colliders hits the topmost of them at distance 0. A zero direction is a point query.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity);
    // The collider that a camera ray (ScreenPointToRay) meets on the world plane.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = kInfinity);

    // True when a is above b for the topmost rule.
    static bool IsAbove(const Collider2D* a, const Collider2D* b);
};

}  // namespace Engine
