#pragma once
// Sells one kind of booster ("Popups/BuyBoostersPopup"). For now the popup itself and the
// booster button it was opened for; the offer comes with its own feature.
#include "game/core/Popup.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::UI {
class BuyBoosterButton;
}

class BuyBoostersPopup : public Ostrevan::Core::Popup {
public:
    // Raised after a booster was won by video; the level scene refreshes its booster buttons.
    static inline Engine::Event<> OnBuyBoosters;

    // The button that opened the popup: its booster type decides what is sold.
    Engine::Ref<Ostrevan::Game::UI::BuyBoosterButton> buyBoosterButton;

    // Sets the popup to the button's booster, in the level's layout (inGame) or the level
    // start's.
    void SetBooster(Ostrevan::Game::UI::BuyBoosterButton* button, bool inGame);
};
