#pragma once
// Keeps a bottom element at a fixed share of the screen's height above the safe area's bottom
// edge, on screens that have a bottom inset: when it starts and whenever its own rectangle
// changes size. On screens without a bottom inset the layout stays as it is.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class RescaleUIFromBottom : public Engine::Component {
public:
    Engine::Ref<Engine::Object> bottomUIElement;
    float positionFromBottomPercentage = 0.35f;

protected:
    void Start() override;

private:
    void Apply();
};
