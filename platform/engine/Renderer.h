#pragma once
// The base of everything a camera draws in the world: sprite renderers and particle systems. A
// renderer sits on a sorting layer and has a sorting order within it; cameras draw every visible
// renderer by layer order, then sorting order, then creation order (later ones above).
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawList.h"

namespace Engine {

// How one camera sees the world: the matrix from world units to profile pixels (origin
// bottom-left) and the world rectangle it shows, for culling.
struct RenderView {
    Affine2D worldToScreen;
    Rect worldRect;
};

class Renderer : public Component {
public:
    ~Renderer() override;

    const std::string& sortingLayerName() const;
    // An unknown layer name is logged and the renderer stays on its current layer.
    void SetSortingLayerName(const std::string& name);
    int sortingLayerID() const { return layerId_; }
    void SetSortingLayerID(int id);
    int sortingLayerValue() const;  // the layer's order
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // True when this renderer would put anything on the screen (a sprite to show, particles alive,
    // not fully transparent). Inactive objects and disabled renderers are left out by the camera.
    virtual bool HasSomethingToDraw() const = 0;
    // The world-space box of what it draws.
    virtual Rect bounds() const = 0;
    // Appends its triangles in profile pixels.
    virtual void Draw(DrawList& out, const RenderView& view) const = 0;

    // The world it was made in (cameras draw the renderers of their own world).
    World* world() const { return world_; }
    // Every live renderer, in no particular order.
    static const std::vector<Renderer*>& All();
    // Draw order: layer order, sorting order, then creation order.
    static bool DrawsBefore(const Renderer* a, const Renderer* b);

protected:
    Renderer();
    static void Changed();

private:
    World* world_ = nullptr;
    int layerId_ = 0;
    int sortingOrder_ = 0;
    size_t slot_ = 0;  // index in the registry
};

}  // namespace Engine
