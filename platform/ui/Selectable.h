#pragma once
// Controls the player presses. A selectable is interactable unless switched off or inside a
// non-interactable canvas group, and tints its target graphic for its state: normal, pressed
// (while the primary pointer holds it) or disabled. The tint fades over `fadeDuration` seconds
// of real time, so it works while the game is paused.
#include "platform/engine/Event.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic tinted for the state; the graphic on the same object unless set.
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);

    bool isPressed() const { return pressed_; }
    State currentState() const;
    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState(bool instant);

private:
    Color TintFor(State s) const;

    bool interactable_ = true;
    bool pressed_ = false;
    Ref<Graphic> target_;
    State shown_ = State::Normal;
    Color fadeFrom_ = Color::White(), fadeTo_ = Color::White();
    float fadeElapsed_ = 0, fadeLength_ = 0;
};

// A push button. `onClick` carries the pointer button (0 primary) and is raised when a press is
// released over the button while it is interactable; `onPress` and `onRelease` follow the
// pointer going down on it and up again.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<int> onClick;
    Event<int> onPress;
    Event<int> onRelease;

    void OnPointerClick(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

private:
    bool downOnMe_ = false;
};

}  // namespace Engine::UI
