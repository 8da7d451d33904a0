// The game manager's start: the instance, the configuration, the lives perks, the first-run
// defaults, the launch counters and its components; the single-instance rule; and the
// configurations the game refuses to start with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "game/core/Loader.h"
#include "game/core/PlayerKeys.h"
#include "game/services/Purchaser.h"
#include "platform/data/DateTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "support/SpecialFiles.h"

namespace {

using namespace CoreTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// Two boots over the same stored preferences: the first finds them empty and writes every default,
// the second, a day later, must leave what it finds and only raise the launch counters.
TEST(GameManager, FirstRunWritesTheDefaultsOnce) {
    TestSupport::Harness h;
    UseConfiguration(h, kTestConfig);
    BootGame(h);
    // The checks below go through Manager(), so a boot that made no manager has to end the test
    // here.
    ASSERT_TRUE(VarnockManager::instance);

    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 5);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), 200);
    EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::notifications_enabled), 1);
    // The harness clock stands at 2026-03-02 10:00:00 UTC.
    EXPECT_EQ(Prefs::GetString(Keys::Data_Date_Registration), "02/03/2026 10:00:00");
    EXPECT_TRUE(h.Logged("DataUser_Date_Registration - 02/03/2026 10:00:00"));
    // The pattern allows 10000 to 999999: a first digit that is not 0, then four or five more.
    EXPECT_THAT(Prefs::GetString(Keys::User_Name), ::testing::MatchesRegex("Player_[1-9][0-9]{4,5}"));
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened_Total), 1);

    EXPECT_EQ(Manager().livesSystem.get(), Manager().gameObject()->GetComponent<LivesSystem>());
    EXPECT_EQ(Manager().coinsSystem.get(), Manager().gameObject()->GetComponent<CoinsSystem>());
    // No Purchaser exists in this test, so the lookup in the manager's start finds nothing and the
    // reference stays empty; FindsTheLiveStoreFacade covers the other case.
    EXPECT_FALSE(Manager().iapManager);
    EXPECT_EQ(Manager().previousDateTime, Engine::DateTime::MinValue);
    EXPECT_EQ(Manager().previousDateTimeRewarded, Engine::DateTime::MinValue);
    EXPECT_EQ(Manager().lastSelectedLevel, 0);
    EXPECT_FALSE(Manager().unlockedNextLevel);

    // The player plays, then starts the game again a day later: nothing is written over.
    Prefs::SetInt(Keys::Data_Lives, 2);
    Prefs::SetInt(Keys::Data_Currency_Coins, 37);
    // A stored 0 is the player's choice and not a missing key. A default written whenever the
    // value reads as 0 would turn the sound back on.
    Prefs::SetInt(Keys::sound_enabled, 0);
    const std::string name = Prefs::GetString(Keys::User_Name);
    // Without this the registration line logged by the first boot would still be there, and the
    // check that the second boot logs none would fail.
    Engine::Log::ClearCaptured();
    h.Restart();
    // 86400 s is one day, so a registration date written again would read 03/03/2026 and be
    // caught.
    h.AdvanceWallClock(86400);
    UseConfiguration(h, kTestConfig);
    BootGame(h);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 2);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), 37);
    EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 0);
    EXPECT_EQ(Prefs::GetString(Keys::User_Name), name);
    EXPECT_EQ(Prefs::GetString(Keys::Data_Date_Registration), "02/03/2026 10:00:00");
    EXPECT_FALSE(h.Logged("DataUser_Date_Registration"));
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened), 2);
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened_Total), 2);
}

