#pragma once
// A decorative motion: turns its object to (xRot, yRot, zRot) degrees over `time` seconds,
// looping for ever with the given loop kind and easing, from when it starts.
#include "platform/engine/Ease.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

class DoRotate : public Engine::Component {
public:
    float xRot = 0, yRot = 0, zRot = 0;
    float time = 1.0f;
    Engine::LoopType loopType = Engine::LoopType::Restart;
    Engine::Ease ease = Engine::Ease::Linear;

protected:
    void Start() override;
};
