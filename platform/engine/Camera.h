#pragma once
// An orthographic camera looking at the world plane from its transform's position (and z
// rotation). `orthographicSize` is half the height of the view in world units; the width follows
// from the screen's aspect. Screen points are profile pixels with the origin at the bottom-left
// (as Input reports them), viewport points run 0..1 over the screen.
//
// While enabled, a camera draws through the render pipeline (world layers, before every user
// interface canvas; cameras of lower depth first): its background colour over the whole screen,
// then every visible sprite renderer and particle system by sorting layer, sorting order and
// creation order.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/render/RenderPipeline.h"

namespace Engine {

// A ray in world space; a camera's ray starts on its plane and points into the world (+z).
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Nothing };

class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();
    // Every enabled camera in creation order.
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c);
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags);
    // Cameras draw in ascending depth (whole numbers from -999 to 999).
    float depth() const { return depth_; }
    void SetDepth(float depth);

    float aspect() const;          // screen width / height
    int pixelWidth() const;        // the screen's size in profile pixels
    int pixelHeight() const;
    float pixelsPerUnit() const;   // profile pixels per world unit

    // z of a screen or viewport point is the distance in front of the camera; world z comes back
    // as the camera's z plus that distance.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // The ray through a screen point; Physics2D::GetRayIntersection finds the collider it meets.
    Ray ScreenPointToRay(Vec3 screen) const;

    Affine2D WorldToScreenMatrix() const;
    // The world-space box the camera shows.
    Rect viewRect() const;

    // Appends what this camera shows (what its pipeline provider does each drawn frame).
    void Render(DrawList& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();
    void Unregister();
    int PipelineKey() const;

    World* world_ = nullptr;
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Black();
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = -1.0f;
    DrawProviderId provider_ = 0;
};

}  // namespace Engine
