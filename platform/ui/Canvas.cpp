/*
 * Keeps canvases sized to the screen, lists the enabled ones and draws their object trees.
 * Enabling a canvas refreshes its root rectangle and registers it; the first registration in a
 * world also installs the frame hooks, and removing the last one releases them. The hooks and Draw
 * both go through ForceUpdateCanvases, which refreshes root rectangles before rebuilding layouts.
 * Only root canvases get a render provider, and drawing walks down from there, passing alpha and
 * clip from parent to child.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"

namespace Engine::UI {
namespace {

std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t g_sequence = 1;

// The frame hooks that keep canvases and layouts current: before the event system dispatches
// (so presses see this frame's layout), after tweens (so LateUpdate reads moved rectangles) and
// at the end of the frame (so the next frame starts laid out). They live while a canvas does.
struct Hooks {
    World* world = nullptr;
    std::vector<HookId> ids;
};
Hooks& CurrentHooks() {
    static Hooks h;
    return h;
}

void InstallHooks() {
    Hooks& h = CurrentHooks();
    World* w = World::current();
    // Hooks are added once per world. When the current world has changed, the old ids are dropped
    // without removal, as they belong to the earlier world.
    if (!w || h.world == w) return;
    h.world = w;
    h.ids.clear();
    for (Phase p : {Phase::UIEvents, Phase::Tweens, Phase::Cleanup})
        h.ids.push_back(w->AddHook(p, [] { Canvas::ForceUpdateCanvases(); }));
}

void ReleaseHooks() {
    Hooks& h = CurrentHooks();
    if (!h.world) return;
    // The stored world is compared before it is used: if it is no longer the current one, its
    // pointer may be stale and must not be followed.
    if (World::current() == h.world)
        for (HookId id : h.ids) h.world->RemoveHook(id);
    h.world = nullptr;
    h.ids.clear();
}

// No first rectangle means no clip so far, so the second is taken whole. Without overlap the size
// is zero, not negative: x ranges 0 to 100 and 150 to 200 give x 150 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The state is passed by value, so changes made here reach the children but not the siblings. A
// group of alpha 0.5 inside another of 0.5 draws at 0.25, or at 0.5 if it ignores parent groups.
void DrawBranch(Object* o, GraphicDrawState state, DrawList& out) {
    if (!o->activeInHierarchy()) return;
    const auto& comps = o->components();
    for (const auto& c : comps) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (g && g->isActiveAndEnabled()) state.alpha = g->ignoreParentGroups() ? g->alpha() : state.alpha * g->alpha();
    }
    Mask* mask = nullptr;
    for (const auto& c : comps)
        if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->enabled()) mask = m;
    for (const auto& c : comps) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled()) continue;
        // A mask that hides its graphic suppresses the graphics on its own object only; the
        // children are still drawn below.
        if (mask && !mask->showMaskGraphic()) continue;
        g->Emit(out, state);
    }
    // The clip is narrowed after this object's graphics are emitted, so a clip area limits its
    // children and not itself.
    for (const auto& c : comps)
        if (auto* area = dynamic_cast<ClipArea*>(c.get()); area && area->enabled())
            state.clip = Intersect(state.clip, area->ClipRect());
    for (Object* child : o->children()) DrawBranch(child, state, out);
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    if (registered_) {
        // The provider was added under the old order, so it has to be registered anew. This also
        // takes a new sequence number, which puts the canvas above others of equal order.
        Unregister();
        Register();
    }
}

void Canvas::SetScaleFactor(float scale) {
    // Written as a negation so that NaN is refused along with zero and negatives; RefreshRoot
    // divides by the scale. An active scaler overrides the value set here.
    if (!(scale > 0)) return;
    scaleFactor_ = scale;
    RefreshRoot();
}

bool Canvas::isRootCanvas() const {
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

Vec2 Canvas::size() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vec2{};
}

float Canvas::EffectiveScale() const {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        return scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return scaleFactor_;
}

void Canvas::RefreshRoot() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) rt = gameObject()->UseTransform<RectTransform>();
    float scale = EffectiveScale();
    scaleFactor_ = scale;
    int w = Screen::width(), h = Screen::height();
    // Refreshes run several times a frame, so the rectangle is written only when the screen size
    // or scale has changed.
    if (w == appliedWidth_ && h == appliedHeight_ && scale == appliedScale_) return;
    appliedWidth_ = w;
    appliedHeight_ = h;
    appliedScale_ = scale;
    // World space is the screen: the root rectangle is centred on it and scaled to it.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetLocalEulerAngles({0, 0, 0});
    rt->SetLocalScale({scale, scale, 1});
    rt->SetAnchoredPosition({w * 0.5f, h * 0.5f});
    // The size is divided by the scale that the transform multiplies back. A 540 by 960 screen at
    // scale 0.5 gives a rectangle of 1080 by 1920 units.
    rt->SetSizeDelta({w / scale, h / scale});
}

void Canvas::Awake() { gameObject()->UseTransform<RectTransform>(); }

void Canvas::OnEnable() {
    // No screen has this width, so the next refresh of a root canvas writes its rectangle even if
    // nothing else changed.
    appliedWidth_ = -1;
    RefreshRoot();
    Register();
}

void Canvas::OnDisable() { Unregister(); }

void Canvas::Register() {
    if (registered_) return;
    registered_ = true;
    sequence_ = g_sequence++;
    Registered().push_back(this);
    InstallHooks();
    if (isRootCanvas()) {
        // The provider holds a Ref, not a bare pointer, so a canvas that is gone or inactive draws
        // nothing.
        Ref<Canvas> self(this);
        provider_ = RenderPipeline::AddProvider(std::max(0, sortingOrder_), [self](DrawList& out) {
            if (Canvas* c = self.get(); c && c->isActiveAndEnabled()) c->Draw(out);
        });
    }
}

void Canvas::Unregister() {
    if (!registered_) return;
    registered_ = false;
    if (provider_) RenderPipeline::RemoveProvider(provider_);
    provider_ = 0;
    std::erase(Registered(), this);
    if (Registered().empty()) ReleaseHooks();
}

void Canvas::ForceUpdateCanvases() {
    // Works on a copy, so a canvas that registers or unregisters during the refresh cannot
    // invalidate the loop.
    std::vector<Canvas*> list = Registered();
    for (Canvas* c : list)
        if (c->IsAlive() && c->isActiveAndEnabled()) c->RefreshRoot();
    LayoutRebuilder::RebuildAll();
}

std::vector<Canvas*> Canvas::CanvasesTopFirst() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registered())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ > b->sortingOrder_;
        return a->sequence_ > b->sequence_;
    });
    return out;
}

void Canvas::Draw(DrawList& out) {
    // The screen or the layout may have changed since the last hook ran, so both are brought up to
    // date before any graphic is emitted.
    ForceUpdateCanvases();
    GraphicDrawState state;
    state.scaleFactor = scaleFactor_;
    DrawBranch(gameObject(), state, out);
    // Glyphs rasterised for this canvas reach their atlas textures before the back end draws.
    Fonts::CommitAtlas();
}

// ---- canvas scaler ----

void CanvasScaler::SetReferenceResolution(Vec2 r) {
    if (r.x <= 0 || r.y <= 0) return;
    referenceResolution_ = r;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Apply();
}

// Blends in powers of two. With the default 1080 by 1920 reference, a 1080 by 3840 screen has
// logarithms 0 and 1, so a match of 0.25 gives 2 to the 0.25, about 1.19. An empty screen gives 1,
// which avoids the logarithm of zero.
float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    float logW = std::log2(screenWidth / referenceResolution_.x);
    float logH = std::log2(screenHeight / referenceResolution_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) canvas->RefreshRoot();
}

Object* CreateCanvas(std::string name, int sortingOrder, Object* parent) {
    Object* o = CreateObject(std::move(name), parent);
    if (!o) return nullptr;
    // The canvas goes on before the scaler, whose OnEnable looks for a canvas on the same object
    // to refresh.
    auto* canvas = o->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    o->AddComponent<CanvasScaler>();
    o->AddComponent<GraphicRaycaster>();
    return o;
}

}  // namespace Engine::UI
