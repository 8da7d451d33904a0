/*
 * Runs a purchase from question to confirmation and keeps its records on disk. Initialize must
 * succeed first; Purchase then checks the request and asks the player, and Answer records the
 * purchase in pending_ and, unless it is consumable, in owned_ before posting it to the game.
 * ConfirmPendingPurchase ends the cycle by removing the pending entry, and whatever is still
 * pending is delivered again by the next successful Initialize. Purchase results, good or bad, are
 * posted and do not run inside the call that caused them.
 */
#include "platform/sdk/LocalStore.h"

#include "platform/data/Files.h"
#include "platform/data/Guid.h"
#include "platform/data/Json.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Engine::Sdk {

JSON_RECORD(Purchase, productId, type, transactionId, receipt, localizedPriceString, localizedPrice, isoCurrencyCode)
JSON_RECORD(LocalStore::Owned, productId, type, transactionId, receipt, purchaseDate)

namespace {

// A non-consumable waiting for confirmation stands in both lists with the same transaction id.
// Both are written together, so the file does not hold one half without the other.
struct StoreFile {
    std::vector<LocalStore::Owned> owned;
    std::vector<Purchase> pending;
};
JSON_RECORD(StoreFile, owned, pending)

bool Keeps(ProductType type) { return type != ProductType::Consumable; }

}  // namespace

LocalStore::LocalStore(LocalDialogs& dialogs) : dialogs_(dialogs) { Load(); }

void LocalStore::Load() {
    if (!Files::Present(kFileName)) return;
    Result<StoreFile> file = Json::LoadDataFile<StoreFile>(kFileName);
    if (file) {
        owned_ = std::move(file->owned);
        pending_ = std::move(file->pending);
        return;
    }
    // Keep the unreadable file for inspection rather than overwrite what the player bought; each
    // one gets a name of its own, so an earlier kept copy stays.
    Result<std::string> from = Files::Resolve(kFileName);
    // A failure to resolve the path and a failure to move the file end up in the same Result, so
    // one check below covers both.
    Result<std::string> moved = from ? Files::MoveAside(*from) : Result<std::string>(Err(from.error()));
    if (moved)
        Log::Error("store: " + file.error() + "; it was moved aside to " + *moved + " and the store starts empty");
    else
        Log::Error("store: " + file.error() + "; it cannot be moved aside (" + moved.error() +
                   ") and the store starts empty");
}

Result<void> LocalStore::Save() const {
    StoreFile file{owned_, pending_};
    return Files::WriteText(kFileName, Json::Write(file, 2) + "\n");
}

void LocalStore::Initialize(const std::vector<ProductDefinition>& catalogue) {
    // Products are merged on every call, even after the store has started. The first definition of
    // an id wins; a later one with another type is ignored.
    for (const auto& d : catalogue)
        if (!Definition(d.id)) catalogue_.push_back(d);
    // A repeated call adds its products but raises no second Initialized event. Products added
    // while the first call is still waiting are seen by its posted task.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    MainThread::Post(life_.Bind([this] {
        initializing_ = false;
        if (catalogue_.empty()) {
            // initialized_ stays false here, so a later Initialize with products can still
            // succeed.
            InitializeFailed.Invoke(InitializationFailureReason::NoProductsAvailable, "no products were registered");
            return;
        }
        initialized_ = true;
        Initialized.Invoke();
        // Purchases paid for earlier and not yet confirmed by the game come again.
        std::vector<Sdk::Purchase> again = pending_;
        for (const auto& p : again) PurchaseProcessed.Invoke(p);
    }));
}

// The pointer leads into catalogue_, which Initialize may grow, so don't keep it across a dialog
// or a posted task.
const ProductDefinition* LocalStore::Definition(const std::string& productId) const {
    for (const auto& d : catalogue_)
        if (d.id == productId) return &d;
    return nullptr;
}

const LocalStore::Owned* LocalStore::FindOwned(const std::string& productId) const {
    for (const auto& o : owned_)
        if (o.productId == productId) return &o;
    return nullptr;
}

const Purchase* LocalStore::FindPending(const std::string& productId) const {
    for (const auto& p : pending_)
        if (p.productId == productId) return &p;
    return nullptr;
}

std::optional<Product> LocalStore::FindProduct(const std::string& productId) const {
    // Before the store has started no product is found, even one that is in the catalogue.
    const ProductDefinition* d = initialized_ ? Definition(productId) : nullptr;
    if (!d) return std::nullopt;
    StorePrice price = Settings::Price(productId);
    Product p;
    p.id = d->id;
    p.type = d->type;
    // A product without a price text is still listed, but Purchase refuses it.
    p.availableToPurchase = !price.price.empty();
    p.localizedPriceString = price.price;
    p.localizedPrice = price.amount;
    p.isoCurrencyCode = price.currency;
    // An owned record comes before a pending one. A consumable is never put in owned_, so it shows
    // a receipt only while a purchase of it waits for confirmation.
    if (const Owned* o = FindOwned(productId)) {
        p.hasReceipt = true;
        p.receipt = o->receipt;
        p.transactionId = o->transactionId;
    } else if (const Sdk::Purchase* pending = FindPending(productId)) {
        p.hasReceipt = true;
        p.receipt = pending->receipt;
        p.transactionId = pending->transactionId;
    }
    return p;
}

