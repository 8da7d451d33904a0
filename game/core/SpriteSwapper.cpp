/*
 * Switches an image between two sprites, to a given state or by flipping the one showing, and lets
 * settings screens reach the swapper through its button.
 */
#include "game/core/SpriteSwapper.h"

namespace Ostrevan::Core {

void SpriteSwapper::Awake() { image = GetComponent<Engine::UI::Image>(); }

void SpriteSwapper::SetEnabled(bool enabled) {
    if (Engine::UI::Image* i = image.get()) i->SetSprite(enabled ? enabledSprite : disabledSprite);
}

void SpriteSwapper::SwapSprite() {
    Engine::UI::Image* i = image.get();
    if (!i) return;
    i->SetSprite(i->sprite() == enabledSprite ? disabledSprite : enabledSprite);
}

void ShowSwitch(const AnimatedButton* button, bool on) {
    // GetChild(1) is the second child, so fewer than two children must end the call here.
    if (!button || button->gameObject()->childCount() < 2) return;
    if (auto* swapper = button->gameObject()->GetChild(1)->GetComponent<SpriteSwapper>()) swapper->SetEnabled(on);
}

}  // namespace Ostrevan::Core
