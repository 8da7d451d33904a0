/*
 * Switches one button between its stock count and its offer to buy; the label is written only when
 * there is stock to show.
 */
#include "game/puzzle/BuyBoosterButton.h"

#include <string>

#include "platform/ui/Text.h"

namespace Ostrevan::Game::UI {

void BuyBoosterButton::UpdateAmount(int amount) {
    const bool inStock = amount != 0;
    if (Engine::Object* more = moreGroup.get()) more->SetActive(!inStock);
    if (Engine::Object* stock = amountGroup.get()) stock->SetActive(inStock);
    if (inStock)
        if (Engine::UI::Text* label = amountText.get()) label->SetText(std::to_string(amount));
}

}  // namespace Ostrevan::Game::UI
