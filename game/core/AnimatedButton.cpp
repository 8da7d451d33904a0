/*
 * Turns a press into a trigger and a delayed onClick, using two routines that wait the same real
 * time: one raises the event, the other lifts blockInput.
 */
#include "game/core/AnimatedButton.h"

namespace Ostrevan::Core {

void AnimatedButton::OnEnable() { blockInput = false; }

void AnimatedButton::Start() { animator = GetComponent<Engine::Animator>(); }

void AnimatedButton::OnPointerClick(Engine::UI::PointerEventData& data) {
    if (data.button != 0 || !interactable || blockInput) return;
    blockInput = true;
    // On an inactive object the click still blocks further input, but onClick is not raised.
    if (gameObject()->activeInHierarchy()) {
        if (Engine::Animator* a = animator.get()) a->SetTrigger("Pressed");
        StartCoroutine(InvokeOnClickAction());
    }
    StartCoroutine(EnableInput());
}

Engine::Routine AnimatedButton::InvokeOnClickAction() {
    co_await Engine::Wait::RealSeconds(kAnimatedButtonDelay);
    m_onClick.Invoke();
}

Engine::Routine AnimatedButton::EnableInput() {
    co_await Engine::Wait::RealSeconds(kAnimatedButtonDelay);
    blockInput = false;
}

}  // namespace Ostrevan::Core
