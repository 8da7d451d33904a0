#pragma once
// A flash of light in a pooled effect: each time its object becomes active the sprite on it
// grows from one scale to another and fades out, in game time. Line sweeps, blasts and bursts use
// it for their bright core; the particles around it do the rest.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

namespace Game {

class EffectFlash : public Engine::Component {
public:
    Engine::Vec3 fromScale{0.2f, 0.2f, 1};
    Engine::Vec3 toScale{1, 1, 1};
    float growTime = 0.15f;
    float startAlpha = 1.0f;
    // The fade starts with the growth and lasts this long.
    float fadeTime = 0.4f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenHandle grow_, fade_;
};

}  // namespace Game
