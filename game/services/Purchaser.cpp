/*
 * Grants and withdraws the weekly VIP benefits, and answers price and purchase requests while no
 * store runs. Coins and skip tickets go through the wallet and infinite lives through the timer
 * manager, each skipped if its object is missing; the switches and booster counts go straight into
 * the preferences.
 */
#include "game/services/Purchaser.h"

#include "game/core/SingleInstance.h"
#include "game/core/CoinsSystem.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/PlayerKeys.h"
#include "game/core/VarnockManager.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

void Purchaser::Start() {
    if (!Ostrevan::Core::ClaimSingleInstance(Instance, this)) return;
}

std::optional<std::string> Purchaser::GetPrice(const std::string&) const { return std::nullopt; }

void Purchaser::BuyProductID(const std::string&) { Engine::Log::Error("Purchasing is not initialized"); }

// Touches only dates and switches: coins, skip tickets, boosters and infinite lives already
// granted stay.
void Purchaser::RevokeSubscriptionProduct() {
    Prefs::DeleteKey(Keys::SubscriptionEndDate);
    Prefs::DeleteKey(Keys::LastRenewalDate);
    Prefs::SetInt(Keys::VIP_Subscribed, 0);
    Prefs::SetInt(Keys::IAP_NoAds, 0);
    Prefs::SetInt(Keys::InfiniteHint, 0);
    Prefs::SetInt(Keys::InfiniteFreeze, 0);
}

void Purchaser::GrantWeeklyReward() {
    Engine::Log::Info("Weekly reward granted.");
    auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get();
    if (auto* wallet = manager ? manager->coinsSystem.get() : nullptr) {
        wallet->BuyCoins(500);
        wallet->BuySkipIt(50);
    }
    if (auto* timers = CountDownMeterManager::instance.get()) timers->ActivateInfiniteLives(1);
    Prefs::SetInt(Keys::InfiniteHint, 1);
    Prefs::SetInt(Keys::InfiniteFreeze, 1);
    Prefs::SetInt(Keys::IAP_NoAds, 1);
    // Counts add up where the switches above are merely set again: a stored 3 becomes 13, and 23
    // after a second grant.
    for (int booster = 0; booster < 4; ++booster) {
        const std::string key = Keys::Data_Boosters(booster);
        Prefs::SetInt(key, Prefs::GetInt(key) + 10);
    }
}
