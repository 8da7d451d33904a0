#pragma once
// On a tablet, moves the level's clock into the freeze display (as its child at its centre) when
// enabled; on a phone it does nothing.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class AdjustClockTimerForTablets : public Engine::Component {
public:
    Engine::Ref<Engine::Object> clockRT;
    Engine::Ref<Engine::Object> freezeRT;

protected:
    void OnEnable() override;
};
