/*
 * Keeps each balance in the preferences and changes it through two helpers, Add and Spend, which
 * read, clamp, store and return the new value. The store comes before the events, so a listener
 * that reads the balance back gets the new one. A currency's own event, where it is raised, goes
 * out first with the balance, and OnAnyCurrencyPurchased follows where the operation raises it.
 * Screens attach and detach by owner through the Subscribe and Unsubscribe pairs.
 */
#include "game/core/CoinsSystem.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/core/PlayerKeys.h"
#include "game/features/SkipItToggleHandler.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Game::Common {
namespace {

using Engine::Prefs;

// Balances are 32-bit in the store: a sum beyond that range stops at its edge instead of
// wrapping round.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The sum is made in 64 bits and then clamped: 2147483600 plus 100 is stored as 2147483647. A
// negative amount lowers the balance and is not stopped at 0 here.
int Add(const char* key, int amount) {
    const int balance = ClampToInt(static_cast<int64_t>(Prefs::GetInt(key)) + amount);
    Prefs::SetInt(key, balance);
    return balance;
}

// Spending 50 from a balance of 30 stores 0 and reports no shortfall.
int Spend(const char* key, int amount) {
    const int balance = ClampToInt(std::max<int64_t>(0, static_cast<int64_t>(Prefs::GetInt(key)) - amount));
    Prefs::SetInt(key, balance);
    return balance;
}

}  // namespace

int CoinsSystem::GetCoins() const { return Prefs::GetInt(Keys::Data_Currency_Coins); }
int CoinsSystem::GetSkipIt() const { return Prefs::GetInt(Keys::Data_Currency_Skipit); }
int CoinsSystem::GetLevelSkipIts() const { return Prefs::GetInt(Keys::Data_Currency_LevelSkipIt); }
int CoinsSystem::GetRewardedAdCountForCoinBank() const { return Prefs::GetInt(Keys::CoinBankRewardedAds); }
bool CoinsSystem::CanUseSkipIt() const { return GetSkipIt() > 0; }

void CoinsSystem::BuyCoins(int amount) {
    const int coins = Add(Keys::Data_Currency_Coins, amount);
    onCoinsUpdated.Invoke(coins);
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::BuySkipIt(int amount) {
    const int skips = Add(Keys::Data_Currency_Skipit, amount);
    onSkipUpdated.Invoke(skips);
    // A next_level of 9 leaves the switch alone and 10 turns it on; the change event below is
    // raised either way.
    if (Prefs::GetInt(Keys::next_level) > 9) SkipItToggleHandler::SetIsSkipItToggleEnabled(true);
    SkipItToggleHandler::OnSkipItToogleChange.Invoke();
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::BuyLevelSkipIts(int amount) {
    // No event carries this currency's balance, so listeners of OnAnyCurrencyPurchased have to
    // read it themselves.
    Add(Keys::Data_Currency_LevelSkipIt, amount);
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::BuySpin(int amount) {
    const int spins = Add(Keys::Data_Currency_Spin, amount);
    onSpinUpdated.Invoke(spins);
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::BuyBonus(int amount) {
    const int bonus = Add(Keys::Data_Currency_Bonus, amount);
    onBonusUpdated.Invoke(bonus);
    onBonus2Updated.Invoke(bonus);
    OnAnyCurrencyPurchased.Invoke();
}

// Raises no event, so a display of this count must read it again.
void CoinsSystem::AddRewardedAdCountForCoinBank(int num) { Add(Keys::CoinBankRewardedAds, num); }

void CoinsSystem::SpendCoins(int amount) {
    const int coins = Spend(Keys::Data_Currency_Coins, amount);
    onCoinsUpdated.Invoke(coins);
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::SpendSkips(int Skips) {
    const int skips = Spend(Keys::Data_Currency_Skipit, Skips);
    onSkipUpdated.Invoke(skips);
    // One video is counted per call, whatever the number of tickets spent. The onSkipUpdated
    // listeners have already run and read the old count; those of OnAnyCurrencyPurchased read the
    // new one.
    Add(Keys::CoinBankRewardedAds, 1);
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::SpendLevelSkipIts(int amount) {
    Spend(Keys::Data_Currency_LevelSkipIt, amount);
    OnAnyCurrencyPurchased.Invoke();
}

void CoinsSystem::SpendSpin(int amount) { onSpinUpdated.Invoke(Spend(Keys::Data_Currency_Spin, amount)); }

void CoinsSystem::SpendBonus(int amount) {
    // Both bonus lists get the same balance; unlike BuyBonus, this does not raise
    // OnAnyCurrencyPurchased.
    const int bonus = Spend(Keys::Data_Currency_Bonus, amount);
    onBonusUpdated.Invoke(bonus);
    onBonus2Updated.Invoke(bonus);
}

// Removes the key instead of storing 0, and raises no event.
void CoinsSystem::ResetRewardedAdCountForCoinBank() { Prefs::DeleteKey(Keys::CoinBankRewardedAds); }

Engine::ListenerToken CoinsSystem::Subscribe(const Engine::EngineObject* owner, Listener listener) {
    return onCoinsUpdated.Subscribe(owner, std::move(listener));
}
void CoinsSystem::Unsubscribe(const Engine::EngineObject* owner) { onCoinsUpdated.UnsubscribeOwner(owner); }

Engine::ListenerToken CoinsSystem::SubscribeSkip(const Engine::EngineObject* owner, Listener listener) {
    return onSkipUpdated.Subscribe(owner, std::move(listener));
}
void CoinsSystem::UnsubscribeSkip(const Engine::EngineObject* owner) { onSkipUpdated.UnsubscribeOwner(owner); }

Engine::ListenerToken CoinsSystem::SubscribeSpin(const Engine::EngineObject* owner, Listener listener) {
    return onSpinUpdated.Subscribe(owner, std::move(listener));
}
void CoinsSystem::UnsubscribeSpin(const Engine::EngineObject* owner) { onSpinUpdated.UnsubscribeOwner(owner); }

Engine::ListenerToken CoinsSystem::SubscribeDark(const Engine::EngineObject* owner, Listener listener) {
    return onDarkUpdated.Subscribe(owner, std::move(listener));
}
void CoinsSystem::UnsubscribeDark(const Engine::EngineObject* owner) { onDarkUpdated.UnsubscribeOwner(owner); }

Engine::ListenerToken CoinsSystem::SubscribeBonus(const Engine::EngineObject* owner, Listener listener) {
    // Clearing has to come before subscribing, or the new listener would be removed too. A second
    // screen that needs the bonus balance at the same time can use the Bonus2 list.
    onBonusUpdated.Clear();
    return onBonusUpdated.Subscribe(owner, std::move(listener));
}
void CoinsSystem::UnsubscribeBonus(const Engine::EngineObject* owner) { onBonusUpdated.UnsubscribeOwner(owner); }

Engine::ListenerToken CoinsSystem::SubscribeBonus2(const Engine::EngineObject* owner, Listener listener) {
    onBonus2Updated.Clear();
    return onBonus2Updated.Subscribe(owner, std::move(listener));
}
void CoinsSystem::UnsubscribeBonus2(const Engine::EngineObject* owner) { onBonus2Updated.UnsubscribeOwner(owner); }

}  // namespace Ostrevan::Game::Common
