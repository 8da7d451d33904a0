#pragma once
// What one frame draws: batches of textured triangles in screen pixels of the device profile
// (origin bottom-left, y up), in drawing order. World sprites (through the camera) and user
// interface canvases both produce batches; the back ends only draw them.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Engine {

struct DrawVertex {
    Vec2 position;   // screen pixels, origin bottom-left
    Vec2 uv;         // 0..1, v from the top of the texture
    Color color{1, 1, 1, 1};
};

struct DrawBatch {
    Texture* texture = nullptr;  // null draws the vertex colours alone
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;    // triangles
    std::optional<Rect> clip;    // screen pixels, origin bottom-left
};

class DrawList {
public:
    void Clear() { batches_.clear(); }
    // Adds a quad given its four corners (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(Texture* texture, const Vec2 corners[4], Rect uv, Color color, const std::optional<Rect>& clip = {});
    // Adds a quad whose uv rectangle may reach past the texture (a scrolling reel strip, a tiled
    // backdrop): the quad is cut where the uv crosses a texture edge, and each piece samples the
    // texture as its wrap mode says (Repeat: the pattern repeats; Clamp: the edge pixels stretch).
    // Back ends only see uvs within 0..1.
    void AddQuadWrapped(Texture* texture, const Vec2 corners[4], Rect uv, Color color,
                        const std::optional<Rect>& clip = {});
    // Adds triangles; consecutive calls with the same texture and clip share one batch.
    void AddTriangles(Texture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices,
                      const std::optional<Rect>& clip = {});
    const std::vector<DrawBatch>& batches() const { return batches_; }
    size_t vertexCount() const;

private:
    DrawBatch& BatchFor(Texture* texture, const std::optional<Rect>& clip);
    std::vector<DrawBatch> batches_;
};

}  // namespace Engine
