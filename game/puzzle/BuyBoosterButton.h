#pragma once
// One of the level scene's four player-booster buttons: it knows its booster and shows the stock,
// or the offer to buy when the stock is 0.
#include "game/puzzle/BoardTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Text;
}

namespace Ostrevan::Game::UI {

class BuyBoosterButton : public Engine::Component {
public:
    Ostrevan::Game::Common::BoosterType boosterType = Ostrevan::Game::Common::BoosterType::HorizontalBomb;
    Engine::Ref<Engine::Object> amountGroup;
    Engine::Ref<Engine::Object> moreGroup;
    Engine::Ref<Engine::UI::Text> amountText;

    // 0 shows the offer to buy (the "+" group); any other amount shows the number.
    void UpdateAmount(int amount);
};

}  // namespace Ostrevan::Game::UI
