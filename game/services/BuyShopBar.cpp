/*
 * Opens the shop popup over the scenes found on waking; a reference that is already set is kept,
 * and one that stays empty is skipped at the press.
 */
#include "game/services/BuyShopBar.h"

#include "game/services/BuyShopPopup.h"

using Ostrevan::Game::Popups::BuyShopPopup;

void BuyShopBar::Awake() {
    if (!levelScene) levelScene = Engine::FindObjectOfType<Ostrevan::Game::Scenes::LevelScene>();
    if (!homeScene) homeScene = Engine::FindObjectOfType<Ostrevan::Game::Scenes::HomeScene>();
}

void BuyShopBar::OnBuyButtonPressed() {
    if (auto* map = levelScene.get()) map->OpenPopup(PopupTable::BuyShopPopup, nullptr, true);
    if (auto* home = homeScene.get()) home->OpenPopup(PopupTable::BuyShopPopup, nullptr, true);
}