std::vector<Product> LocalStore::Products() const {
    std::vector<Product> out;
    if (!initialized_) return out;
    for (const auto& d : catalogue_)
        if (auto p = FindProduct(d.id)) out.push_back(*p);
    return out;
}

void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason, std::string message) {
    // Posted even when the fault is known at once, so the game hears of a failure after its
    // Purchase call has returned.
    MainThread::Post(life_.Bind([this, productId, reason, message] { PurchaseFailed.Invoke(productId, reason, message); }));
}

void LocalStore::Purchase(const std::string& productId) {
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable, "the store has not started");
    const ProductDefinition* d = Definition(productId);
    std::optional<Product> product = FindProduct(productId);
    if (!d || !product || !product->availableToPurchase)
        return Fail(productId, PurchaseFailureReason::ProductUnavailable, "no product \"" + productId + "\" is on sale");
    if (inProgress_) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending, "another purchase is in progress");
    // Consumables skip this check and can be bought again while an earlier purchase is
    // unconfirmed; the transaction id tells the two apart.
    if (Keeps(d->type) && FindOwned(productId))
        return Fail(productId, PurchaseFailureReason::DuplicateTransaction, "the product is already owned");
    // Set before asking, since a dialog may answer inside AskPurchase. Set afterwards, it would
    // outlast that answer and block every later purchase.
    inProgress_ = productId;
    dialogs_.AskPurchase({productId, productId, product->localizedPriceString},
                         life_.Bind<PurchaseAnswer>([this, productId](PurchaseAnswer a) { Answer(productId, a); }));
}

void LocalStore::Answer(const std::string& productId, PurchaseAnswer answer) {
    // Cleared before any branch, so cancelling, deferring or failing also leaves the store free
    // for the next purchase.
    inProgress_.reset();
    if (answer == PurchaseAnswer::Cancel)
        return Fail(productId, PurchaseFailureReason::UserCancelled, "the player cancelled the purchase");
    if (answer == PurchaseAnswer::Defer) {
        // A deferred purchase leaves no record: nothing is pending, owned or saved.
        MainThread::Post(life_.Bind([this, productId] { PurchaseDeferred.Invoke(productId); }));
        return;
    }
    // Looked up again by id, because the catalogue may have grown while the dialog was open and
    // moved its entries.
    const ProductDefinition* d = Definition(productId);
    if (!d) return Fail(productId, PurchaseFailureReason::ProductUnavailable, "the product left the catalogue");
    StorePrice price = Settings::Price(productId);
    Sdk::Purchase p;
    p.productId = productId;
    p.type = d->type;
    p.transactionId = "local-" + Guid::NewGuid().ToString();
    p.receipt = nlohmann::json{{"Store", "Local"}, {"TransactionID", p.transactionId}, {"Payload", productId}}.dump();
    p.localizedPriceString = price.price;
    p.localizedPrice = price.amount;
    p.isoCurrencyCode = price.currency;

    // Stored before it is delivered: a purchase paid for is never lost, even if the game stops
    // before it grants it.
    pending_.push_back(p);
    if (Keeps(d->type))
        owned_.push_back({productId, d->type, p.transactionId, p.receipt, DateTime::UtcNow().ToString("O")});
    if (Result<void> saved = Save(); !saved) {
        // Both entries were appended last and nothing ran in between, so pop_back removes exactly
        // them. Memory then matches the file again and the player is not given an unrecorded
        // purchase.
        pending_.pop_back();
        if (Keeps(d->type)) owned_.pop_back();
        Log::Error("store: the purchase cannot be recorded: " + saved.error());
        return Fail(productId, PurchaseFailureReason::Unknown, "the purchase cannot be recorded");
    }
    MainThread::Post(life_.Bind([this, p] { PurchaseProcessed.Invoke(p); }));
}

// Needs both ids to match and touches only pending_: a confirmed non-consumable stays in owned_.
// Confirming the same purchase twice finds nothing the second time and is only logged.
void LocalStore::ConfirmPendingPurchase(const std::string& productId, const std::string& transactionId) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Sdk::Purchase& p) {
        return p.productId == productId && p.transactionId == transactionId;
    });
    if (it == pending_.end()) {
        Log::Info("store: no pending purchase of \"" + productId + "\" with that transaction to confirm");
        return;
    }
    // Copied before the erase, which invalidates the iterator, so that it can be put back if
    // saving fails.
    Sdk::Purchase removed = *it;
    pending_.erase(it);
    if (Result<void> saved = Save(); !saved) {
        // Kept pending: it comes again at the next start, which the game's grant check absorbs.
        pending_.push_back(removed);
        Log::Error("store: the confirmation cannot be recorded: " + saved.error());
    }
}

// Reads only the owned records, so it also answers before Initialize. Nothing here removes such a
// record, so a subscription once bought stays subscribed and renewing.
SubscriptionState LocalStore::Subscription(const std::string& productId) const {
    SubscriptionState s;
    const Owned* o = FindOwned(productId);
    if (!o || o->type != ProductType::Subscription) return s;
    s.subscribed = true;
    s.autoRenewing = true;
    // A date that cannot be parsed leaves purchaseDate at its default; the subscription still
    // counts.
    if (auto date = DateTime::TryParse(o->purchaseDate)) s.purchaseDate = *date;
    return s;
}

}  // namespace Engine::Sdk
