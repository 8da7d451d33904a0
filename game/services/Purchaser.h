#pragma once
// The store facade: the game's one gateway to the in-app purchase store. For now it holds the
// single instance, the grants of the weekly VIP subscription, the state of the chain of
// follow-up offers that the purchase alert reads, and the events screens refresh on. No store is
// started yet: no product has a price and a purchase cannot start.
#include <optional>
#include <string>

#include "game/core/IapItem.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/Store.h"

namespace Ostrevan::Game::Popups {
class BuyShopPopup;
}

class Purchaser : public Engine::Component {
public:
    static inline Engine::Ref<Purchaser> Instance;
    // Raised after every processed purchase; open screens refresh what they show.
    static inline Engine::Event<> PurchaseSuccessful;
    // Raised right after PurchaseSuccessful with the purchase; screens read its product id.
    static inline Engine::Event<Engine::Sdk::Purchase> PurchaseSuccessfulWithParameters;

    // The catalogue item whose follow-up offers are being shown; none outside a chain.
    std::optional<Ostrevan::Game::Common::IapItem> currentPurchasedIap;
    // How many follow-up offers of the current chain have been bought.
    int stackIndex = 0;
    // A purchase with follow-up offers has opened a chain.
    bool boughtStackedItem = false;
    // The open shop popup, over whose scene the follow-up offers open.
    Engine::Ref<Ostrevan::Game::Popups::BuyShopPopup> shop;

    // The store's localized price text of a product; none while the store has not started or does
    // not know the product.
    std::optional<std::string> GetPrice(const std::string& productId) const;
    // Starts the purchase of a product.
    void BuyProductID(const std::string& productId);

    // Ends the VIP state: the subscription's dates go, and the VIP flag, no-ads, unlimited hints
    // and unlimited freezes are switched off.
    void RevokeSubscriptionProduct();
    // The weekly VIP bundle: 500 coins, 50 skip tickets, 1 hour of infinite lives, unlimited hints
    // and freezes, no ads, and 10 more of each booster.
    void GrantWeeklyReward();

protected:
    void Start() override;
};
