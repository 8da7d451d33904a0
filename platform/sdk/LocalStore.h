#pragma once
// The local store: prices come from the settings ("store.prices.<id>", else "store.defaultPrice");
// a purchase asks the player "Buy … for …?" through the local dialogs; owned non-consumables and
// subscriptions and the purchases not yet confirmed by the game are kept in store.json in the data
// folder (replaced atomically), so a purchase paid for is delivered again at the next start until
// the game confirms it. Every answer reaches the game in the routines phase of a later frame.
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/LocalDialogs.h"
#include "platform/sdk/ServiceLife.h"
#include "platform/sdk/Store.h"

namespace Engine::Sdk {

class LocalStore : public Store {
public:
    static constexpr const char* kFileName = "store.json";

    explicit LocalStore(LocalDialogs& dialogs);

    void Initialize(const std::vector<ProductDefinition>& catalogue) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<Product> FindProduct(const std::string& productId) const override;
    std::vector<Product> Products() const override;
    void Purchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) override;
    SubscriptionState Subscription(const std::string& productId) const override;

    // Purchases delivered and not yet confirmed.
    const std::vector<Sdk::Purchase>& pendingPurchases() const { return pending_; }

    struct Owned {
        std::string productId;
        ProductType type = ProductType::NonConsumable;
        std::string transactionId;
        std::string receipt;
        std::string purchaseDate;  // round-trip form, UTC
    };

private:
    void Load();
    Result<void> Save() const;
    void Answer(const std::string& productId, PurchaseAnswer answer);
    const ProductDefinition* Definition(const std::string& productId) const;
    const Owned* FindOwned(const std::string& productId) const;
    const Sdk::Purchase* FindPending(const std::string& productId) const;
    void Fail(const std::string& productId, PurchaseFailureReason reason, std::string message);

    LocalDialogs& dialogs_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<ProductDefinition> catalogue_;
    std::vector<Owned> owned_;
    std::vector<Sdk::Purchase> pending_;
    std::optional<std::string> inProgress_;
    ServiceLife life_;
};

}  // namespace Engine::Sdk
