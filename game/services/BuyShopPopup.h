#pragma once
// The game's shop ("Popups/BuyShopPopup"). For now the popup itself, the tab its openers ask
// for and its close button; the tabs and product cards come with the shop.
#include "game/core/Popup.h"

namespace Ostrevan::Game::Popups {

class BuyShopPopup : public Ostrevan::Core::Popup {
public:
    // The tab asked for by DelayShowCoinShop (3 is the coin tab, 2 the skip tickets).
    int delayTabToOpen = 0;
    // The tab shown.
    int storeTab = 0;

    // Remembers the tab to show once the shop is on screen.
    void DelayShowCoinShop(int index);
    // Shows a tab of the open shop.
    void SetStoreTab(int index);
    // The shop's close button.
    void OnCloseButtonPressed();
};

}  // namespace Ostrevan::Game::Popups