// The range holds 990000 numbers, of which 90000 have five digits, so with an even draw about one
// name in eleven is short. A handful of seeds could show only long names; 60 fixed seeds show both
// and give the same result on each run.
TEST(GameManager, GeneratedNamesHaveFiveOrSixDigits) {
    // Across many seeds the draw covers both lengths and never leaves 10000..999999.
    bool five = false, six = false;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        // Each seed needs a harness of its own, because a name that is already stored is kept by
        // later boots and no second draw would happen.
        TestSupport::HarnessOptions options;
        options.seed = seed;
        TestSupport::Harness h(options);
        UseConfiguration(h, kTestConfig);
        BootGame(h);
        const std::string name = Prefs::GetString(Keys::User_Name);
        // Any count of digits passes here, so that a number out of range is reported by the two
        // checks below. Something other than digits must stop the test, as std::stoi would throw
        // on it.
        ASSERT_THAT(name, ::testing::MatchesRegex("Player_[0-9]+")) << "seed " << seed;
        // Skips the seven characters of "Player_": "Player_10000" gives 10000.
        const int number = std::stoi(name.substr(7));
        EXPECT_GE(number, 10000) << name;
        EXPECT_LE(number, 999999) << name;
        // Seven characters of prefix plus five digits make 12, plus six digits 13.
        five |= name.size() == 12;
        six |= name.size() == 13;
    }
    EXPECT_TRUE(five);
    EXPECT_TRUE(six);
}

// The manager applies the stored perk levels to its gameConfig during its start, so they are
// written before the boot. LifeMore 1, 2 and 3 raise the cap of 5 to 15, 20 and 25; LifeQuick 1
// and 2 cut the 1800 s to 900 and 600. The level past the last one leaves the configured value as
// it was.
TEST(GameManager, LivesPerksChangeTheCapAndTheRegenerationTime) {
    struct Case {
        const char* name;
        int lifeMore, lifeQuick;
        bool livesStored;  // a device that already has "Data_Lives" (3)
        // What storedLives expects depends on the order inside the start: the cap is raised first
        // and the default lives are written from it, so a fresh install with LifeMore 2 begins
        // with 20 lives and not 5. Lives already stored stay at 3, since a higher cap is not a
        // refill.
        int maxLives, timeToNextLife, storedLives;
    };
    const Case cases[] = {
        {"no perks, fresh install", 0, 0, false, 5, 1800, 5},
        {"LifeMore 1", 1, 0, false, 15, 1800, 15},
        {"LifeMore 2, fresh install", 2, 0, false, 20, 1800, 20},
        {"LifeMore 2, lives already stored", 2, 0, true, 20, 1800, 3},
        {"LifeMore 3", 3, 0, true, 25, 1800, 3},
        {"LifeMore 4 is no level", 4, 0, false, 5, 1800, 5},
        {"LifeQuick 1", 0, 1, false, 5, 900, 5},
        {"LifeQuick 2", 0, 2, false, 5, 600, 5},
        {"LifeQuick 3 is no level", 0, 3, false, 5, 1800, 5},
        {"both", 3, 2, false, 25, 600, 25},
    };
    for (const Case& c : cases) {
        TestSupport::Harness h;
        UseConfiguration(h, kTestConfig);
        Prefs::SetInt(Keys::IAP_LifeMore, c.lifeMore);
        Prefs::SetInt(Keys::IAP_LifeQuick, c.lifeQuick);
        // No due moment is stored with the lives, so nothing is regenerated during the boot and
        // the 3 can be expected unchanged.
        if (c.livesStored) Prefs::SetInt(Keys::Data_Lives, 3);
        BootGame(h);
        ASSERT_TRUE(VarnockManager::instance) << c.name;
        EXPECT_EQ(Manager().gameConfig.maxLives, c.maxLives) << c.name;
        EXPECT_EQ(Manager().gameConfig.timeToNextLife, c.timeToNextLife) << c.name;
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), c.storedLives) << c.name;
    }
}

