// The developers' components: the cheat panel's table (with the ten-level skip), the test-error
// triggers, the transition setting field and the single-instance base.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameBoot.h"
#include "game/core/CheatHandler.h"
#include "game/core/HelpScript.h"
#include "game/core/PlayerKeys.h"
#include "game/core/Singleton.h"
#include "game/core/TransitionTimeChecker.h"
#include "game/services/Purchaser.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace CoreTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// Cheats act on saved values and on the live managers, so the fixture boots the real game on the
// test configuration, runs it to its first scene and only then adds the cheat handler, a bare
// panel object and the store. Tests call Cheats(index) and read the result back from Prefs,
// Manager() or Timers(), which dereference instances that exist only after the boot.
class CheatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration has to be in place before the boot, so that the game starts on the
        // test's numbers.
        UseConfiguration(h, kTestConfig);
        BootGame(h);
        ReachFirstScene(h);
        panel = Engine::Object::Create("CheatsPanel");
        cheats = Engine::Object::Create("Cheats")->AddComponent<CheatHandler>();
        cheats->CheatsPanel = panel;
        Engine::Object* store = Engine::Object::Create("Purchaser");
        store->AddComponent<Purchaser>();
        h.Step();
        ASSERT_TRUE(Purchaser::Instance);
    }
    TestSupport::Harness h;
    Engine::Object* panel = nullptr;
    CheatHandler* cheats = nullptr;
};

// The steps build on each other: later cheats are checked against values that earlier ones left
// behind, so their order matters.
TEST_F(CheatTest, EachButtonWritesItsValue) {
    struct Case {
        int index;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {0, Keys::IAP_NoAds, 1},          {1, Keys::Data_Currency_Coins, 999999},
        {2, Keys::Data_Currency_Bonus, 999999}, {3, Keys::next_level, 1000},
        {4, Keys::Data_Lives, 999999},
    };
    for (const Case& c : cases) {
        cheats->Cheats(c.index);
        EXPECT_EQ(Prefs::GetInt(c.key), c.value) << "cheat " << c.index;
    }

    // Cheat 5 hides the panel and 6 shows it again; the last check of this test relies on it being
    // left visible.
    cheats->Cheats(5);
    EXPECT_FALSE(panel->activeSelf());
    cheats->Cheats(6);
    EXPECT_TRUE(panel->activeSelf());

    // Cheat 1 left 999999 coins, so the balance is cleared to make the 500 attributable to cheat
    // 8. Booster 2 starts at 1 and ends at 11, which shows that ten are added rather than written
    // over the old count.
    Prefs::SetInt(Keys::Data_Currency_Coins, 0);
    Prefs::SetInt(Keys::Data_Boosters_2, 1);
    cheats->Cheats(8);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), 500);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Skipit), 50);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Boosters_2), 11);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Boosters_0), 10);
    EXPECT_EQ(Prefs::GetInt(Keys::InfiniteHint), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::InfiniteFreeze), 1);
    EXPECT_TRUE(Timers().infiniteLivesActive);
    EXPECT_TRUE(h.Logged("Weekly reward granted."));

    // Cheat 7 needs something to undo: the subscription is planted here, while the no-ads flag
    // comes from cheat 0 and the two infinite flags from cheat 8. The dates only have to exist,
    // since the check is that their keys are gone.
    Prefs::SetInt("VIP_Subscribed", 1);
    Prefs::SetString("SubscriptionEndDate", "x");
    Prefs::SetString("LastRenewalDate", "x");
    cheats->Cheats(7);
    EXPECT_EQ(Prefs::GetInt("VIP_Subscribed"), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::IAP_NoAds), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::InfiniteHint), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::InfiniteFreeze), 0);
    EXPECT_FALSE(Prefs::HasKey("SubscriptionEndDate"));
    EXPECT_FALSE(Prefs::HasKey("LastRenewalDate"));

    // Other indices do nothing.
    Prefs::SetInt(Keys::Data_Currency_Coins, 3);
    // 10 is the first index past the ten-level skip at 9, and -1 lies below the first cheat.
    cheats->Cheats(10);
    cheats->Cheats(-1);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), 3);
    EXPECT_TRUE(panel->activeSelf());
}

