// The common alert: its texts, and the follow-ups of a purchase when it is dismissed: the rating
// flow once per install, and the chain of follow-up offers, which OK continues over the shop and
// the close button ends.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/AppReview.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/IAPStackPopUp.h"
#include "game/services/Purchaser.h"

namespace {

using namespace LevelPopupsTest;
using Engine::Prefs;
using Ostrevan::Game::Popups::AlertPopup;
using Ostrevan::Game::Popups::BuyShopPopup;

// The tests share one rhythm: an alert opens on the fixture's level, takes its fields from a
// callback while it opens, and is dismissed by a tap on one of its buttons. What the dismissal
// caused is then read from the popup stacks, the stored preferences, the review fake and the
// Purchaser's fields. The helpers carry the timing: 0.4 seconds for a popup to open, 0.2 for a tap
// to act, 0.7 for a closed popup to go.
class AlertPopupTest : public LevelFixture {
protected:
    AlertPopup* OpenAlert(std::function<void(AlertPopup*)> fill = nullptr) {
        AlertPopup* alert = Open(PopupTable::AlertPopup, std::move(fill));
        h.RunFor(0.4);
        return alert;
    }
    // The button must sit directly under the alert's Panel. A missing one is reported inside
    // TapOn, but the caller carries on, because an ASSERT returns only from its own function.
    void Dismiss(const char* button) {
        TapOn(std::string("Canvas/AlertPopup/Panel/") + button);
        h.RunFor(0.2);
    }
    void CloseAll() {
        // Ends only because CloseCurrentPopup shortens the stack on each pass; an empty stack
        // takes no time at all.
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
    }
};

TEST_F(AlertPopupTest, ShowsTheTextsItIsGivenAndOtherwiseThoseOfItsTemplate) {
    AlertPopup* plain = OpenAlert();
    ASSERT_NE(plain, nullptr);
    // Copied as strings, because they are compared again after this alert has been dismissed.
    const std::string templateTitle = plain->titleText->text();
    const std::string templateText = plain->bodyText->text();
    EXPECT_FALSE(templateTitle.empty());
    EXPECT_FALSE(templateText.empty());
    Dismiss("OkButton");
    EXPECT_TRUE(level->currentPopups.empty());
    h.RunFor(0.7);

    AlertPopup* filled = OpenAlert([](AlertPopup* a) {
        a->SetTitle("Purchase");
        a->SetText("You purchased\n\"Coins\"");
    });
    EXPECT_EQ(filled->titleText->text(), "Purchase");
    EXPECT_EQ(filled->bodyText->text(), "You purchased\n\"Coins\"");
    // Guards the checks above: had the template held the same title, they would pass even if
    // SetTitle did nothing.
    EXPECT_NE(filled->titleText->text(), templateTitle);
}

TEST_F(AlertPopupTest, APurchaseAlertOffersTheRatingOncePerInstall) {
    Engine::Object::Create("AppReview")->AddComponent<AppReview>();
    h.Step();
    ASSERT_TRUE(AppReview::Instance);
    struct Case {
        const char* name;
        const char* button;
        bool purchase;
        int requestsAfter;
    };
    // The rows build on each other, so their order matters. The last column is a running total: 0
    // after the plain alert, 1 after the first purchase, and still 1 after two more, whichever
    // button closes them.
    const Case cases[] = {
        {"an alert that is no purchase", "OkButton", false, 0},
        {"the first purchase", "OkButton", true, 1},
        {"a later purchase", "OkButton", true, 1},
        {"a later purchase closed", "CloseButton", true, 1},
    };
    for (const Case& c : cases) {
        ASSERT_NE(OpenAlert([&c](AlertPopup* a) { a->IAPOpened = c.purchase; }), nullptr) << c.name;
        Dismiss(c.button);
        EXPECT_EQ(Engine::Sdk::Fakes::Review().requests, c.requestsAfter) << c.name;
        EXPECT_EQ(Prefs::GetInt(Ostrevan::Game::Common::Keys::Data_AppReview_Open_IAP), c.requestsAfter) << c.name;
        EXPECT_TRUE(level->currentPopups.empty()) << c.name;
        h.RunFor(0.7);
    }
    EXPECT_EQ(Prefs::GetInt("Data_AppReview_Open"), 1);
    // The review request has stayed unanswered until here, so the launch can only follow this
    // answer.
    ASSERT_TRUE(Engine::Sdk::Fakes::Review().AnswerRequest());
    h.Step();
    EXPECT_EQ(Engine::Sdk::Fakes::Review().launches, 1) << "the flow launches with the information it got";
}

TEST_F(AlertPopupTest, TheChainOfFollowUpOffersGoesOnFromOkOverTheShopAndEndsOtherwise) {
    auto* store = Engine::Object::Create("Purchaser")->AddComponent<Purchaser>();
    h.Step();
    ASSERT_EQ(Purchaser::Instance.get(), store);
    struct Case {
        const char* name;
        const char* button;
        int stackIndex;
        bool shopOpen;
        bool offerOpens;
        bool chainEnds;
    };
    // Indexes 0 and 1 still have an offer to come, while 2 is past the last and ends the chain.
    // Without the shop, OK opens nothing yet keeps the purchase and its index. The close button
    // ends the chain even at index 1, where OK would have gone on.
    const Case cases[] = {
        {"OK after a purchase", "OkButton", 0, true, true, false},
        {"OK after the first follow-up", "OkButton", 1, true, true, false},
        {"OK after the second follow-up", "OkButton", 2, true, false, true},
        {"OK with the shop gone", "OkButton", 1, false, false, false},
        {"the close button", "CloseButton", 1, true, false, true},
    };
    for (const Case& c : cases) {
        Ostrevan::Game::Common::IapItem bought;
        bought.storeId = "bundle_starter";
        bought.hasStackedItems = true;
        store->currentPurchasedIap = bought;
        store->stackIndex = c.stackIndex;
        store->boughtStackedItem = true;
        // Clears what the previous row left, so the row without a shop really has none.
        store->shop = nullptr;
        if (c.shopOpen) {
            store->shop = Open(PopupTable::BuyShopPopup);
            h.RunFor(0.4);
        }
        ASSERT_NE(OpenAlert([](AlertPopup* a) {
                      a->SetTitle("Purchase");
                      a->IAPOpened = true;
                  }),
                  nullptr)
            << c.name;

        Dismiss(c.button);
        // Listed from the bottom of the stack up: the shop stays under the offer, and the
        // dismissed alert must already be missing.
        std::vector<std::string> expected;
        if (c.shopOpen) expected.push_back("BuyShopPopup");
        if (c.offerOpens) expected.push_back("StackPacks");
        EXPECT_EQ(OpenPopupNames(), expected) << c.name;
        ExpectStacksTrue(c.name);
        EXPECT_EQ(!store->currentPurchasedIap, c.chainEnds) << c.name;
        if (c.chainEnds) {
            EXPECT_EQ(store->stackIndex, 0) << c.name;
            EXPECT_FALSE(store->boughtStackedItem) << c.name;
        } else {
            // Opening the next offer does not advance the index by itself.
            EXPECT_EQ(store->stackIndex, c.stackIndex) << c.name;
        }
        CloseAll();
    }
}

}  // namespace
