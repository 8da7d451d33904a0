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
    Engine::Ref<Engine::UI::RectTransform> rect;
    Engine::Ref<Engine::UI::Text> text;

    void StartAnimation();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Ostrevan::Game::UI
