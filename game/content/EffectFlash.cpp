/*
 * Restarts a grow-and-fade on each activation through two tween handles: enabling resets scale and
 * alpha and starts both, disabling kills them.
 */
#include "game/content/EffectFlash.h"

#include "platform/engine/SpriteRenderer.h"

namespace Game {

void EffectFlash::OnEnable() {
    auto* sprite = GetComponent<Engine::SpriteRenderer>();
    if (!sprite) return;
    // Killed before the reset, so a leftover tween cannot overwrite the starting values.
    grow_.Kill();
    fade_.Kill();
    transform().SetLocalScale(fromScale);
    sprite->SetColor(sprite->color().WithAlpha(startAlpha));
    grow_ = Engine::Tweens::Scale(transform(), toScale, growTime).SetEase(Engine::Ease::OutCubic);
    fade_ = Engine::Tweens::To(
                sprite, [sprite] { return sprite->color().a; },
                [sprite](float a) { sprite->SetColor(sprite->color().WithAlpha(a)); }, 0.0f, fadeTime)
                .SetEase(Engine::Ease::InQuad);
}

void EffectFlash::OnDisable() {
    grow_.Kill();
    fade_.Kill();
}

}  // namespace Game
