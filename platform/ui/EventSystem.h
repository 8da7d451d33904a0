#pragma once
// The user-interface event system: in phase 2 of every frame it reads this frame's pointer events
// in order and sends presses, releases, clicks, drags and wheel turns to the interface.
//
// A press goes to the topmost raycast-target graphic under the pointer (canvas sort order, then
// drawing order) and from there to the nearest object up the hierarchy that handles it. A click
// is sent when the pointer is released over the same handler that took the press. Once the
// pointer has moved past the drag threshold, drags go to the handler that began them, and a press
// on something else (a button in a scroll view) is cancelled. Nothing here depends on game time,
// so the interface works while the game is paused (time scale 0). World code still reads the raw
// pointer through Input, and can ask whether the pointer is over the interface.
//
// Handlers are mix-ins on components: a component that implements IPointerClickHandler gets
// OnPointerClick for presses on its object's graphics or their children.
#include <array>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/ui/GraphicRaycaster.h"

namespace Engine::UI {

class PointerEventData {
public:
    int button = 0;            // 0 primary, 1 secondary, 2 middle
    Vec2 position;             // screen pixels, origin bottom-left
    Vec2 delta;                // since the previous event of this pointer
    Vec2 pressPosition;
    Vec2 scrollDelta;          // wheel notches (y up)
    Ref<Object> pointerPress;  // the object that took the press (and gets the click)
    Ref<Object> rawPointerPress;  // the object whose graphic was under the press
    Ref<Object> pointerDrag;   // the object that gets the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may clear this when its drag starts (sliders follow the pointer at once).
    bool useDragThreshold = true;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

// Sending events to the handlers on an object.
class ExecuteEvents {
public:
    // The nearest object from `from` up the hierarchy with an active, enabled handler of type H.
    template <class H>
    static Object* GetEventHandler(Object* from) {
        for (Object* o = from; o; o = o->parent())
            if (HasHandler<H>(o)) return o;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const Object* o) {
        if (!o || !o->activeInHierarchy()) return false;
        for (const auto& c : o->components())
            if (c->enabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // Calls every active, enabled handler of type H on the object; false when there is none.
    template <class H, class F>
    static bool Execute(Object* target, F&& call) {
        if (!target || !target->IsAlive()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components())
            if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        bool any = false;
        for (const Ref<Component>& ref : handlers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            H* h = dynamic_cast<H*>(c);
            any = true;
            Guard([&] { call(*h); });
        }
        return any;
    }

private:
    static void Guard(const std::function<void()>& call);
};

class EventSystem : public Component {
public:
    // The event system that dispatches (the first enabled one).
    static EventSystem* current();
    // Returns the current event system, making a persistent "EventSystem" object when there is
    // none.
    static EventSystem* EnsureExists();

    // Pointer travel before a drag starts, in pixels at 160 dots per inch (scaled by the screen's).
    float pixelDragThreshold = 10;
    float DragThresholdPixels() const;

    // True when the pointer is over a raycast-target graphic of the interface.
    bool IsPointerOverGameObject() const;
    // The topmost interface graphic under a screen point.
    RaycastResult RaycastAt(Vec2 screen) const { return GraphicRaycaster::RaycastAll(screen); }

    Object* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(Object* selected);

    // This pointer's state (tests and controls read it).
    const PointerEventData& pointerData(int button) const { return pointers_[ButtonIndex(button)]; }
    bool pointerHeld(int button) const { return held_[ButtonIndex(button)]; }

    // Runs the dispatch for this frame's events (the phase-2 hook calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static int ButtonIndex(int b) { return b >= 0 && b < 3 ? b : 0; }
    void Press(int button, Vec2 at);
    void Move(Vec2 to);
    void Release(int button, Vec2 at);
    void Scroll(Vec2 at, Vec2 delta);

    std::array<PointerEventData, 3> pointers_;
    std::array<bool, 3> held_{};
    Vec2 lastPosition_;
    Ref<Object> selected_;
    HookId hook_ = 0;
    World* hookWorld_ = nullptr;
};

}  // namespace Engine::UI
