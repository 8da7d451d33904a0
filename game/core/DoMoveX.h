#pragma once
// A decorative motion: moves its object's world x to xPos over `time` seconds, looping for ever
// with the given loop kind and easing, from when it starts.
#include "platform/engine/Ease.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

class DoMoveX : public Engine::Component {
public:
    float xPos = 0;
    float time = 1.0f;
    Engine::LoopType loopType = Engine::LoopType::Restart;
    Engine::Ease ease = Engine::Ease::Linear;

protected:
    void Start() override;
};
