/*
 * Caches a mesh in local space and turns it into screen triangles at each draw. Setters that alter
 * vertices mark the mesh dirty, while a tint change just reports a visual change, since Emit
 * multiplies tint and group alpha into copied vertices. Mesh calls the subclass's BuildMesh when
 * its cache is stale, so several changes between two draws cost one rebuild.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {
namespace {
void MarkVisual() {
    if (World* w = World::current()) w->MarkVisualChange();
}
// Rectangles that merely share an edge count as overlapping, so a graphic touching the clip is
// still submitted.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}
}  // namespace

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    MarkVisual();
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    MarkVisual();
}

void Graphic::OnEnable() { MarkVisual(); }
void Graphic::OnDisable() { MarkVisual(); }

bool Graphic::HitTest(Vec2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

const std::vector<Graphic::MeshPart>& Graphic::Mesh(float scaleFactor) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    bool scaleChanged = DependsOnScale() && scaleFactor != builtScale_;
    if (dirty_ || !(r == builtRect_) || scaleChanged || MeshOutdated()) {
        mesh_.clear();
        BuildMesh(mesh_, r, scaleFactor);
        builtRect_ = r;
        builtScale_ = scaleFactor;
        dirty_ = false;
    }
    return mesh_;
}

void Graphic::Emit(DrawList& out, const GraphicDrawState& state) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color mul = tint_;
    mul.a *= state.alpha;
    // Leaving before Mesh means an invisible graphic stays dirty and is not built until it shows
    // again.
    if (mul.a <= 0) return;
    if (state.clip) {
        Rect bounds = rt->WorldRect();
        if (!Overlaps(bounds, *state.clip)) return;
    }
    const auto& parts = Mesh(state.scaleFactor);
    Affine2D m = rt->LocalToWorld();
    std::vector<DrawVertex> world;
    for (const MeshPart& part : parts) {
        if (part.vertices.empty()) continue;
        // The cached vertices must stay local and untinted, or the next draw would transform and
        // tint them twice; assign also reuses the buffer between parts.
        world.assign(part.vertices.begin(), part.vertices.end());
        for (DrawVertex& v : world) {
            v.position = m.Apply(v.position);
            v.color = v.color * mul;
        }
        out.AddTriangles(part.texture.get(), world, part.indices, state.clip);
    }
}

void Graphic::AddQuad(MeshPart& part, Vec2 min, Vec2 max, Rect uv, Color c) {
    // Indices count from the start of the part, so a second quad in it gets 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(part.vertices.size());
    // uv.y is the top of the region (v grows downwards in the texture).
    part.vertices.push_back({{min.x, min.y}, {uv.x, uv.y + uv.height}, c});
    part.vertices.push_back({{max.x, min.y}, {uv.x + uv.width, uv.y + uv.height}, c});
    part.vertices.push_back({{max.x, max.y}, {uv.x + uv.width, uv.y}, c});
    part.vertices.push_back({{min.x, max.y}, {uv.x, uv.y}, c});
    for (int i : {0, 1, 2, 0, 2, 3}) part.indices.push_back(base + i);
}

}  // namespace Engine::UI
