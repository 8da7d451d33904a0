/*
 * Converts between world, screen and viewport points through one matrix, and draws the renderers
 * of the camera's own world that lie in view. Enabling a camera adds a provider to the render
 * pipeline under a key made from its depth; disabling or destroying it takes the provider away.
 * Setters return early when the value is unchanged and otherwise mark a visual change in the
 * current world. A shared registry holds the existing cameras in creation order, and lookups
 * filter it by world and enabled state.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/render/Screen.h"

namespace Engine {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}

void Changed() {
    if (World* w = World::current()) w->MarkVisualChange();
}

bool Overlaps(const Rect& a, const Rect& b) {
    // Touching edges count as overlap, so a renderer exactly on the border of the view is kept.
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}
}  // namespace

// The world is fixed at construction; a camera made while another world was current is skipped by
// the lookups.
Camera::Camera() : world_(World::current()) { Registry().push_back(this); }

Camera::~Camera() {
    Unregister();
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (c->world_ != World::current() || !c->IsAlive() || !c->gameObject() || !c->isActiveAndEnabled()) continue;
        // A tagged camera wins even when it comes later in the list, so the first untagged one is
        // only remembered as a fallback.
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->world_ == World::current() && c->IsAlive() && c->gameObject() && c->isActiveAndEnabled())
            out.push_back(c);
    return out;
}

void Camera::SetOrthographicSize(float size) {
    // Written as a negated comparison so that NaN is rejected as well as zero and negative sizes;
    // pixelsPerUnit divides by this value.
    if (!(size > 0) || size == orthographicSize_) return;  // a camera always shows something
    orthographicSize_ = size;
    Changed();
}

void Camera::SetBackgroundColor(Color c) {
    if (c == backgroundColor_) return;
    backgroundColor_ = c;
    Changed();
}

void Camera::SetClearFlags(CameraClearFlags flags) {
    if (flags == clearFlags_) return;
    clearFlags_ = flags;
    Changed();
}

void Camera::SetDepth(float depth) {
    // Rounding gives PipelineKey a whole number to cast: 2.6 becomes 3, and 5000 becomes 999.
    depth = std::clamp(std::round(depth), -999.0f, 999.0f);
    if (depth == depth_) return;
    depth_ = depth;
    // The pipeline takes the key when the provider is added, so a new depth needs the provider
    // removed and added again.
    if (provider_) {
        Unregister();
        Register();
    }
    Changed();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
// The view is twice the orthographic size high: 720 pixels at size 5 give 72 pixels per unit.
float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize_); }

Affine2D Camera::WorldToScreenMatrix() const {
    // Screen = centre + ppu * R(-angle) * (world - position).
    Vec3 pos = transform().position();
    float angle = transform().eulerAngles().z;
    float ppu = pixelsPerUnit();
    // The rightmost factor applies first: move the camera to the origin, then turn and scale, then
    // shift to the screen's centre. On a 1280 x 720 screen at size 5, with the camera unrotated at
    // (2, 0), world (3, 1) becomes (1, 1), then (72, 72), then (712, 432).
    Affine2D toCamera = Affine2D::TRS({}, -angle, {ppu, ppu}) * Affine2D::TRS({-pos.x, -pos.y}, 0, {1, 1});
    return Affine2D::TRS({pixelWidth() * 0.5f, pixelHeight() * 0.5f}, 0, {1, 1}) * toCamera;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = WorldToScreenMatrix().Apply(world.xy());
    return {s.x, s.y, world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = WorldToScreenMatrix().Inverse().Apply(screen.xy());
    // Undoes the subtraction in WorldToScreenPoint: with the camera at z -10, world z 0 gives
    // screen z 10 and comes back as 0.
    return {w.x, w.y, transform().position().z + screen.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const { return ScreenToWorldPoint(ViewportToScreenPoint(viewport)); }

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, 0});
    return Ray{origin, {0, 0, 1}};
}

Rect Camera::viewRect() const {
    // For a rotated camera this is the upright box around the turned view, larger than what is
    // seen, so culling by it may keep a hidden renderer but drops no visible one.
    return WorldToScreenMatrix().Inverse().Bounds(
        {0, 0, static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())});
}

void Camera::Render(DrawList& out) const {
    if (clearFlags_ == CameraClearFlags::SolidColor) {
        float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
        Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        // The background goes in before the renderers so that it lies beneath them.
        out.AddQuad(nullptr, corners, {0, 0, 1, 1}, backgroundColor_);
    }
    RenderView view{WorldToScreenMatrix(), viewRect()};
    std::vector<const Renderer*> visible;
    for (const Renderer* r : Renderer::All()) {
        if (r->world() != world_ || !r->IsAlive() || !r->gameObject() || !r->isActiveAndEnabled() ||
            !r->HasSomethingToDraw())
            continue;
        if (!Overlaps(r->bounds(), view.worldRect)) continue;
        visible.push_back(r);
    }
    // std::sort does not preserve the order of equal elements, so DrawsBefore itself has to settle
    // ties.
    std::sort(visible.begin(), visible.end(), Renderer::DrawsBefore);
    for (const Renderer* r : visible) r->Draw(out, view);
}

// The default depth of -1 gives -1001; a higher depth gives a higher key.
int Camera::PipelineKey() const {
    // World layers take keys below 0: -1999 (depth -999) to -1 (depth 999).
    return -1000 + static_cast<int>(depth_);
}

void Camera::Register() {
    if (provider_) return;
    // The callback holds a Ref instead of the bare pointer and tests it on each call before
    // drawing.
    Ref<Camera> self(this);
    provider_ = RenderPipeline::AddProvider(PipelineKey(), [self](DrawList& out) {
        // Only the running world's cameras draw (a test may keep a second world around).
        if (Camera* c = self.get(); c && c->world_ == World::current() && c->isActiveAndEnabled()) c->Render(out);
    });
}

void Camera::Unregister() {
    if (!provider_) return;
    RenderPipeline::RemoveProvider(provider_);
    // Zero marks the camera as unregistered, which lets Register add a provider again and makes a
    // second Unregister do nothing.
    provider_ = 0;
}

void Camera::OnEnable() {
    Register();
    Changed();
}

void Camera::OnDisable() {
    Unregister();
    Changed();
}

}  // namespace Engine
