#pragma once
// Draws a sprite in the world at its object's transform: tinted by a colour, optionally mirrored,
// stretched as a whole (simple) or as nine pieces that keep the sprite's border at its own size
// (sliced, for panels and frames), and with a texture offset that scrolls the picture inside the
// sprite's outline (the slot machine's reel strips). The sprite or its texture can change at run
// time (a piece turning into another kind, a prize icon).
#include "platform/engine/Renderer.h"
#include "platform/render/Sprite.h"

namespace Engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer final : public Renderer {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    // Shows the whole of another texture inside the sprite's outline (the sprite keeps its size and
    // pivot); null goes back to the sprite's own picture.
    const TexturePtr& texture() const { return textureOverride_; }
    void SetTexture(TexturePtr texture);

    Color color() const { return color_; }
    void SetColor(Color c);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip);

    SpriteDrawMode drawMode() const { return drawMode_; }
    // Switching to sliced with no size yet takes the sprite's own size.
    void SetDrawMode(SpriteDrawMode mode);
    // World size of a sliced sprite; a simple sprite has the size of its sprite.
    Vec2 size() const;
    void SetSize(Vec2 size);

    // Scrolls the picture inside the outline, in texture widths and heights (x to the right, y
    // upwards): the reel shows the strip moved down by offset.y. With the texture's wrap mode on
    // Repeat the picture repeats every 1.0; with Clamp its edge pixels stretch. Simple mode only.
    Vec2 textureOffset() const { return textureOffset_; }
    void SetTextureOffset(Vec2 offset);

    // The drawn outline in the object's own space (pivot at the origin, before mirroring).
    Rect localBounds() const;
    // The world-space box around the drawn outline.
    Rect bounds() const override;

    bool HasSomethingToDraw() const override;
    void Draw(DrawList& out, const RenderView& view) const override;

private:
    Texture* DrawnTexture() const;

    SpritePtr sprite_;
    TexturePtr textureOverride_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{};
    Vec2 textureOffset_{};
};

}  // namespace Engine
