/*
 * Tests points and rays against boxes and circles and gives their world-space bounds. Each
 * collider joins a shared list when constructed and leaves it when destroyed. Awake fits the shape
 * to the object's sprite unless a size was set earlier. Box tests bring the query into local
 * space, where the box is axis-aligned, while circle tests carry the centre and radius into world
 * space. The transform is read again at each query, so no world-space shape is stored.
 */
#include "platform/engine/Collider2D.h"

#include <cmath>
#include <limits>

#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> all;
    return all;
}

// A determinant near zero, as with a scale of 0 on one axis, means there is no inverse; box
// queries then report a miss.
bool Invertible(const Affine2D& m) { return std::fabs(m.a * m.d - m.b * m.c) > 1e-12f; }
}  // namespace

Collider2D::Collider2D() : world_(World::current()) {
    auto& all = Registry();
    slot_ = all.size();
    all.push_back(this);
}

Collider2D::~Collider2D() {
    auto& all = Registry();
    // Constant-time removal: the last collider moves into the freed slot and takes its index.
    // Destroying A in [A, B, C] leaves [C, B], with C's slot_ now 0.
    if (slot_ < all.size() && all[slot_] == this) {
        all[slot_] = all.back();
        all[slot_]->slot_ = slot_;
        all.pop_back();
    }
}

const std::vector<Collider2D*>& Collider2D::All() { return Registry(); }

bool Collider2D::SpriteOutline(Rect& local) const {
    const SpriteRenderer* sr = GetComponent<SpriteRenderer>();
    if (!sr || !sr->sprite()) return false;
    local = sr->localBounds();
    // Mirroring about the local origin swaps the edges: a span from -1 to 2 becomes -2 to 1, so
    // the new left edge is the old right edge negated.
    if (sr->flipX()) local.x = -local.xMax();
    if (sr->flipY()) local.y = -local.yMax();
    return local.width > 0 && local.height > 0;
}

// ---- box ----

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    sizeSet_ = true;
}

void BoxCollider2D::Awake() {
    Rect outline;
    if (!sizeSet_ && SpriteOutline(outline)) {
        size_ = {outline.width, outline.height};
        offset_ = outline.center();
    }
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    Affine2D m = transform().LocalToWorld();
    if (!Invertible(m)) return false;
    Vec2 local = m.Inverse().Apply(p) - offset_;
    return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

bool BoxCollider2D::IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const {
    Affine2D m = transform().LocalToWorld();
    if (!Invertible(m)) return false;
    // The ray in the box's own space keeps its parameter: an affine map moves every point of the
    // ray to the same parameter on the mapped ray.
    Affine2D inv = m.Inverse();
    Vec2 o = inv.Apply(origin) - offset_;
    Vec2 d = inv.ApplyVector(direction);
    // [lo, hi] is the part of the ray inside the slabs handled so far. Starting at 0 makes a ray
    // that begins inside report distance 0.
    float lo = 0, hi = maxDistance;
    const float half[2] = {size_.x * 0.5f, size_.y * 0.5f};
    const float os[2] = {o.x, o.y}, ds[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab would divide by almost zero. It is either outside for its
        // whole length or not limited by this axis.
        if (std::fabs(ds[axis]) < 1e-12f) {
            if (std::fabs(os[axis]) > half[axis]) return false;
            continue;
        }
        // With half 0.5, start -3 and direction 1, the slab is entered at 2.5 and left at 3.5. A
        // negative direction yields them reversed, hence the swap.
        float t0 = (-half[axis] - os[axis]) / ds[axis], t1 = (half[axis] - os[axis]) / ds[axis];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    distance = lo;
    return true;
}

Rect BoxCollider2D::bounds() const {
    Affine2D m = transform().LocalToWorld();
    Vec2 h = size_ * 0.5f;
    return m.Bounds({offset_.x - h.x, offset_.y - h.y, size_.x, size_.y});
}

// ---- circle ----

void CircleCollider2D::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    radiusSet_ = true;
}

void CircleCollider2D::Awake() {
    Rect outline;
    if (!radiusSet_ && SpriteOutline(outline)) {
        // Half the longer side, so a 4 by 2 outline gives radius 2.
        radius_ = std::max(outline.width, outline.height) * 0.5f;
        offset_ = outline.center();
    }
}

Vec2 CircleCollider2D::worldCenter() const { return transform().LocalToWorld().Apply(offset_); }

float CircleCollider2D::worldRadius() const {
    Affine2D m = transform().LocalToWorld();
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return radius_ * std::max(sx, sy);
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    float r = worldRadius();
    if (r <= 0) return false;
    Vec2 d = p - worldCenter();
    return d.x * d.x + d.y * d.y <= r * r;
}

bool CircleCollider2D::IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const {
    float r = worldRadius();
    if (r <= 0) return false;
    Vec2 f = origin - worldCenter();
    float c = f.x * f.x + f.y * f.y - r * r;
    if (c <= 0) {
        distance = 0;
        return true;
    }
    // For a unit direction the hit solves t² + 2bt + c = 0. From (-5, 0) along +x towards a unit
    // circle at the origin, b is -5, c is 24, disc is 1 and t is 4.
    float b = f.x * direction.x + f.y * direction.y;
    float disc = b * b - c;
    // The start is outside here, so b > 0 means the ray is moving away, and a negative disc means
    // its line passes the circle by.
    if (b > 0 || disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    distance = std::max(0.0f, t);
    return true;
}

Rect CircleCollider2D::bounds() const {
    Vec2 c = worldCenter();
    float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace Engine