// Tries two ways to a second manager: a later scene with a Loader of its own, and a copy made
// directly from the template. Both times the first manager must stay the instance.
TEST(GameManager, OneManagerWhateverScenesHoldALoader) {
    TestSupport::Harness h;
    UseConfiguration(h, kTestConfig);
    BootGame(h);
    VarnockManager* first = VarnockManager::instance.get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject()->persistent());

    // A later scene with its own Loader makes no second manager.
    h.Step(2);
    Engine::SceneManager::Register("MapWithLoader", 7, [] {
        Engine::Object::Create("Loader")->AddComponent<Ostrevan::Game::Common::Loader>()->gameManager =
            Engine::Templates::Find(Game::kGameManagerTemplate);
    });
    Engine::SceneManager::LoadScene("MapWithLoader");
    // The load and the new Loader's start need frames to happen; checking at once would prove
    // nothing.
    h.Step(2);
    EXPECT_EQ(VarnockManager::instance.get(), first);
    EXPECT_EQ(Engine::FindObjectsOfType<VarnockManager>(true).size(), 1u);

    // A stray copy made by other means takes itself out at once and is gone by the next frame;
    // its wallet and lives never start.
    Prefs::SetInt(Keys::Data_Lives, 1);
    // Lives a started LivesSystem would recompute to 3.
    Prefs::SetString(Keys::next_life_time, Engine::DateTime::Now().AddHours(-1).ToBinaryString());
    // Goes round the Loader, so that only the manager's own rule can turn the copy away.
    Engine::Object* stray = Engine::Instantiate(Game::kGameManagerTemplate);
    ASSERT_NE(stray, nullptr);
    // Already inactive when Instantiate returns, before any frame has run. That is what keeps the
    // lives and coins components on the same object from starting.
    EXPECT_FALSE(stray->activeSelf());
    // The reference turns empty once the object is gone, while the plain pointer would dangle
    // after the next step.
    Engine::Ref<Engine::Object> strayRef(stray);
    h.Step();
    EXPECT_FALSE(strayRef);
    EXPECT_EQ(VarnockManager::instance.get(), first);
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened), 1) << "the stray copy counted no launch";
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 1) << "the stray copy's lives never started";
}

// The facade has to exist before the boot, because the manager looks for it in its start.
TEST(GameManager, FindsTheLiveStoreFacade) {
    TestSupport::Harness h;
    UseConfiguration(h, kTestConfig);
    // The store facade of an earlier scene, kept across scene loads.
    Engine::Object* store = Engine::Object::Create("Purchaser");
    store->AddComponent<Purchaser>();
    Engine::DontDestroyOnLoad(store);
    BootGame(h);
    EXPECT_TRUE(Manager().iapManager);
}

// A fixture that records what the manager reports as fatal.
class FatalConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler records the line and returns, so the test goes on after a refused start and
        // can look at the state it left.
        VarnockManager::SetFatalErrorHandler([this](const std::string& line) { reported.push_back(line); });
    }
    // The handler captures this fixture, which is destroyed after each test; left in place, it
    // would write into a dead vector at the next fatal error.
    void TearDown() override { VarnockManager::SetFatalErrorHandler({}); }
    std::vector<std::string> reported;
};

