/*
 * Holds what a sprite object shows and turns it into textured quads. Setters return early when
 * nothing changes, and otherwise report a visual change. Draw takes the box around the pivot from
 * localBounds, mirrors it, and maps it through the object's transform and the camera's matrix to
 * profile pixels. Simple mode emits one quad, and sliced mode up to nine, with corners that keep
 * their size while the middle stretches.
 */
#include "platform/engine/SpriteRenderer.h"

#include <cmath>

namespace Engine {
namespace {

// Three spans along one axis of a sliced sprite: the start border, the stretched middle and the
// end border. Borders larger than the size shrink together so that they just meet.
void SliceAxis(float size, float startBorder, float endBorder, float out[4]) {
    float borders = startBorder + endBorder;
    // With size 1 and borders 1 and 3, k is 0.25 and the cuts are 0, 0.25, 0.25 and 1: the borders
    // keep their proportion and the middle is empty.
    float k = borders > size && borders > 0 ? size / borders : 1.0f;
    out[0] = 0;
    out[1] = startBorder * k;
    out[2] = size - endBorder * k;
    out[3] = size;
}

}  // namespace

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    Changed();
}

void SpriteRenderer::SetTexture(TexturePtr texture) {
    if (textureOverride_ == texture) return;
    textureOverride_ = std::move(texture);
    Changed();
}

void SpriteRenderer::SetColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    Changed();
}

void SpriteRenderer::SetFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    Changed();
}

void SpriteRenderer::SetFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    Changed();
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (drawMode_ == mode) return;
    drawMode_ = mode;
    // A size still at zero would draw nothing, so slicing starts from the sprite's natural size.
    // Without a sprite it stays zero until SetSize is called.
    if (mode == SpriteDrawMode::Sliced && size_ == Vec2{} && sprite_) size_ = sprite_->SizeInUnits();
    Changed();
}

Vec2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Sliced) return size_;
    return sprite_ ? sprite_->SizeInUnits() : Vec2{};
}

void SpriteRenderer::SetSize(Vec2 size) {
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    if (size_ == size) return;
    size_ = size;
    Changed();
}

void SpriteRenderer::SetTextureOffset(Vec2 offset) {
    if (textureOffset_ == offset) return;
    textureOffset_ = offset;
    Changed();
}

Rect SpriteRenderer::localBounds() const {
    if (!sprite_) return {};
    Vec2 s = size();
    return {-sprite_->pivot.x * s.x, -sprite_->pivot.y * s.y, s.x, s.y};
}

// With pivot 0.25 and width 4 the box runs from -1 to 3; mirrored it runs from -3 to 1, so its new
// left edge is the negated old right edge.
Rect SpriteRenderer::bounds() const {
    Rect local = localBounds();
    // Mirroring flips the outline about the pivot.
    if (flipX_) local.x = -local.xMax();
    if (flipY_) local.y = -local.yMax();
    return transform().LocalToWorld().Bounds(local);
}

Texture* SpriteRenderer::DrawnTexture() const {
    if (textureOverride_) return textureOverride_.get();
    return sprite_ ? sprite_->texture.get() : nullptr;
}

bool SpriteRenderer::HasSomethingToDraw() const {
    // A sprite is needed even when the texture is overridden, because the pivot and the natural
    // size come from it.
    if (!sprite_ || color_.a <= 0) return false;
    Vec2 s = size();
    // Draw divides by the texture's width and height, so it relies on this check for both being
    // above zero.
    return s.x > 0 && s.y > 0 && DrawnTexture() && DrawnTexture()->width() > 0 && DrawnTexture()->height() > 0;
}

void SpriteRenderer::Draw(DrawList& out, const RenderView& view) const {
    if (!HasSomethingToDraw()) return;
    Texture* tex = DrawnTexture();
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const Affine2D m = view.worldToScreen * transform().LocalToWorld();
    const float fx = flipX_ ? -1.0f : 1.0f, fy = flipY_ ? -1.0f : 1.0f;
    // Mirrors about the pivot, which is the local origin, before the transform is applied.
    auto at = [&](float x, float y) { return m.Apply({x * fx, y * fy}); };
    const Rect local = localBounds();
    // The sprite's region in uv (v from the top), or the whole texture when it is swapped in.
    const Rect region = textureOverride_ ? Rect{0, 0, tw, th} : sprite_->region;
    const Rect uv{region.x / tw, region.y / th, region.width / tw, region.height / th};

    if (drawMode_ == SpriteDrawMode::Simple) {
        Vec2 corners[4] = {at(local.xMin(), local.yMin()), at(local.xMax(), local.yMin()),
                           at(local.xMax(), local.yMax()), at(local.xMin(), local.yMax())};
        // v grows downwards, so a positive vertical offset is subtracted. Scrolled coordinates can
        // leave the texture, hence the wrapped quad below.
        Rect scrolled{uv.x + textureOffset_.x, uv.y - textureOffset_.y, uv.width, uv.height};
        if (textureOffset_ == Vec2{})
            out.AddQuad(tex, corners, uv, color_);
        else
            out.AddQuadWrapped(tex, corners, scrolled, color_);
        return;
    }

    // Sliced: a 3x3 grid. Borders are in sprite pixels (left, bottom, right, top).
    const Vec4 border = textureOverride_ ? Vec4{} : sprite_->border;
    const float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f;
    float xs[4], ys[4];
    SliceAxis(local.width, border.x / ppu, border.z / ppu, xs);
    SliceAxis(local.height, border.y / ppu, border.w / ppu, ys);
    // Texture coordinates of the same grid lines: u from the left, v from the top.
    const float us[4] = {uv.x, uv.x + border.x / tw, uv.x + uv.width - border.z / tw, uv.x + uv.width};
    // Rows go from bottom to top while v falls. For a whole texture 100 pixels high with a bottom
    // border of 10 and a top border of 20, the lines are 1, 0.9, 0.2 and 0. These stay at full
    // border size even when SliceAxis shrinks the geometry, so corners are scaled down rather than
    // cropped.
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height - border.y / th, uv.y + border.w / th, uv.y};
    for (int row = 0; row < 3; ++row) {
        // Rows and columns without extent, such as a missing border or a squeezed-out middle,
        // produce no quad.
        if (ys[row + 1] - ys[row] <= 0) continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0) continue;
            float x0 = local.x + xs[col], x1 = local.x + xs[col + 1];
            float y0 = local.y + ys[row], y1 = local.y + ys[row + 1];
            Vec2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
            // The upper grid line has the smaller v, so it is the piece's origin and the height
            // stays positive.
            Rect piece{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            out.AddQuad(tex, corners, piece, color_);
        }
    }
}

}  // namespace Engine
