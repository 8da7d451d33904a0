/*
 * Hit-tests one canvas by walking its objects depth first, a parent's graphics before its
 * children's, and then reverses the hits so the last one visited comes out first. RaycastAll tries
 * the canvases from the top down and stops at the first that yields a hit.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace Engine::UI {
namespace {

struct Walk {
    Vec2 point;
    Canvas* canvas;
    int depth = 0;
    std::vector<RaycastResult> hits;  // in drawing order
};

void Visit(Object* o, bool blocks, Walk& walk) {
    if (!o->activeInHierarchy()) return;
    const auto& comps = o->components();
    // Groups are settled before any graphic is tested, so component order on the object does not
    // matter. The flag is passed by value, so a group affects its own subtree and not its
    // siblings.
    for (const auto& c : comps) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (g && g->isActiveAndEnabled())
            blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
    }
    for (const auto& c : comps) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        // Graphics that miss or ignore presses are numbered too, so depth is a place in the visit,
        // not an index into hits.
        int depth = walk.depth++;
        if (blocks && g->raycastTarget && g->HitTest(walk.point))
            walk.hits.push_back({o, g, walk.canvas, depth, walk.point});
    }
    for (const auto& c : comps) {
        auto* area = dynamic_cast<ClipArea*>(c.get());
        // Tested after the object's own graphics, so the clip cuts off the children but not those
        // graphics.
        if (area && area->enabled() && !area->Allows(walk.point)) return;
    }
    for (Object* child : o->children()) Visit(child, blocks, walk);
}

}  // namespace

void GraphicRaycaster::Raycast(Vec2 screen, std::vector<RaycastResult>& out) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !isActiveAndEnabled()) return;
    Walk walk{screen, canvas, 0, {}};
    Visit(gameObject(), true, walk);
    for (auto it = walk.hits.rbegin(); it != walk.hits.rend(); ++it) out.push_back(*it);
}

RaycastResult GraphicRaycaster::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> hits;
    for (Canvas* canvas : Canvas::CanvasesTopFirst()) {
        auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->isActiveAndEnabled()) continue;
        raycaster->Raycast(screen, hits);
        if (!hits.empty()) return hits.front();
    }
    return {};
}

}  // namespace Engine::UI
