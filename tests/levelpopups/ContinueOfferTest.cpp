// The continue offer when a level's moves or time run out: its texts for either limit, paying
// with coins (exactly enough, too few), the rewarded video's three answers, giving up, the coin
// balance following the wallet, and the events sent with the level's number.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/services/BuyShopPopup.h"
#include "platform/engine/Animator.h"

namespace {

using namespace LevelPopupsTest;
using Ostrevan::Game::Popups::AlertPopup;
using Ostrevan::Game::Popups::BuyShopPopup;
using Ostrevan::Game::Popups::NoMovesOrTimePopup;

// Each test runs a level out of moves or time, opens the offer over it and answers it. The answer
// is judged by three pieces of level state: extraLimit counts the continues taken, gameFinished
// turns false when play resumes, and the popup stack shows whether the offer is still waiting. The
// wallet and the recorded analytics events complete the picture. OpenOffer must come after the
// coins are set, so that the offer opens with the balance the test expects.
class ContinueOfferTest : public LevelFixture {
protected:
    // The level's limit has run out and the offer is open for it.
    NoMovesOrTimePopup* OpenOffer(int levelId) {
        // The level and its configuration are put in place before the popup opens, because its
        // texts depend on the kind of limit and the configured amounts.
        UseLevel(levelId);
        // Set by hand, as no play takes place here. It also gives the later checks their meaning:
        // a false value can only come from the level being continued.
        level->gameFinished = true;
        NoMovesOrTimePopup* offer =
            Open(PopupTable::NoMovesOrTimePopup, [this](NoMovesOrTimePopup* p) { p->SetGameScene(level); });
        Settle(0.4);
        return offer;
    }
    static std::string Label(const Engine::Ref<Engine::UI::Text>& t) { return t ? t->text() : "<none>"; }
    // Looks at the stack, not at whether the object exists: an offer still playing its closing
    // animation already counts as closed.
    bool OfferOpen() const {
        for (const auto& p : level->currentPopups)
            if (p && p->GetComponent<NoMovesOrTimePopup>()) return true;
        return false;
    }
};

TEST_F(ContinueOfferTest, ShowsTheExtraMovesOrSecondsOfTheLevelsLimit) {
    struct Case {
        const char* name;
        int level;
        const char* title, *text, *amount, *cost, *video;
        bool moves;
    };
    // The figures are the fixture's constants as text: 5 moves for 300 coins, 15 seconds for 250.
    // Changing a constant means changing its row.
    const Case cases[] = {
        {"moves level", kMovesLevel, "Out of moves!", "Add +5 extra moves to continue.", "+5", "300", "+5 Moves", true},
        {"time level", kTimeLevel, "Out of time!", "Add +15 extra seconds to continue.", "+15", "250", "+15 Seconds",
         false},
    };
    for (const Case& c : cases) {
        NoMovesOrTimePopup* offer = OpenOffer(c.level);
        ASSERT_NE(offer, nullptr) << c.name;
        EXPECT_EQ(Label(offer->title1Text), c.title) << c.name;
        EXPECT_EQ(Label(offer->title2Text), c.text) << c.name;
        EXPECT_EQ(Label(offer->numExtraMovesText), c.amount) << c.name;
        EXPECT_EQ(Label(offer->costText), c.cost) << c.name;
        EXPECT_EQ(Label(offer->rvButtonText), c.video) << c.name;
        EXPECT_EQ(offer->movesGroup->activeSelf(), c.moves) << c.name;
        EXPECT_EQ(offer->timeGroup->activeSelf(), !c.moves) << c.name;
        EXPECT_TRUE(offer->coinGroup->activeSelf()) << c.name;
        EXPECT_FALSE(offer->rvGroup->activeSelf()) << c.name;
        EXPECT_FALSE(offer->useRV) << c.name;
        offer->Close();
        Settle();
    }
}

TEST_F(ContinueOfferTest, PayingExactlyTheCostContinuesTheLevelAndLeavesNoCoins) {
    // The balance equals the price, the edge where a strict "more than" comparison would wrongly
    // refuse: 300 - 300 leaves 0.
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Currency_Coins, kExtraMovesCost);
    NoMovesOrTimePopup* offer = OpenOffer(kMovesLevel);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(Label(offer->numCoinsText), "300");
    // Held as a Ref so that the test can ask whether the label still exists before reading it,
    // once the offer has begun to close.
    Engine::Ref<Engine::UI::Text> coinsLabel = offer->numCoinsText;

    TapOn("Canvas/NoMovesOrTimePopup/Panel/CoinGroup/PlayButton");
    h.RunFor(0.2);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(level->extraLimit, 1);
    EXPECT_FALSE(level->gameFinished) << "Continue() ran";
    EXPECT_FALSE(OfferOpen());
    ExpectStacksTrue("after paying");
    ExpectLevelSeesItsPopups("after paying");
    ASSERT_TRUE(coinsLabel) << "the offer is still closing";
    EXPECT_EQ(coinsLabel->text(), "0") << "the balance follows the wallet";

    const auto sent = Events("PopUp_OutOfMoves_Continue_coin");
    ASSERT_EQ(sent.size(), 1u);
    // The whole map is compared, so an extra field would fail as well as a wrong level number.
    EXPECT_EQ(sent[0], (std::map<std::string, std::string>{{"level", std::to_string(kMovesLevel)}}));
}

