/*
 * Keeps a control's tint in step with whether it is locked, pressed or idle. Input and setters
 * change the flags, currentState derives the state from them and the canvas groups, and ApplyState
 * sets the tint or starts a fade that Update advances. Button runs this handling first and then
 * raises its own events.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Engine::UI {

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // Without this, a control locked while held would look pressed when unlocked again.
    if (!on) pressed_ = false;
    if (isActiveAndEnabled()) ApplyState(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go returns to white so that it does not keep the last state's tint.
    if (Graphic* old = target_.get(); old && old != g) old->SetTint(Color::White());
    target_ = g;
    if (isActiveAndEnabled()) ApplyState(true);
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) return;
    pressed_ = true;
    Select();
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    // Interactability is not checked, so a control locked during a press still lets go of it.
    if (data.button != 0) return;
    pressed_ = false;
    ApplyState(false);
}

void Selectable::Awake() {
    if (!target_.get()) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    pressed_ = false;
    shown_ = currentState();
    ApplyState(true);
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = target_.get()) g->SetTint(Color::White());
}

Color Selectable::TintFor(State s) const {
    Color c = s == State::Pressed ? colors.pressedColor : s == State::Disabled ? colors.disabledColor : colors.normalColor;
    // The multiplier scales alpha as well, so 0.5 also halves the opacity.
    return {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
            c.a * colors.colorMultiplier};
}

void Selectable::ApplyState(bool instant) {
    // Recorded even without a graphic to tint; otherwise Update would see a difference on every
    // frame.
    shown_ = currentState();
    Graphic* g = target_.get();
    if (!g || transition != Transition::ColorTint) return;
    Color to = TintFor(shown_);
    if (instant || colors.fadeDuration <= 0) {
        g->SetTint(to);
        // Zero means no fade is running, so this also cancels one in progress.
        fadeLength_ = 0;
        return;
    }
    // Starting from the tint now shown lets a new fade take over from an unfinished one without a
    // jump.
    fadeFrom_ = g->tint();
    fadeTo_ = to;
    fadeElapsed_ = 0;
    fadeLength_ = colors.fadeDuration;
}

void Selectable::Update() {
    // Canvas groups can lock or unlock the control at any time.
    if (currentState() != shown_) ApplyState(false);
    if (fadeLength_ > 0) {
        fadeElapsed_ += Time::unscaledDeltaTime();
        float t = Mathf::Clamp01(fadeElapsed_ / fadeLength_);
        if (Graphic* g = target_.get()) g->SetTint(Color::Lerp(fadeFrom_, fadeTo_, t));
        if (t >= 1) fadeLength_ = 0;
    }
}

// ---- button ----

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    downOnMe_ = isActiveAndEnabled() && IsInteractable();
    if (downOnMe_) onPress.Invoke(data.button);
}

void Button::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    // A release is raised only after an accepted press, even if the button was locked in between.
    if (!downOnMe_) return;
    downOnMe_ = false;
    onRelease.Invoke(data.button);
}

void Button::OnPointerClick(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(data.button);
}

}  // namespace Engine::UI
