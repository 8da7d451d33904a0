#include "platform/render/DrawList.h"

#include <cmath>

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

namespace {
// The cut points of a uv range from `from` to `to` (either direction): both ends and every whole
// number strictly between them, in the order from -> to.
void CutPoints(float from, float to, std::vector<float>& out) {
    out.clear();
    out.push_back(from);
    if (to > from) {
        for (float k = std::floor(from) + 1; k < to; k += 1) out.push_back(k);
    } else {
        for (float k = std::ceil(from) - 1; k > to; k -= 1) out.push_back(k);
    }
    out.push_back(to);
}

// Where a piece of the range [a, b] lands in the texture.
void MapPiece(float a, float b, WrapMode wrap, float& outA, float& outB) {
    if (wrap == WrapMode::Repeat) {
        float k = std::floor((a + b) * 0.5f);
        outA = a - k;
        outB = b - k;
    } else {
        outA = std::clamp(a, 0.0f, 1.0f);
        outB = std::clamp(b, 0.0f, 1.0f);
    }
}

Vec2 Bilinear(const Vec2 c[4], float s, float t) {
    Vec2 bottom = Vec2::Lerp(c[0], c[1], s);
    Vec2 top = Vec2::Lerp(c[3], c[2], s);
    return Vec2::Lerp(bottom, top, t);
}
}  // namespace

void DrawList::AddQuadWrapped(Texture* texture, const Vec2 corners[4], Rect uv, Color color,
                              const std::optional<Rect>& clip) {
    const float u0 = uv.x, u1 = uv.x + uv.width;
    const float vTop = uv.y, vBottom = uv.y + uv.height;
    auto inside = [](float a, float b) { return std::min(a, b) >= 0.0f && std::max(a, b) <= 1.0f; };
    constexpr float kMaxCuts = 64;  // a runaway offset must not make millions of pieces
    if (!texture || (inside(u0, u1) && inside(vTop, vBottom)) || std::fabs(u1 - u0) > kMaxCuts ||
        std::fabs(vBottom - vTop) > kMaxCuts || !std::isfinite(u0 + u1 + vTop + vBottom)) {
        AddQuad(texture, corners, uv, color, clip);
        return;
    }
    std::vector<float> us, vs;
    CutPoints(u0, u1, us);
    CutPoints(vBottom, vTop, vs);  // from the bottom edge (t = 0) to the top edge (t = 1)
    const float du = u1 - u0, dv = vTop - vBottom;
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
        float ta = dv == 0 ? 0 : (vs[j] - vBottom) / dv, tb = dv == 0 ? 1 : (vs[j + 1] - vBottom) / dv;
        float vA, vB;  // texture v at the piece's bottom and top
        MapPiece(vs[j], vs[j + 1], texture->wrap, vA, vB);
        for (size_t i = 0; i + 1 < us.size(); ++i) {
            float sa = du == 0 ? 0 : (us[i] - u0) / du, sb = du == 0 ? 1 : (us[i + 1] - u0) / du;
            float uA, uB;
            MapPiece(us[i], us[i + 1], texture->wrap, uA, uB);
            Vec2 piece[4] = {Bilinear(corners, sa, ta), Bilinear(corners, sb, ta), Bilinear(corners, sb, tb),
                             Bilinear(corners, sa, tb)};
            AddQuad(texture, piece, Rect{uA, vB, uB - uA, vA - vB}, color, clip);
        }
    }
}

size_t DrawList::vertexCount() const {
    size_t n = 0;
    for (const auto& b : batches_) n += b.vertices.size();
    return n;
}

}  // namespace Engine
