#pragma once
// The store facade: the game's one gateway to the in-app purchase store. For now it holds the
// single instance, the grants of the weekly VIP subscription, the state of the chain of
// follow-up offers that the purchase alert reads, and the event screens refresh on.
#include <optional>

#include "game/core/IapItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Popups {
class BuyShopPopup;
}

class Purchaser : public Engine::Component {
public:
    static inline Engine::Ref<Purchaser> Instance;
    // Raised after every processed purchase; open screens refresh what they show.
    static inline Engine::Event<> PurchaseSuccessful;

    // The catalogue item whose follow-up offers are being shown; none outside a chain.
    std::optional<Ostrevan::Game::Common::IapItem> currentPurchasedIap;
    // How many follow-up offers of the current chain have been bought.
    int stackIndex = 0;
    // A purchase with follow-up offers has opened a chain.
    bool boughtStackedItem = false;
    // The open shop popup, over whose scene the follow-up offers open.
    Engine::Ref<Ostrevan::Game::Popups::BuyShopPopup> shop;

    // Ends the VIP state: the subscription's dates go, and the VIP flag, no-ads, unlimited hints
    // and unlimited freezes are switched off.
    void RevokeSubscriptionProduct();
    // The weekly VIP bundle: 500 coins, 50 skip tickets, 1 hour of infinite lives, unlimited hints
    // and freezes, no ads, and 10 more of each booster.
    void GrantWeeklyReward();

protected:
    void Start() override;
};