// With level 12 reached, ten levels are 12 to 21, so the next level becomes 22. Levels 11 and 22
// must have no stars key at all, which catches a range that is off by one at either end.
TEST_F(CheatTest, TheTenLevelSkipStarsTheLevelReachedAndTheNineAfterIt) {
    Prefs::SetInt(Keys::next_level, 12);
    Prefs::SetInt(Keys::IAP_skip_level, 1);
    cheats->Cheats(9);
    for (int level = 12; level <= 21; ++level) EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(level)), 3) << level;
    EXPECT_FALSE(Prefs::HasKey(Keys::level_stars_(11)));
    EXPECT_FALSE(Prefs::HasKey(Keys::level_stars_(22)));
    EXPECT_EQ(Prefs::GetInt(Keys::next_level), 22);
    // The ticket balance goes from 1 to 11: skipping by cheat adds ten and spends none.
    EXPECT_EQ(Prefs::GetInt(Keys::IAP_skip_level), 11);
    // The running manager has to follow too, not just the saved values.
    EXPECT_EQ(Manager().lastSelectedLevel, 22);
    EXPECT_TRUE(Manager().unlockedNextLevel);
}

TEST(HelpScript, RaisesTheTestErrorOnPressAndEverySixtyCalls) {
    TestSupport::Harness h;
    auto* help = Engine::Object::Create("Help")->AddComponent<HelpScript>();
    EXPECT_THROW(help->Btn_throwException(), std::runtime_error);

    // With 3 updates left, calls 1 and 2 pass and call 3 raises. The next one comes 60 calls
    // later, at 63, so the loop ends exactly there.
    help->updatesBeforeException = 3;
    int raised = 0;
    for (int call = 1; call <= 63; ++call) {
        // The catch sits inside the loop so that counting goes on after the first error.
        try {
            help->throwExceptionEvery60Updates();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "test exception please ignore");
            EXPECT_TRUE(call == 3 || call == 63) << "call " << call;
            ++raised;
        }
    }
    EXPECT_EQ(raised, 2);
}

TEST(TransitionTimeChecker, TheSaveButtonStoresTheTypedText) {
    TestSupport::Harness h;
    Engine::Object* canvas = Engine::Object::Create("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* input = Engine::Object::Create("Input", canvas)->AddComponent<Engine::UI::InputField>();
    auto* save = Engine::Object::Create("Save", canvas)->AddComponent<Engine::UI::Button>();
    auto* checker = Engine::Object::Create("Checker", canvas)->AddComponent<TransitionTimeChecker>();
    // Both fields must be set before the frame in which the checker starts.
    checker->inputField = input;
    checker->saveButton = save;
    h.Step();  // it wires the button when it starts

    // The empty case has to come first, because once a text is stored the key exists.
    save->onClick.Invoke(0);
    EXPECT_FALSE(Prefs::HasKey("transition")) << "empty text is not stored";
    input->SetText("0.75");
    save->onClick.Invoke(0);
    EXPECT_EQ(Prefs::GetString("transition"), "0.75");
}

// An empty class is enough, as the behaviour comes from the base. Its qualified name is part of
// the object name and log text expected below, so renaming it changes those strings.
class Jukebox : public Singleton<Jukebox> {};

TEST(Singleton, FindsOrMakesOneInstanceAndNoneAfterItWasDestroyed) {
    TestSupport::Harness h;
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Jukebox::Instance(), made);
    EXPECT_TRUE(made->gameObject()->persistent());
    EXPECT_EQ(made->name(), "(singleton) (anonymous namespace)::Jukebox");
    Engine::Destroy(made->gameObject());
    h.Step();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_TRUE(h.Logged("[Singleton] Instance '(anonymous namespace)::Jukebox' already destroyed on application quit. "
                         "Won't create again - returning null."));
    // The flag is static and outlives the harness. Left set, it would make a repeated run in the
    // same process get null from its first Instance().
    Jukebox::applicationIsQuitting = false;
}

}  // namespace
