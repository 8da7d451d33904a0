#pragma once
// Position, rotation and scale of a scene object relative to its parent. The world is 2D: world
// matrices use the rotation about z; rotations about x and y fold the object like a card
// (scale by their cosine), which is what flip animations need. Angles are kept as given, so a
// rotation tween to 720 degrees reads 720.
#include "platform/engine/Math.h"

namespace Engine {

class Object;

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;  // this after o
    // The axis-aligned bounds of a rectangle after this transform.
    Rect Bounds(const Rect& local) const;
    Affine2D Inverse() const;
    static Affine2D TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform {
public:
    explicit Transform(Object* owner) : owner_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object* gameObject() const { return owner_; }
    Transform* parent() const;
    const std::string& name() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World-space values.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // sum of the z rotations up the chain; x and y local
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Affine2D LocalMatrix() const;
    Affine2D LocalToWorld() const;
    Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Called after the owner got a new parent; rect transforms recompute from their anchors.
    virtual void OnParentChanged() {}
    // Called when this transform's own values changed.
    virtual void OnChanged() {}

protected:
    // The world z of the parent chain (z does not rotate).
    float WorldZ() const;

    Object* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace Engine
