#pragma once
// On a tablet, moves its object when it starts: x becomes pos.x when that is above 0, and y
// pos.y when that is above 0 (the anchored position of a rect transform, otherwise the local
// position with z = 0). On a phone it does nothing.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class PositionBasedOnCanvas : public Engine::Component {
public:
    Engine::Vec3 pos;

protected:
    void Start() override;
};
