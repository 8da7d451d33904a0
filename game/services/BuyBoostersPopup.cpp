/*
 * Only remembers the button; the inGame flag is not used.
 */
#include "game/services/BuyBoostersPopup.h"

#include "game/puzzle/BuyBoosterButton.h"

void BuyBoostersPopup::SetBooster(Ostrevan::Game::UI::BuyBoosterButton* button, bool /*inGame*/) {
    buyBoosterButton = button;
}
