/*
 * Turns the frame's pointer events into calls on interface handlers. A world hook runs Process,
 * which replays the events in order; a press raycasts once and records which objects take the
 * press and the drag, and later moves and releases work from that record, kept per button. One
 * event system is current at a time, and the hooks of the others do nothing. Handlers run in the
 * middle of these steps and receive the live record, so the order of calls and field changes
 * matters to them.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {
namespace {
Ref<EventSystem> g_current;
}  // namespace

void ExecuteEvents::Guard(const std::function<void()>& call) { detail::RunGuarded(call, "interface event"); }

EventSystem* EventSystem::current() {
    // The remembered system is used only while it is active and enabled; otherwise a search picks
    // a new one and remembers it.
    if (EventSystem* e = g_current.get(); e && e->isActiveAndEnabled()) return e;
    for (EventSystem* e : FindObjectsOfType<EventSystem>()) {
        g_current = e;
        return e;
    }
    return nullptr;
}

EventSystem* EventSystem::EnsureExists() {
    if (EventSystem* e = current()) return e;
    Object* o = Object::Create("EventSystem");
    if (!o) return nullptr;
    DontDestroyOnLoad(o);
    auto* e = o->AddComponent<EventSystem>();
    g_current = e;
    return e;
}

// The threshold is stated for 160 dots per inch: 10 becomes 20 pixels on a 320 dpi screen.
float EventSystem::DragThresholdPixels() const { return pixelDragThreshold * Screen::dpi() / 160.0f; }

bool EventSystem::IsPointerOverGameObject() const {
    Canvas::ForceUpdateCanvases();
    return static_cast<bool>(RaycastAt(Input::mousePosition()));
}

void EventSystem::SetSelectedGameObject(Object* selected) {
    Object* old = selected_.get();
    if (old == selected) return;
    // Stored before the handlers run, so a handler that asks for the selection already sees the
    // new object.
    selected_ = selected;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (selected) ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::OnEnable() {
    if (!g_current.get() || !g_current->isActiveAndEnabled()) g_current = this;
    World* w = World::current();
    if (!w) return;
    Ref<EventSystem> self(this);
    hookWorld_ = w;
    // The hook holds a Ref instead of a bare pointer and checks it on each run, along with whether
    // this system is still the current one.
    hook_ = w->AddHook(Phase::UIEvents, [self] {
        if (EventSystem* e = self.get(); e && e->isActiveAndEnabled() && EventSystem::current() == e) e->Process();
    });
}

void EventSystem::OnDisable() {
    // The stored world is only compared here, and it is used only if it is still the current one,
    // because the pointer does not keep a world alive.
    if (hook_ && hookWorld_ == World::current()) hookWorld_->RemoveHook(hook_);
    hook_ = 0;
    hookWorld_ = nullptr;
    if (g_current.get() == this) g_current.reset();
    // Forgetting held buttons makes Release ignore a button that was pressed before the system was
    // disabled.
    held_ = {};
    pointers_ = {};
}

void EventSystem::Process() {
    const auto& events = Input::frameEvents();
    if (events.empty()) return;
    Canvas::ForceUpdateCanvases();
    for (const PointerEvent& e : events) {
        switch (e.type) {
            case PointerEventType::Press:
                // A press or release may arrive at a new position without a Move event, so one is
                // made up first and drags see the final position.
                if (e.position != lastPosition_) Move(e.position);
                Press(ButtonIndex(e.button), e.position);
                break;
            case PointerEventType::Move: Move(e.position); break;
            case PointerEventType::Release:
                if (e.position != lastPosition_) Move(e.position);
                Release(ButtonIndex(e.button), e.position);
                break;
            case PointerEventType::Scroll: Scroll(e.position, e.scroll); break;
        }
        lastPosition_ = e.position;
    }
}

void EventSystem::Press(int b, Vec2 at) {
    PointerEventData& d = pointers_[b];
    // Each press starts from a fresh record, which also restores useDragThreshold in case a
    // handler cleared it last time.
    d = PointerEventData{};
    d.button = b;
    d.position = at;
    d.pressPosition = at;
    d.eligibleForClick = true;
    held_[b] = true;
    RaycastResult hit = RaycastAt(at);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    Object* go = hit.gameObject;

    // Pressing outside what is selected (an input field being edited) deselects it.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(go) != selected_.get()) SetSelectedGameObject(nullptr);

    Object* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(go);
    if (pressed)
        ExecuteEvents::Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    d.pointerPress = pressed;
    d.rawPointerPress = go;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    // Sent before any movement, which lets the handler clear useDragThreshold in time for the
    // first Move.
    if (Object* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Vec2 to) {
    for (int b = 0; b < 3; ++b) {
        if (!held_[b]) continue;
        PointerEventData& d = pointers_[b];
        d.delta = to - d.position;
        d.position = to;
        Object* drag = d.pointerDrag.get();
        if (!drag) continue;
        if (!d.dragging && (!d.useDragThreshold || Vec2::Distance(to, d.pressPosition) >= DragThresholdPixels())) {
            // OnBeginDrag still sees dragging as false; the first OnDrag follows in this same
            // move.
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
            // A drag takes over from a press on something else: that press ends without a click.
            if (Object* press = d.pointerPress.get(); press && press != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                d.pointerPress.reset();
                d.rawPointerPress.reset();
            }
        }
        if (d.dragging) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(int b, Vec2 at) {
    if (!held_[b]) return;  // pressed before this event system was listening
    PointerEventData& d = pointers_[b];
    d.position = at;
    RaycastResult hit = RaycastAt(at);
    d.pointerCurrentRaycast = hit;
    Object* press = d.pointerPress.get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the same handler under the release as took the press. An object that handles
    // both press and drag keeps its eligibility, so it may get a click and then OnEndDrag.
    Object* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.gameObject);
    if (press && press == clickHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (Object* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    d.dragging = false;
    held_[b] = false;
}

void EventSystem::Scroll(Vec2 at, Vec2 delta) {
    RaycastResult hit = RaycastAt(at);
    Object* target = ExecuteEvents::GetEventHandler<IScrollHandler>(hit.gameObject);
    if (!target) return;
    PointerEventData d;
    d.position = at;
    d.scrollDelta = delta;
    d.pointerCurrentRaycast = hit;
    ExecuteEvents::Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace Engine::UI
