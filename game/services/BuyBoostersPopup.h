#pragma once
// Sells one kind of booster ("Popups/BuyBoostersPopup").
// For now the popup knows the booster button that opened it and the event raised when a booster
// was won; its contents come with its own feature.
#include "game/core/Popup.h"
#include "game/puzzle/BuyBoosterButton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class BuyBoostersPopup : public Ostrevan::Core::Popup {
public:
    // Raised after a booster was won by video; the level scene refreshes its booster buttons.
    static inline Engine::Event<> OnBuyBoosters;

    // The button that opened the popup: its booster type decides what is sold.
    Engine::Ref<Ostrevan::Game::UI::BuyBoosterButton> buyBoosterButton;

    // Sets the popup to the button's booster; inGame is the layout over a level.
    void SetBooster(Ostrevan::Game::UI::BuyBoosterButton* button, bool /*inGame*/) { buyBoosterButton = button; }
};
