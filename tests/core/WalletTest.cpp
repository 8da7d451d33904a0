// The wallet: each operation's balance, clamping and the events it raises in order; the
// skip-ticket switch; single-listener bonus lists; listeners bound to their owners.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "game/core/PlayerKeys.h"
#include "game/features/SkipItToggleHandler.h"

namespace {

using namespace CoreTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// The wallet with a recorder subscribed to every event, in the order they are raised.
class WalletTest : public ::testing::Test {
protected:
    // Puts the configuration in place, boots the game, and then hooks one recorder to the wallet's
    // events. The screen object owns all of these subscriptions, so it is made after the two
    // frames that reach the home scene; made earlier, it could be lost in the scene change along
    // with its listeners.
    void SetUp() override {
        UseConfiguration(h, kTestConfig);
        BootGame(h);
        h.Step(2);  // on to the home scene, which the screen below belongs to
        screen = Engine::Object::Create("Screen");
        CoinsSystem& w = Wallet();
        w.Subscribe(screen, [this](int v) { Log("coins", v); });
        w.SubscribeSkip(screen, [this](int v) { Log("skips", v); });
        w.SubscribeSpin(screen, [this](int v) { Log("spins", v); });
        w.SubscribeDark(screen, [this](int v) { Log("dark", v); });
        w.SubscribeBonus(screen, [this](int v) { Log("bonus", v); });
        w.SubscribeBonus2(screen, [this](int v) { Log("bonus2", v); });
        w.OnAnyCurrencyPurchased.Subscribe(screen, [this] { events.push_back("any"); });
        // The text is built from the switch's value at the moment of the event, so it also shows
        // whether the switch had already changed when listeners were told.
        toggleToken = SkipItToggleHandler::OnSkipItToogleChange.Subscribe(screen, [this] {
            events.push_back(std::string("toggle ") + (SkipItToggleHandler::isSkipItToggleEnabled ? "on" : "off"));
        });
        // Starts each test with the switch off; the clear that follows discards the event this
        // raises.
        SkipItToggleHandler::SetIsSkipItToggleEnabled(false);
        events.clear();
    }
    // The event is static and can outlive the fixture, while the listener holds the fixture's
    // pointer, so it has to be taken off here.
    void TearDown() override { SkipItToggleHandler::OnSkipItToogleChange.Unsubscribe(toggleToken); }
    // Gives entries such as "coins 100", the exact text the expected lists are written in.
    void Log(const char* what, int value) { events.push_back(std::string(what) + " " + std::to_string(value)); }

