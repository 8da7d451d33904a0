#include "platform/render/DrawList.h"

namespace Engine {

DrawBatch& DrawList::BatchFor(Texture* texture, const std::optional<Rect>& clip) {
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip) {
        batches_.push_back({});
        batches_.back().texture = texture;
        batches_.back().clip = clip;
    }
    return batches_.back();
}

void DrawList::AddQuad(Texture* texture, const Vec2 corners[4], Rect uv, Color color, const std::optional<Rect>& clip) {
    DrawBatch& b = BatchFor(texture, clip);
    int base = static_cast<int>(b.vertices.size());
    // uv.y is the top of the region (v grows downwards in the texture).
    b.vertices.push_back({corners[0], {uv.x, uv.y + uv.height}, color});
    b.vertices.push_back({corners[1], {uv.x + uv.width, uv.y + uv.height}, color});
    b.vertices.push_back({corners[2], {uv.x + uv.width, uv.y}, color});
    b.vertices.push_back({corners[3], {uv.x, uv.y}, color});
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + i);
}

void DrawList::AddTriangles(Texture* texture, const std::vector<DrawVertex>& vertices, const std::vector<int>& indices,
                            const std::optional<Rect>& clip) {
    DrawBatch& b = BatchFor(texture, clip);
    int base = static_cast<int>(b.vertices.size());
    b.vertices.insert(b.vertices.end(), vertices.begin(), vertices.end());
    for (int i : indices) b.indices.push_back(base + i);
}

size_t DrawList::vertexCount() const {
    size_t n = 0;
    for (const auto& b : batches_) n += b.vertices.size();
    return n;
}

}  // namespace Engine
