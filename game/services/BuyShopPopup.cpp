/*
 * Keeps the requested tab and the shown tab as separate numbers; setting one leaves the other.
 */
#include "game/services/BuyShopPopup.h"

namespace Ostrevan::Game::Popups {

void BuyShopPopup::DelayShowCoinShop(int index) { delayTabToOpen = index; }

void BuyShopPopup::SetStoreTab(int index) { storeTab = index; }

void BuyShopPopup::OnCloseButtonPressed() { Close(); }

}  // namespace Ostrevan::Game::Popups
