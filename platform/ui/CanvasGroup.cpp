/*
 * Holds the opacity and input switches of a branch of the interface and combines them on request.
 * The static queries climb from an object through its parents, folding each enabled group into a
 * product or a logical and; no result is cached. With no group on the way, the answers are 1 and
 * true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/World.h"

namespace Engine::UI {
namespace {
void MarkVisual() {
    if (World* w = World::current()) w->MarkVisualChange();
}

// Visits the enabled groups from the object up to the first that ignores its parents.
template <class F>
void ForEachGroup(const Object* object, F&& visit) {
    for (const Object* o = object; o; o = o->parent()) {
        bool stop = false;
        for (const auto& c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            visit(*g);
            // The climb ends only after all components of this object are visited. Two groups of
            // alpha 0.5 here give 0.25 if either ignores its parents, or 0.2 with a parent group
            // of 0.8.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) {
    a = Mathf::Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    MarkVisual();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    ignoreParentGroups_ = on;
    MarkVisual();
}

void CanvasGroup::OnEnable() { MarkVisual(); }
void CanvasGroup::OnDisable() { MarkVisual(); }

float CanvasGroup::AlphaAt(const Object* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const Object* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Object* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace Engine::UI
