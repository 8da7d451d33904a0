// The store: outcomes of a purchase with the local store (its dialog answered by the test) and
// with the double, receipts for restore, and delivery until the game confirms.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/data/Files.h"
#include "platform/data/Paths.h"
#include "platform/sdk/Fakes.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/ScriptedDialogs.h"
#include "support/Harness.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

// What a store told the game, in order.
struct Heard {
    // One short text per event, such as "failed coinspack1 UserCancelled", so that a single
    // comparison checks kind, product, reason and order.
    std::vector<std::string> lines;
    // Whole purchases are kept as well, because confirming one needs its transactionId, which the
    // texts leave out.
    std::vector<Purchase> processed;
    // The handlers capture this object, so it must stay in place while the store can raise events.
    // Subscribe before Initialize, or the first events go unheard.
    void Listen(Store& store) {
        store.Initialized.Subscribe([this] { lines.push_back("initialized"); });
        store.InitializeFailed.Subscribe([this](InitializationFailureReason r, std::string) {
            lines.push_back("initialize failed " + std::string(EnumName(r)));
        });
        store.PurchaseProcessed.Subscribe([this](Purchase p) {
            processed.push_back(p);
            lines.push_back("processed " + p.productId);
        });
        store.PurchaseFailed.Subscribe([this](std::string id, PurchaseFailureReason r, std::string) {
            lines.push_back("failed " + id + " " + std::string(EnumName(r)));
        });
        store.PurchaseDeferred.Subscribe([this](std::string id) { lines.push_back("deferred " + id); });
    }
};

// One product of each type, since the type decides what remains after a confirmation: a
// non-consumable keeps its receipt, a consumable does not.
const std::vector<ProductDefinition> kCatalogue = {
    {"coinspack1", ProductType::Consumable},
    {"iapnoads", ProductType::NonConsumable},
    {"vip_weekly", ProductType::Subscription},
};

class LocalStoreTest : public ::testing::Test {
protected:
    // A store as at a start of the game: a new instance on the player's data folder, initialised.
    std::unique_ptr<LocalStore> StartStore(Heard& heard) {
        auto store = std::make_unique<LocalStore>(dialogs);
        // Listening comes before Initialize because unconfirmed purchases are delivered again
        // during the start. The step then lets the queued events arrive, so callers find
        // "initialized" already in the list.
        heard.Listen(*store);
        store->Initialize(kCatalogue);
        h.Step();
        return store;
    }
    TestSupport::Harness h;
    ScriptedDialogs dialogs;
};

TEST_F(LocalStoreTest, ThePlayersAnswerDecidesTheOutcome) {
    struct Case {
        PurchaseAnswer answer;
        const char* heard;
        bool pending;
    };
    const Case cases[] = {
        {PurchaseAnswer::Buy, "processed coinspack1", true},
        {PurchaseAnswer::Cancel, "failed coinspack1 UserCancelled", false},
        {PurchaseAnswer::Defer, "deferred coinspack1", false},
    };
    for (const Case& c : cases) {
        // The Buy case leaves an unconfirmed purchase on disk. Without this removal the Cancel
        // case would hear "processed coinspack1" at its start and count three lines instead of
        // two.
        std::filesystem::remove_all(Paths::DataFolderPath());
        Heard heard;
        auto store = StartStore(heard);
        store->Purchase("coinspack1");
        // The dialogs are shared by the three passes, so a count of one also shows that an
        // answered question leaves the list.
        ASSERT_EQ(dialogs.purchaseQuestions().size(), 1u) << c.heard;
        EXPECT_EQ(dialogs.purchaseQuestions()[0].price, "$0.99") << "the price comes from the settings";
        ASSERT_TRUE(dialogs.AnswerPurchase(c.answer));
        h.Step();
        ASSERT_EQ(heard.lines.size(), 2u) << c.heard;
        EXPECT_EQ(heard.lines[0], "initialized");
        EXPECT_EQ(heard.lines[1], c.heard);
        // Only a bought product waits for confirmation; a cancelled or deferred one leaves nothing
        // to deliver.
        EXPECT_EQ(store->pendingPurchases().size(), c.pending ? 1u : 0u) << c.heard;
        if (c.pending) {
            EXPECT_EQ(heard.processed[0].localizedPriceString, "$0.99");
            EXPECT_EQ(heard.processed[0].isoCurrencyCode, "USD");
            EXPECT_FALSE(heard.processed[0].transactionId.empty());
        }
    }
}

