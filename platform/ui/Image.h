#pragma once
// A sprite drawn in a rectangle: stretched (simple), nine-sliced by the sprite's borders
// (sliced), or partly shown for bars and timers (filled, horizontally, vertically or by an angle
// about a corner, an edge or the centre). Without a sprite it draws a plain colour, which is what
// backdrops and fades use. The greyscale switch draws the sprite and colour desaturated (locked
// or unavailable items).
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins per method (the int value of `fillOrigin`).
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // 0..1; values outside are clamped (a bar past its end shows full).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    bool greyscale() const { return greyscale_; }
    void SetGreyscale(bool on);

    // A desaturated copy of a texture, made lazily (headless runs never rasterise it).
    static TexturePtr GreyscaleOf(const TexturePtr& texture);
    static Color Desaturate(Color c);

protected:
    void BuildMesh(std::vector<MeshPart>& parts, const Rect& rect, float scaleFactor) override;

private:
    void BuildSimple(MeshPart& part, Rect rect, Rect uv, Color c) const;
    void BuildSliced(MeshPart& part, Rect rect, Color c) const;
    void BuildFilled(MeshPart& part, Rect rect, Rect uv, Color c) const;
    Rect SpriteUV() const;
    Rect FitAspect(Rect rect) const;

    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool greyscale_ = false;
};

// A texture drawn in a rectangle, showing the part of it given by the uv rectangle (0..1, x from
// the left, y from the top, like the draw list). Downloaded pictures use it.
class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr texture);
    Rect uvRect() const { return uvRect_; }
    void SetUVRect(Rect uv);

protected:
    void BuildMesh(std::vector<MeshPart>& parts, const Rect& rect, float scaleFactor) override;

private:
    TexturePtr texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine::UI
