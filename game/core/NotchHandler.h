#pragma once
// Keeps a layout clear of the screen's notch and rounded corners when it starts. In the level
// scene it drops the top bar to (0, -298) on a phone with a bottom inset and to (0, -212)
// otherwise; elsewhere its rectangle covers the safe area (scaled up when the screen is wider
// for its height than the safe area).
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class NotchHandler : public Engine::Component {
public:
    // Its own rect transform, taken when it starts.
    Engine::UI::RectTransform* rectTransform = nullptr;

protected:
    void Start() override;
};