    TestSupport::Harness h;
    Engine::Object* screen = nullptr;
    Engine::ListenerToken toggleToken = 0;
    // What was heard since the last clear, oldest first.
    std::vector<std::string> events;
};

TEST_F(WalletTest, EachOperationWritesItsBalanceAndRaisesItsEventsInOrder) {
    // One row seeds a stored value, runs one operation, and names the resulting value and the full
    // list of events.
    struct Case {
        const char* name;
        const char* key;
        int before;
        std::function<void(CoinsSystem&)> op;
        int after;
        std::vector<std::string> events;
    };
    // Spending stops at 0, so 60 - 100 gives 0, and INT_MAX - 5 + 100 gives INT_MAX instead of
    // wrapping. Events are raised even when the balance stays the same, as with SpendSkips at 0.
    // "any" comes last where it is raised; SpendSpin, SpendBonus and the ad count leave it out.
    // Level skips have no event of their own, and BuySkipIt reports the switch even though it was
    // off already.
    const Case cases[] = {
        {"BuyCoins", Keys::Data_Currency_Coins, 60, [](CoinsSystem& w) { w.BuyCoins(40); }, 100, {"coins 100", "any"}},
        {"SpendCoins within the balance", Keys::Data_Currency_Coins, 60, [](CoinsSystem& w) { w.SpendCoins(25); }, 35,
         {"coins 35", "any"}},
        {"SpendCoins beyond it clamps at 0", Keys::Data_Currency_Coins, 60, [](CoinsSystem& w) { w.SpendCoins(100); }, 0,
         {"coins 0", "any"}},
        {"BuySkipIt below level 10", Keys::Data_Currency_Skipit, 2, [](CoinsSystem& w) { w.BuySkipIt(3); }, 5,
         {"skips 5", "toggle off", "any"}},
        {"SpendSkips", Keys::Data_Currency_Skipit, 2, [](CoinsSystem& w) { w.SpendSkips(1); }, 1, {"skips 1", "any"}},
        {"SpendSkips with none", Keys::Data_Currency_Skipit, 0, [](CoinsSystem& w) { w.SpendSkips(1); }, 0,
         {"skips 0", "any"}},
        {"BuyLevelSkipIts", Keys::Data_Currency_LevelSkipIt, 1, [](CoinsSystem& w) { w.BuyLevelSkipIts(10); }, 11, {"any"}},
        {"SpendLevelSkipIts", Keys::Data_Currency_LevelSkipIt, 1, [](CoinsSystem& w) { w.SpendLevelSkipIts(2); }, 0,
         {"any"}},
        {"BuySpin", Keys::Data_Currency_Spin, 0, [](CoinsSystem& w) { w.BuySpin(2); }, 2, {"spins 2", "any"}},
        {"SpendSpin raises no purchase", Keys::Data_Currency_Spin, 2, [](CoinsSystem& w) { w.SpendSpin(5); }, 0,
         {"spins 0"}},
        {"BuyBonus", Keys::Data_Currency_Bonus, 5, [](CoinsSystem& w) { w.BuyBonus(250); }, 255,
         {"bonus 255", "bonus2 255", "any"}},
        {"SpendBonus raises no purchase", Keys::Data_Currency_Bonus, 255, [](CoinsSystem& w) { w.SpendBonus(55); }, 200,
         {"bonus 200", "bonus2 200"}},
        {"AddRewardedAdCountForCoinBank", Keys::CoinBankRewardedAds, 4,
         [](CoinsSystem& w) { w.AddRewardedAdCountForCoinBank(3); }, 7, {}},
        {"adding a negative amount is not refused", Keys::Data_Currency_Coins, 10, [](CoinsSystem& w) { w.BuyCoins(-4); },
         6, {"coins 6", "any"}},
        {"a sum beyond the 32-bit range stops at its edge", Keys::Data_Currency_Coins, INT_MAX - 5,
         [](CoinsSystem& w) { w.BuyCoins(100); }, INT_MAX, {"coins 2147483647", "any"}},
    };
    for (const Case& c : cases) {
        // Seeding goes straight to the store, past the wallet, and the events are cleared after it
        // so that just the operation's own are compared.
        Prefs::SetInt(c.key, c.before);
        events.clear();
        c.op(Wallet());
        EXPECT_EQ(Prefs::GetInt(c.key), c.after) << c.name;
        // Whole lists are compared, so an extra, missing or reordered event fails the row.
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST_F(WalletTest, GettersReadTheStoreEveryTime) {
    // The values are written behind the wallet's back, so a balance cached inside it would show up
    // as a wrong answer.
    Prefs::SetInt(Keys::Data_Currency_Coins, 12);
    Prefs::SetInt(Keys::Data_Currency_Skipit, 0);
    Prefs::SetInt(Keys::Data_Currency_LevelSkipIt, 4);
    Prefs::SetInt(Keys::CoinBankRewardedAds, 9);
    EXPECT_EQ(Wallet().GetCoins(), 12);
    EXPECT_EQ(Wallet().GetLevelSkipIts(), 4);
    EXPECT_EQ(Wallet().GetRewardedAdCountForCoinBank(), 9);
    EXPECT_FALSE(Wallet().CanUseSkipIt());
    // Changing the store from 0 to 1 must flip CanUseSkipIt at once, with no wallet call in
    // between.
    Prefs::SetInt(Keys::Data_Currency_Skipit, 1);
    EXPECT_EQ(Wallet().GetSkipIt(), 1);
    EXPECT_TRUE(Wallet().CanUseSkipIt());
    // A reset removes the key altogether and does not store a 0.
    Wallet().ResetRewardedAdCountForCoinBank();
    EXPECT_FALSE(Prefs::HasKey(Keys::CoinBankRewardedAds));
}

TEST_F(WalletTest, SpendingASkipTicketCountsAVideoForThePiggyBank) {
    Prefs::SetInt(Keys::CoinBankRewardedAds, 0);
    // With no ticket to spend, the balance stays at 0 yet the video count still rises from 0 to 1.
    Prefs::SetInt(Keys::Data_Currency_Skipit, 0);
    Wallet().SpendSkips(1);
    EXPECT_EQ(Prefs::GetInt(Keys::CoinBankRewardedAds), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Skipit), 0);
}

TEST_F(WalletTest, BuyingSkipTicketsTurnsTheSwitchOnFromLevelTen) {
    struct Case {
        int nextLevel;
        bool switchOn;
    };
    // 9 and 10 sit on either side of the threshold; 0 and 250 lie far from it.
    for (Case c : {Case{9, false}, Case{10, true}, Case{0, false}, Case{250, true}}) {
        // The 0 row follows one that turned the switch on, so without this reset it would start
        // from "on".
        SkipItToggleHandler::SetIsSkipItToggleEnabled(false);
        Prefs::SetInt(Keys::next_level, c.nextLevel);
        events.clear();
        Wallet().BuySkipIt(1);
        // Both the stored setting and the handler's own answer are checked, since the two could
        // drift apart.
        EXPECT_EQ(Prefs::GetInt(Ostrevan::Game::Common::Keys::EnabledSkipIt), c.switchOn ? 1 : 0) << "next_level " << c.nextLevel;
        EXPECT_EQ(SkipItToggleHandler::IsSkipItToggleEnabled(), c.switchOn) << "next_level " << c.nextLevel;
        // The three are the skip balance, the switch and "any"; the count is asserted so that
        // events[1] exists. The balance grows from row to row, so its text is not compared.
        ASSERT_EQ(events.size(), 3u) << "next_level " << c.nextLevel;
        EXPECT_EQ(events[1], c.switchOn ? "toggle on" : "toggle off") << "the change event follows the switch";
    }
}

TEST_F(WalletTest, BonusListsHoldOneListener) {
    Engine::Object* popup = Engine::Object::Create("BonusPopup");
    std::vector<int> popupHeard;
    // A second subscriber to this list pushes out the first, whoever owns it. The screen keeps its
    // place on the other bonus list, which is why "bonus 7" is still recorded.
    Wallet().SubscribeBonus2(popup, [&](int v) { popupHeard.push_back(v); });
    Prefs::SetInt(Keys::Data_Currency_Bonus, 0);
    Wallet().BuyBonus(7);
    EXPECT_EQ(events, (std::vector<std::string>{"bonus 7", "any"})) << "the screen's bonus2 listener was replaced";
    EXPECT_EQ(popupHeard, std::vector<int>{7});

    // Unsubscribing someone else's listener leaves it; the owner's own call removes it.
    Wallet().UnsubscribeBonus2(screen);
    // The balance goes from 7 to 8 and the popup hears it; after its own unsubscribe the step to 9
    // goes unheard.
    Wallet().BuyBonus(1);
    EXPECT_EQ(popupHeard, (std::vector<int>{7, 8}));
    Wallet().UnsubscribeBonus2(popup);
    Wallet().BuyBonus(1);
    EXPECT_EQ(popupHeard, (std::vector<int>{7, 8}));
}

TEST_F(WalletTest, ADestroyedScreenIsNeverCalledAgain) {
    Engine::Object* shop = Engine::Object::Create("Shop");
    int shopCalls = 0;
    Wallet().Subscribe(shop, [&](int) { ++shopCalls; });
    Wallet().OnAnyCurrencyPurchased.Subscribe(shop, [&] { ++shopCalls; });
    Wallet().BuyCoins(1);
    // One purchase reaches the shop twice, through the coin event and through the general one.
    EXPECT_EQ(shopCalls, 2);

    // The frame after Destroy lets the removal finish before the wallet raises anything more.
    Engine::Destroy(shop);
    h.Step();
    Wallet().BuyCoins(1);
    Wallet().SpendCoins(1);
    EXPECT_EQ(shopCalls, 2);

    // Unsubscribing by owner removes that screen's listener only.
    events.clear();
    // This takes the screen off the coin list alone; its listener for any purchase stays, so "any"
    // is still recorded.
    Wallet().Unsubscribe(screen);
    Wallet().BuyCoins(1);
    EXPECT_EQ(events, std::vector<std::string>{"any"});
}

}  // namespace
