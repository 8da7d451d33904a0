#pragma once
// The base of everything a canvas draws: a colour, a raycast-target flag and a mesh built in the
// rectangle's local space. The mesh is rebuilt when a property changes or the rectangle changes
// size (and, for text, when the canvas scale changes), then placed in the world at drawing time,
// so moving, rotating or fading a graphic costs no rebuild.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

class Canvas;

// What the canvas hands each graphic while it draws.
struct GraphicDrawState {
    float alpha = 1;           // product of the canvas groups above
    std::optional<Rect> clip;  // screen pixels, from masks above
    float scaleFactor = 1;     // canvas units to pixels
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    // Presses on this graphic reach the objects above it; off, presses pass through it.
    bool raycastTarget = true;

    RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
    Canvas* canvas() const;

    // A colour multiplied on top of `color` by buttons (tint transitions) and toggles (their check
    // mark); game code sets `color`.
    Color tint() const { return tint_; }
    void SetTint(Color c);

    // The colour the graphic is drawn with before canvas-group alpha.
    Color drawColor() const { return color_ * tint_; }

    // Forces a mesh rebuild at the next draw.
    void SetVerticesDirty();

    // True when the screen point is on this graphic (its rectangle, by default).
    virtual bool HitTest(Vec2 screen) const;

    // Adds the graphic's triangles to the list in world (screen) space.
    void Emit(DrawList& out, const GraphicDrawState& state);

    // The mesh in local space, built for the given canvas scale (tests read it).
    struct MeshPart {
        TexturePtr texture;  // may be null: vertex colours alone
        std::vector<DrawVertex> vertices;
        std::vector<int> indices;
    };
    const std::vector<MeshPart>& Mesh(float scaleFactor = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fills the parts in local space; vertex colours are final except for tint and group alpha.
    virtual void BuildMesh(std::vector<MeshPart>& parts, const Rect& rect, float scaleFactor) = 0;
    // Text is rasterised at the canvas scale; other graphics ignore it.
    virtual bool DependsOnScale() const { return false; }
    // A graphic may need a rebuild for reasons of its own (a font change).
    virtual bool MeshOutdated() const { return false; }

    static void AddQuad(MeshPart& part, Vec2 min, Vec2 max, Rect uv, Color c);

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool dirty_ = true;
    Rect builtRect_{};
    float builtScale_ = -1;
    std::vector<MeshPart> mesh_;
};

}  // namespace Engine::UI
