#pragma once
// The number that rises from a popped group and fades ("+120").
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace Engine::UI {
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Ostrevan::Game::UI {

class ScoreText : public Engine::Component {
public:
    // The number rises this far (canvas units) over kRiseTime seconds of game time; it starts to
    // fade after kFadeDelay seconds of real time and is gone kFadeTime seconds of game time later.
    static constexpr float kRiseDistance = 150.0f;
    static constexpr float kRiseTime = 1.0f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeTime = 0.5f;

    // Its own rect transform and label, taken when it is created (the transform lives exactly as
    // long as this component's object).
    Engine::UI::RectTransform* rect = nullptr;
    Engine::Ref<Engine::UI::Text> text;

    // Starts the rise and the fade together (both smoothstep-eased, one step per frame).
    void StartAnimation();

    void Awake() override;
    // A reused number shows fully opaque again.
    void OnEnable() override;

private:
    Engine::Routine Rise();
    Engine::Routine Fade();
};

}  // namespace Ostrevan::Game::UI
