#pragma once
// The game's button. A click plays the button's "Pressed" animation and raises onClick 0.15
// seconds of real time later, so the player sees the press before the screen changes (and it
// works while the game is paused); presses in those 0.15 seconds are ignored, so a double tap
// acts once. Only the primary pointer button counts.
//
// The button needs a graphic that takes presses (its image) on its object or below it.
#include "platform/engine/Animator.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/EventSystem.h"

namespace Ostrevan::Core {

// Real time between a counted click and its onClick, during which further clicks are ignored.
inline constexpr float kAnimatedButtonDelay = 0.15f;

class AnimatedButton : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    bool interactable = true;
    Engine::Event<> m_onClick;
    // The animator on the button's own object, taken when it starts.
    Engine::Ref<Engine::Animator> animator;
    // Set from a counted click until 0.15 seconds later.
    bool blockInput = false;

    Engine::Event<>& onClick() { return m_onClick; }
    // Unblocks the button at once.
    void EnableBlockInputByForce() { blockInput = false; }

    void OnPointerClick(Engine::UI::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    Engine::Routine InvokeOnClickAction();
    Engine::Routine EnableInput();
};

}  // namespace Ostrevan::Core