TEST_F(ContinueOfferTest, TooFewCoinsOpenTheShopOnItsCoinTabAndTheOfferStays) {
    // One coin short: 249 against a price of 250. The checks after the tap show that a refused
    // payment takes nothing and leaves the level finished.
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Currency_Coins, kExtraTimeCost - 1);
    NoMovesOrTimePopup* offer = OpenOffer(kTimeLevel);
    ASSERT_NE(offer, nullptr);

    TapOn("Canvas/NoMovesOrTimePopup/Panel/CoinGroup/PlayButton");
    h.RunFor(0.2);
    EXPECT_EQ(Coins(), kExtraTimeCost - 1);
    EXPECT_EQ(level->extraLimit, 0);
    EXPECT_TRUE(level->gameFinished);
    // The shop lies over the offer, so closing the shop brings the player back to the same
    // decision.
    ASSERT_EQ(OpenPopupNames(), (std::vector<std::string>{"NoMovesOrTimePopup", "BuyShopPopup"}));
    ExpectStacksTrue("the shop over the offer");
    auto* shop = level->currentPopups.back()->GetComponent<BuyShopPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(offer->myShop.get(), shop);
    EXPECT_EQ(shop->delayTabToOpen, 3) << "the coin tab";
    // The event records the press, not the payment: it is sent although no coins were spent.
    EXPECT_EQ(Events("PopUp_OutOfTime_Continue_coin").size(), 1u);

    // Coins bought in the shop show on the offer at once, with thousands separated.
    VarnockManager::instance->coinsSystem->BuyCoins(1000);
    // 249 left in the wallet plus the 1000 bought.
    EXPECT_EQ(Label(offer->numCoinsText), "1,249");
}

TEST_F(ContinueOfferTest, TheVideosAnswerDecides) {
    struct Case {
        const char* name;
        bool scripted;  // false: the ads facade as it stands, with no ad service behind it
        bool success, reward;
        bool errorAlert, continued;
    };
    // success says whether a video could be shown, reward whether it was watched through. Only
    // both together continue the level; success without reward leaves the offer open silently, and
    // no success raises the error alert over it.
    const Case cases[] = {
        {"no ad service yet", false, false, false, true, false},
        {"nothing could be shown", true, false, false, true, false},
        {"watched to the end", true, true, true, false, true},
        {"closed early", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        if (c.scripted) {
            scriptedAds->success = c.success;
            scriptedAds->reward = c.reward;
        } else {
            // The facade itself in place of the scripted one.
            Engine::Destroy(scriptedAds->gameObject());
            // Gives the removal a frame to take effect before another ads component is created in
            // its place.
            h.Step();
            Engine::Object::Create("InitAds")->AddComponent<InitAds>();
        }
        NoMovesOrTimePopup* offer = OpenOffer(kTimeLevel);
        ASSERT_NE(offer, nullptr) << c.name;
        // The rows send the same event, so without this the second row would find two of them and
        // fail the count of one.
        Engine::Sdk::Fakes::Analytics().events.clear();

        // Called directly rather than tapped, because the offer opens with its video group
        // inactive.
        offer->OnRVButtonPressed();
        h.Step();
        const auto sent = Events("PopUp_OutOfTime_Continue_RV");
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].at("level"), std::to_string(kTimeLevel)) << c.name;
        EXPECT_EQ(level->extraLimit, c.continued ? 1 : 0) << c.name;
        EXPECT_EQ(level->gameFinished, !c.continued) << c.name;
        EXPECT_EQ(OfferOpen(), !c.continued) << c.name << ": an offer not taken stays open";
        ExpectStacksTrue(c.name);
        // Only the top of the stack is examined. When the offer itself is on top, GetComponent
        // finds no AlertPopup and the result is null, as it is for an empty stack.
        AlertPopup* alert =
            level->currentPopups.empty() ? nullptr : level->currentPopups.back()->GetComponent<AlertPopup>();
        ASSERT_EQ(alert != nullptr, c.errorAlert) << c.name;
        if (alert) {
            EXPECT_EQ(alert->titleText->text(), "Error") << c.name;
            EXPECT_EQ(alert->bodyText->text(), "Error loading rewarded video") << c.name;
        }

        // Back to no popup and a fresh count for the next case.
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            Settle();
        }
        // The fixture's level is shared by the rows, so the continue granted in one would
        // otherwise be counted in the next.
        level->extraLimit = 0;
        // The first row destroyed the scripted component. The next row writes its answers through
        // scriptedAds, so the pointer has to name a living one again.
        if (!c.scripted) {
            Engine::Destroy(InitAds::Instance->gameObject());
            h.Step();
            scriptedAds = Engine::Object::Create("InitAds")->AddComponent<ScriptedAds>();
        }
    }
}

TEST_F(ContinueOfferTest, GivingUpClosesTheOfferBeforeTheLevelIsLost) {
    NoMovesOrTimePopup* offer = OpenOffer(kMovesLevel);
    ASSERT_NE(offer, nullptr);
    TapOn("Canvas/NoMovesOrTimePopup/Panel/NoThanksButton");
    h.RunFor(0.2);

    const auto sent = Events("PopUp_OutOfMoves_Quit");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("level"), std::to_string(kMovesLevel));
    EXPECT_FALSE(OfferOpen());
    // The offer has left the stack but its object is still animating, which is why the pointer can
    // be read here, 0.2 seconds after the tap.
    EXPECT_EQ(offer->GetComponent<Engine::Animator>()->GetCurrentStateName(), "Close");
    EXPECT_EQ(level->extraLimit, 0);
    // Whatever the lost level opens (its lose popup) opens over a stack without the offer.
    for (const auto& opening : level->openings)
        for (const std::string& open : opening.openBefore) EXPECT_NE(open, "NoMovesOrTimePopup") << opening.name;
    ExpectStacksTrue("after giving up");
    ExpectLevelSeesItsPopups("after giving up");
}

}  // namespace
