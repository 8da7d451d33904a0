#pragma once
// Sets a canvas scaler's width-or-height match from the game configuration when it is created:
// the configured default, or the match of the first resolution override made for exactly this
// screen size. The game manager must exist already.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"

namespace Ostrevan::Game::UI {

class AdjustCanvasToResolution : public Engine::Component {
public:
    // The canvas scaler on its own object, taken when it is created.
    Engine::Ref<Engine::UI::CanvasScaler> canvasScaler;

protected:
    void Awake() override;
};

}  // namespace Ostrevan::Game::UI