TEST_F(LocalStoreTest, PurchasesThatCannotStartFailAtOnce) {
    Heard heard;
    LocalStore notStarted(dialogs);
    heard.Listen(notStarted);
    // Initialize was not called on this store, so the request must end in a failure event rather
    // than in silence or a question.
    notStarted.Purchase("coinspack1");
    h.Step();
    ASSERT_EQ(heard.lines.size(), 1u);
    EXPECT_EQ(heard.lines[0], "failed coinspack1 PurchasingUnavailable");

    Heard later;
    auto store = StartStore(later);
    // Three requests give two failures and one question: the unknown product is refused,
    // coinspack1 waits for its answer and so reports nothing yet, and iapnoads is refused because
    // one question is already open.
    store->Purchase("not_in_catalogue");
    store->Purchase("coinspack1");
    store->Purchase("iapnoads");  // while the first question is open
    h.Step();
    EXPECT_EQ(later.lines, (std::vector<std::string>{"initialized", "failed not_in_catalogue ProductUnavailable",
                                                     "failed iapnoads ExistingPurchasePending"}));
    EXPECT_EQ(dialogs.purchaseQuestions().size(), 1u);
}

TEST_F(LocalStoreTest, OwnedProductsHoldReceiptsAcrossStarts) {
    {
        Heard heard;
        auto store = StartStore(heard);
        store->Purchase("iapnoads");
        dialogs.AnswerPurchase(PurchaseAnswer::Buy);
        h.Step();
        // A confirmation names both product and transaction. It ends the delivery of the
        // non-consumable but keeps its receipt, which the second start below relies on.
        store->ConfirmPendingPurchase("iapnoads", heard.processed.at(0).transactionId);
        store->Purchase("coinspack1");
        dialogs.AnswerPurchase(PurchaseAnswer::Buy);
        h.Step();
        store->ConfirmPendingPurchase("coinspack1", heard.processed.at(1).transactionId);
    }
    Heard heard;
    auto store = StartStore(heard);
    EXPECT_TRUE(store->FindProduct("iapnoads")->hasReceipt) << "the restore finds the non-consumable";
    EXPECT_FALSE(store->FindProduct("coinspack1")->hasReceipt) << "a confirmed consumable leaves no receipt";
    EXPECT_FALSE(store->FindProduct("vip_weekly")->hasReceipt);
    // An owned non-consumable cannot be bought twice: the request fails without an answer from the
    // player.
    store->Purchase("iapnoads");
    h.Step();
    EXPECT_EQ(heard.lines.back(), "failed iapnoads DuplicateTransaction");
}

TEST_F(LocalStoreTest, APurchaseIsDeliveredAgainUntilConfirmed) {
    // Kept outside the blocks so that the id can be compared across two store instances; a
    // redelivery must carry the same one, or the game could not recognise a purchase it has
    // already seen.
    std::string transaction;
    {
        Heard heard;
        auto store = StartStore(heard);
        store->Purchase("coinspack1");
        dialogs.AnswerPurchase(PurchaseAnswer::Buy);
        h.Step();
        ASSERT_EQ(heard.processed.size(), 1u);
        transaction = heard.processed[0].transactionId;
        // The game quits before it confirms.
    }
    {
        Heard heard;
        auto store = StartStore(heard);
        ASSERT_EQ(heard.processed.size(), 1u) << "delivered again at the next start";
        EXPECT_EQ(heard.processed[0].transactionId, transaction);
        // The order matters: the game hears that the store is ready before it is handed the old
        // purchase.
        EXPECT_EQ(heard.lines, (std::vector<std::string>{"initialized", "processed coinspack1"}));
        store->ConfirmPendingPurchase("coinspack1", transaction);
    }
    Heard heard;
    auto store = StartStore(heard);
    EXPECT_TRUE(heard.processed.empty()) << "a confirmed purchase is never delivered again";
}

