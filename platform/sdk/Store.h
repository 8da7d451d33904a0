#pragma once
// The in-app purchase store. The game registers its catalogue (consumables, non-consumables and
// subscriptions by product id); the store answers Initialized or InitializeFailed, then knows
// each product's localized price text, price amount and currency code, whether a receipt is held
// for it (what the shop's restore reads) and, for subscriptions, their state.
//
// A purchase by product id ends in PurchaseProcessed, PurchaseFailed (with a reason) or
// PurchaseDeferred. Delivery is at least once: a purchase paid for is delivered through
// PurchaseProcessed, and delivered again after every start (once the store is initialised) until
// the game confirms it with ConfirmPendingPurchase; a confirmed purchase is never delivered again.
// The game confirms only once its grant is stored, and so grants exactly once.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DateTime.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Event.h"

namespace Engine::Sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };
JSON_ENUM(ProductType, Consumable, NonConsumable, Subscription)

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
JSON_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
JSON_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
          SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    std::string id;
    ProductType type = ProductType::Consumable;
    bool availableToPurchase = false;
    std::string localizedPriceString;  // "$0.99"
    double localizedPrice = 0;         // 0.99
    std::string isoCurrencyCode;       // "USD"
    bool hasReceipt = false;           // owned (non-consumable, subscription) or awaiting confirmation
    std::string receipt;
    std::string transactionId;
};

// One purchase as delivered to the game.
struct Purchase {
    std::string productId;
    ProductType type = ProductType::Consumable;
    std::string transactionId;
    std::string receipt;
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
};

struct SubscriptionState {
    bool subscribed = false;
    bool expired = false;
    bool autoRenewing = false;
    std::optional<DateTime> purchaseDate;  // UTC
    std::optional<DateTime> expireDate;    // UTC; none while it renews without end
};

class Store {
public:
    virtual ~Store() = default;

    virtual void Initialize(const std::vector<ProductDefinition>& catalogue) = 0;
    virtual bool IsInitialized() const = 0;
    // The product of that id, once the store has started and knows it.
    virtual std::optional<Product> FindProduct(const std::string& productId) const = 0;
    virtual std::vector<Product> Products() const = 0;
    virtual void Purchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) = 0;
    virtual SubscriptionState Subscription(const std::string& productId) const = 0;

    Event<> Initialized;
    Event<InitializationFailureReason, std::string> InitializeFailed;  // reason, message
    Event<Sdk::Purchase> PurchaseProcessed;
    Event<std::string, PurchaseFailureReason, std::string> PurchaseFailed;  // product id, reason, message
    Event<std::string> PurchaseDeferred;                                     // product id
};

}  // namespace Engine::Sdk
