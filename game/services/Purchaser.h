#pragma once
// The store facade: the game's one gateway to the in-app purchase store. For now it holds the
// single instance, the grants of the weekly VIP subscription and the event screens refresh on.
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class Purchaser : public Engine::Component {
public:
    static inline Engine::Ref<Purchaser> Instance;
    // Raised after every processed purchase; open screens refresh what they show.
    static inline Engine::Event<> PurchaseSuccessful;

    // Ends the VIP state: the subscription's dates go, and the VIP flag, no-ads, unlimited hints
    // and unlimited freezes are switched off.
    void RevokeSubscriptionProduct();
    // The weekly VIP bundle: 500 coins, 50 skip tickets, 1 hour of infinite lives, unlimited hints
    // and freezes, no ads, and 10 more of each booster.
    void GrantWeeklyReward();

protected:
    void Start() override;
};
