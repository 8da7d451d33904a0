/*
 * Answers point and ray queries by walking the collider list and keeping what is alive, enabled
 * and in the current world. Hits at the same place are settled by one ranking, IsAbove, so the
 * queries agree on which collider is topmost. A camera ray becomes a point query where it crosses
 * the plane z = 0, or a 2D ray cast when it runs along that plane.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

bool Queryable(const Collider2D* c) {
    return c->world() == World::current() && c->IsAlive() && c->gameObject() && c->isActiveAndEnabled();
}

struct Rank {
    int layer = 0, order = 0;
    uint64_t created = 0;
};

Rank RankOf(const Collider2D* c) {
    Rank r;
    if (const SpriteRenderer* sr = c->GetComponent<SpriteRenderer>()) {
        r.layer = sr->sortingLayerValue();
        r.order = sr->sortingOrder();
    }
    r.created = c->instanceId();
    return r;
}

}  // namespace

bool Physics2D::IsAbove(const Collider2D* a, const Collider2D* b) {
    Rank ra = RankOf(a), rb = RankOf(b);
    if (ra.layer != rb.layer) return ra.layer > rb.layer;
    if (ra.order != rb.order) return ra.order > rb.order;
    // The id settles what layer and order leave tied, and a collider is never above itself, as the
    // strict ordering of std::sort requires.
    return ra.created > rb.created;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Collider2D::All())
        if (Queryable(c) && c->OverlapPoint(point)) hits.push_back(c);
    std::sort(hits.begin(), hits.end(), IsAbove);
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    Collider2D* best = nullptr;
    for (Collider2D* c : Collider2D::All())
        if (Queryable(c) && c->OverlapPoint(point) && (!best || IsAbove(c, best))) best = c;
    return best;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    float length = direction.Length();
    // Too short to normalise: dividing by this length would give no usable unit vector.
    if (length < 1e-12f) {
        RaycastHit2D hit;
        hit.collider = OverlapPoint(origin);
        hit.point = origin;
        return hit;
    }
    Vec2 unit = direction / length;
    RaycastHit2D best;
    float bestDistance = 0;
    for (Collider2D* c : Collider2D::All()) {
        if (!Queryable(c)) continue;
        float d = 0;
        if (!c->IntersectRay(origin, unit, distance, d)) continue;
        // Nearest first; meeting at the same distance, the topmost.
        bool better = !best.collider || d < bestDistance - 1e-6f ||
                      (std::fabs(d - bestDistance) <= 1e-6f && IsAbove(c, best.collider));
        if (!better) continue;
        best.collider = c;
        bestDistance = d;
    }
    if (best.collider) {
        best.distance = bestDistance;
        best.point = origin + unit * bestDistance;
    }
    return best;
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance) {
    // Colliders lie on the world plane z = 0; a ray running along the plane is a 2D ray cast.
    if (std::fabs(ray.direction.z) < 1e-6f) return Raycast(ray.origin.xy(), ray.direction.xy(), distance);
    float t = -ray.origin.z / ray.direction.z;
    // t counts multiples of the direction vector, so it is scaled to world units before the
    // comparison with distance. From z = -10 with direction (0, 0, 2), t is 5 and along is 10.
    float along = t * ray.direction.Length();
    RaycastHit2D hit;
    if (t < 0 || along > distance) return hit;  // the plane lies behind the ray or beyond its reach
    // From here the point and distance are filled in even if no collider is found there; the
    // result then still tests false.
    hit.point = ray.origin.xy() + ray.direction.xy() * t;
    hit.collider = OverlapPoint(hit.point);
    hit.distance = along;
    return hit;
}

}  // namespace Engine