// A refused start makes one report and leaves no manager and no stored key. The configuration must
// therefore be read and checked before the first default is written, or a broken file would leave
// a half-made first run behind.
TEST_F(FatalConfiguration, EndsTheStartBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::optional<std::string> json;  // none: no file at all
        // Text the report must contain: the path of the offending value, the file's name when no
        // single value is to blame, or a longer piece of the message where its wording matters.
        const char* field;
    };
    // The last two rows build on this text. substr(1) drops its opening brace so that "x" can be
    // put in front: the outer object and 64 arrays make 65 levels. The other row adds 4194304
    // spaces, which JSON allows, so that its size alone is the reason to refuse it.
    const std::string valid = R"({"maxLives": 5, "timeToNextLife": 1800})";
    // The numeric rows sit past different limits: 3000000000 is above the int's 2147483647, 1e300
    // fits a double but not a float, whose largest value is about 3.4e38, and 1e999 is too large
    // even for a double.
    const Case cases[] = {
        {"missing file", std::nullopt, "game_configuration"},
        {"malformed", "{\"maxLives\": 5", "game_configuration"},
        {"a mapping error", R"({"maxLives": 5, "timeToNextLife": 1800, "boosterNeededMatches": {"Laser": 1}})",
         "/boosterNeededMatches/Laser"},
        {"timeToNextLife 0", R"({"maxLives": 5, "timeToNextLife": 0})", "/timeToNextLife"},
        {"timeToNextLife negative", R"({"maxLives": 5, "timeToNextLife": -1})", "/timeToNextLife"},
        {"maxLives 0", R"({"maxLives": 0, "timeToNextLife": 1800})", "/maxLives"},
        {"a number no type holds", R"({"maxLives": 5, "timeToNextLife": 1e999})",
         "game_configuration: /timeToNextLife: value 1e999 out of range for any number"},
        {"an int out of range", R"({"maxLives": 5, "timeToNextLife": 1800, "initialCoins": 3000000000})",
         "/initialCoins: value 3000000000 out of range for int"},
        {"a float out of range", R"({"maxLives": 5, "timeToNextLife": 1800, "defaultZoomLevel": 1e300})",
         "/defaultZoomLevel: value 1e+300 out of range for float"},
        {"nesting of 65 levels", "{\"x\": " + std::string(64, '[') + std::string(64, ']') + ", " + valid.substr(1),
         "game_configuration: nested deeper than 64 levels"},
        {"a file past 4 MiB", valid + std::string(4 << 20, ' '), "larger than 4 MiB"},
    };
    for (const Case& c : cases) {
        // The fixture's vector is shared by all rows, and each one expects exactly one report.
        reported.clear();
        TestSupport::Harness h;
        if (c.json) {
            UseConfiguration(h, *c.json);
        } else {
            // The folder exists but is empty, so that the file is what is missing.
            std::filesystem::create_directories(h.tempDir() / "empty-assets");
            Engine::Paths::SetAssetsFolder((h.tempDir() / "empty-assets").string());
        }
        BootGame(h);
        ASSERT_EQ(reported.size(), 1u) << c.name;
        EXPECT_NE(reported[0].find("game_configuration"), std::string::npos) << c.name << ": " << reported[0];
        EXPECT_NE(reported[0].find(c.field), std::string::npos) << c.name << ": " << reported[0];
        EXPECT_EQ(reported[0].find('\n'), std::string::npos) << c.name << ": one line";
        EXPECT_FALSE(VarnockManager::instance) << c.name;
        // Asks whether the key exists and not what it holds: any write at all means the start went
        // too far.
        EXPECT_FALSE(Prefs::HasKey(Keys::Data_Lives)) << c.name;
        EXPECT_FALSE(Prefs::HasKey(Keys::User_Name)) << c.name;
        EXPECT_FALSE(Prefs::HasKey(Keys::DataUser_GameOpened)) << c.name;
        // Removal may take until a later frame, as with the stray copy above, so the search for
        // leftovers waits.
        h.Step(2);
        EXPECT_TRUE(Engine::FindObjectsOfType<VarnockManager>(true).empty()) << c.name << ": no half-made manager";
    }
}

// Puts each kind of special file where the start looks for its configuration. Reading some kinds,
// such as a pipe without a writer, can wait forever, so the kind has to be found out before the
// read.
TEST_F(FatalConfiguration, SomethingOtherThanAFileEndsTheStartWithoutWaiting) {
    for (TestSupport::SpecialFile kind : TestSupport::kSpecialFiles) {
        reported.clear();
        TestSupport::Harness h;
        UseConfiguration(h, "{}");
        ASSERT_TRUE(TestSupport::MakeSpecialFile(h.tempDir() / "assets" / "game_configuration.json", kind));
        {
            // The inner braces limit the guard to the boot; it is gone before the checks run.
            TestSupport::BlockingGuard guard;
            BootGame(h);
        }
        ASSERT_EQ(reported.size(), 1u) << TestSupport::KindText(kind);
        EXPECT_NE(reported[0].find(std::string("is ") + TestSupport::KindText(kind)), std::string::npos) << reported[0];
        EXPECT_FALSE(VarnockManager::instance);
    }
}

// A counter at the top of the int's range stays there instead of wrapping to a negative count.
TEST(GameManager, TheLaunchCountersStopAtTheirLimit) {
    TestSupport::Harness h;
    UseConfiguration(h, kTestConfig);
    Prefs::SetInt(Keys::DataUser_GameOpened, std::numeric_limits<int>::max());
    // One below the limit still counts: 2147483646 becomes 2147483647, which shows that the
    // counter does not stop one step early.
    Prefs::SetInt(Keys::DataUser_GameOpened_Total, std::numeric_limits<int>::max() - 1);
    BootGame(h);
    ASSERT_TRUE(VarnockManager::instance);
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetInt(Keys::DataUser_GameOpened_Total), std::numeric_limits<int>::max());
}

}  // namespace