// Each unreadable store file is kept under a name of its own, as a corrupt preferences store is:
// a second one in a row (the same second of the clock) never replaces the first kept copy.
TEST_F(LocalStoreTest, UnreadableStoreFilesAreKeptAsideEachUnderItsOwnName) {
    // Three ways to be unreadable: text that is not JSON, valid JSON whose "owned" is a number
    // instead of a list, and an array cut short. They differ so that the kept copies can be told
    // apart.
    const std::string contents[] = {"{ not json", "{\"owned\": 7}", "[1, 2"};
    for (const std::string& text : contents) {
        ASSERT_TRUE(Files::WriteText(LocalStore::kFileName, text));
        Heard heard;
        auto store = StartStore(heard);
        EXPECT_TRUE(store->IsInitialized());
        EXPECT_FALSE(Files::Exists(LocalStore::kFileName)) << "moved, not copied";
    }
    // The count runs over the whole loop, one error for each file.
    EXPECT_EQ(h.ErrorCount(), 3);
    auto names = Files::List();
    ASSERT_TRUE(names.ok()) << names.error();
    std::vector<std::string> kept;
    for (const std::string& name : *names)
        if (name.rfind("store.json.corrupt-", 0) == 0) kept.push_back(name);
    ASSERT_EQ(kept.size(), 3u) << "one kept copy per unreadable file";
    // A set makes the check independent of the order in which files are listed. Had one copy
    // replaced another, it would hold fewer than three texts.
    std::set<std::string> keptContents;
    for (const std::string& name : kept) {
        auto text = Files::ReadText(name);
        ASSERT_TRUE(text.ok()) << text.error();
        keptContents.insert(*text);
        EXPECT_TRUE(h.Logged(name)) << "the line names where " << name << " went";
    }
    EXPECT_EQ(keptContents, std::set<std::string>(std::begin(contents), std::end(contents)));
}

class FakeStoreTest : public ::testing::Test {
protected:
    TestSupport::Harness h;
};

TEST_F(FakeStoreTest, TheTestDecidesEveryOutcome) {
    // This test never steps the harness: the double raises its events inside the calls that decide
    // an outcome, so the results can be read straight away.
    FakeStore& store = Fakes::Store();
    Heard heard;
    heard.Listen(store);
    store.Initialize(kCatalogue);
    EXPECT_FALSE(store.IsInitialized()) << "nothing happens until the test answers";
    store.SucceedInitialize();
    store.SetPrice("coinspack1", "1,09 €", 1.09, "EUR");
    store.SetReceipt("iapnoads", true);
    EXPECT_EQ(store.FindProduct("coinspack1")->localizedPriceString, "1,09 €");
    EXPECT_TRUE(store.FindProduct("iapnoads")->hasReceipt);

    store.Purchase("coinspack1");
    EXPECT_EQ(store.purchaseRequests, std::vector<std::string>{"coinspack1"});
    Purchase p = store.CompletePurchase("coinspack1");
    // An outcome can be raised for a product nobody asked to buy; neither this one nor vip_weekly
    // appears in purchaseRequests.
    store.FailPurchase("iapnoads", PurchaseFailureReason::PaymentDeclined);
    store.DeferPurchase("vip_weekly");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"initialized", "processed coinspack1",
                                                     "failed iapnoads PaymentDeclined", "deferred vip_weekly"}));
    // The purchase carries the price set on the product beforehand, so SetPrice has to come before
    // CompletePurchase.
    EXPECT_EQ(p.localizedPriceString, "1,09 €");

    // Not confirmed: a store delivers it again; once confirmed it is gone.
    store.RedeliverPending();
    // One delivery from CompletePurchase plus one from the redelivery make two. After the
    // confirmation the same call adds nothing, so the count stays at two.
    EXPECT_EQ(heard.processed.size(), 2u);
    store.ConfirmPendingPurchase("coinspack1", p.transactionId);
    store.RedeliverPending();
    EXPECT_EQ(heard.processed.size(), 2u);
    EXPECT_EQ(store.confirmations.size(), 1u);
}

}  // namespace
