#pragma once
// The player's wallet: coins, bonus coins, skip tickets, level-skip tickets, free spins and the
// piggy bank's count of rewarded videos. Each balance is a preferences key, read and written on
// every call; the wallet holds only its listeners. Spending clamps at 0 and never fails, so
// callers check the balance first. Every listener is bound to an owner (a screen): once the owner
// is destroyed its listener is never called again.
//
// Reached as VarnockManager::instance->coinsSystem.
#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace Ostrevan::Game::Common {

class CoinsSystem : public Engine::Component {
public:
    using Listener = std::function<void(int)>;

    // Raised with the new balance.
    Engine::Event<int> onCoinsUpdated;   // BuyCoins, SpendCoins
    Engine::Event<int> onSkipUpdated;    // BuySkipIt, SpendSkips
    Engine::Event<int> onDarkUpdated;    // never raised
    Engine::Event<int> onSpinUpdated;    // BuySpin, SpendSpin
    Engine::Event<int> onBonusUpdated;   // one listener; BuyBonus, SpendBonus
    Engine::Event<int> onBonus2Updated;  // one listener; BuyBonus, SpendBonus
    // Follows every Buy operation, SpendCoins, SpendSkips and SpendLevelSkipIts (not SpendSpin,
    // SpendBonus or the piggy bank's counter). Screens subscribe to it directly.
    Engine::Event<> OnAnyCurrencyPurchased;

    int GetCoins() const;
    int GetSkipIt() const;
    int GetLevelSkipIts() const;
    int GetRewardedAdCountForCoinBank() const;
    bool CanUseSkipIt() const;

    void BuyCoins(int amount);
    // Also turns the skip-ticket switch on from level 10, then announces the switch.
    void BuySkipIt(int amount);
    void BuyLevelSkipIts(int amount);
    void BuySpin(int amount);
    void BuyBonus(int amount);
    void AddRewardedAdCountForCoinBank(int num);

    void SpendCoins(int amount);
    // A ticket standing in for a rewarded video: also counts one video for the piggy bank.
    void SpendSkips(int Skips);
    void SpendLevelSkipIts(int amount);
    void SpendSpin(int amount);
    void SpendBonus(int amount);
    void ResetRewardedAdCountForCoinBank();

    Engine::ListenerToken Subscribe(const Engine::EngineObject* owner, Listener listener);
    void Unsubscribe(const Engine::EngineObject* owner);
    Engine::ListenerToken SubscribeSkip(const Engine::EngineObject* owner, Listener listener);
    void UnsubscribeSkip(const Engine::EngineObject* owner);
    Engine::ListenerToken SubscribeSpin(const Engine::EngineObject* owner, Listener listener);
    void UnsubscribeSpin(const Engine::EngineObject* owner);
    Engine::ListenerToken SubscribeDark(const Engine::EngineObject* owner, Listener listener);
    void UnsubscribeDark(const Engine::EngineObject* owner);
    // The bonus lists hold one listener: subscribing replaces the earlier one, unsubscribing
    // removes it only when it belongs to the owner given.
    Engine::ListenerToken SubscribeBonus(const Engine::EngineObject* owner, Listener listener);
    void UnsubscribeBonus(const Engine::EngineObject* owner);
    Engine::ListenerToken SubscribeBonus2(const Engine::EngineObject* owner, Listener listener);
    void UnsubscribeBonus2(const Engine::EngineObject* owner);
};

}  // namespace Ostrevan::Game::Common
