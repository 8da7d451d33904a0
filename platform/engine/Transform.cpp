/*
 * Turns an object's local position, rotation and scale into world values and back. Matrices and
 * summed angles are rebuilt from the parent chain on each request, so nothing is cached and a
 * changed parent shows at once. The setters, world ones included, end in the local setters, which
 * mark the world as changed and then call OnChanged.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace Engine {

Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

// Turning can make any corner the outermost one, so all four are measured: a unit square turned by
// 45 degrees gets a box about 1.41 wide.
Rect Affine2D::Bounds(const Rect& local) const {
    Vec2 p[4] = {Apply({local.xMin(), local.yMin()}), Apply({local.xMax(), local.yMin()}),
                 Apply({local.xMax(), local.yMax()}), Apply({local.xMin(), local.yMax()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A scale of zero on an axis has no inverse. The zero matrix sends each point to the origin
    // instead of dividing by zero.
    if (std::fabs(det) < 1e-12f) return Affine2D{0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// Scales first, then turns, then moves: with t (5, 0), 90 degrees and s (2, 1), the point (1, 0)
// becomes (2, 0), then (0, 2), then (5, 2).
Affine2D Affine2D::TRS(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return Affine2D{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

const std::string& Transform::name() const { return owner_->name(); }

namespace {
void Changed(Transform* t) {
    if (World* w = World::current()) w->MarkVisualChange();
    t->OnChanged();
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed(this);
}
void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    Changed(this);
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed(this);
}

Affine2D Transform::LocalMatrix() const {
    // Rotations about x and y fold the object: its height shrinks with cos(x), its width with cos(y).
    float fx = std::cos(localEuler_.y * kDeg2Rad);
    float fy = std::cos(localEuler_.x * kDeg2Rad);
    // Past 90 degrees the cosine is negative, so a y rotation of 180 shows the object mirrored at
    // full width.
    return Affine2D::TRS(localPosition_.xy(), localEuler_.z, {localScale_.x * fx, localScale_.y * fy});
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
}

float Transform::WorldZ() const {
    float z = 0;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition_.z;
    return z;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    Vec2 xy = p ? p->LocalToWorld().Apply(localPosition_.xy()) : localPosition_.xy();
    return {xy.x, xy.y, WorldZ() + localPosition_.z};
}

// Undoes what position() does, using the parent's matrix alone, since an object's own rotation and
// scale don't move its origin.
void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    Vec2 xy = p ? p->WorldToLocal().Apply(world.xy()) : world.xy();
    SetLocalPosition({xy.x, xy.y, world.z - WorldZ()});
}

Vec3 Transform::eulerAngles() const {
    float z = localEuler_.z;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localEuler_.z;
    return {localEuler_.x, localEuler_.y, z};
}

// With parents turned by 30 in total, a world z of 90 is stored as 60. Nothing is wrapped to
// 0..360.
void Transform::SetEulerAngles(Vec3 world) {
    float parentZ = 0;
    for (Transform* p = parent(); p; p = p->parent()) parentZ += p->localEuler_.z;
    SetLocalEulerAngles({world.x, world.y, world.z - parentZ});
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 xy = LocalToWorld().Apply(local.xy());
    return {xy.x, xy.y, WorldZ() + localPosition_.z + local.z * localScale_.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 xy = WorldToLocal().Apply(world.xy());
    // A z scale of zero counts as 1 to keep the division finite.
    float sz = localScale_.z == 0 ? 1 : localScale_.z;
    return {xy.x, xy.y, (world.z - WorldZ() - localPosition_.z) / sz};
}

}  // namespace Engine
