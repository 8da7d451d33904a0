#pragma once
// On a tablet, scales its object by scaleFactor on all three axes when it starts; on a phone it
// does nothing.
#include "platform/engine/Object.h"

class ScaleCanvasByValue : public Engine::Component {
public:
    float scaleFactor = 0.7f;

protected:
    void Start() override;
};
