#pragma once
// The daily reward's tests: the game booted through its loading scene into the home scene (where
// the daily reward's manager lives) on packaged data of the test's own: the shipped settings and
// configuration and a small reward table whose every day pays something different, so each claim
// shows which day it paid. The ads facade's rewarded-video answer is scripted; the manual clock
// stands at 2026-03-02 10:00 UTC.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/content/Boot.h"
#include "game/core/CoinsSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SceneTransition.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyRewardItemHandler.h"
#include "game/features/DailyRewardManager.h"
#include "game/features/DailyRewardPopUp.h"
#include "game/puzzle/HomeScene.h"
#include "platform/data/DateTime.h"
#include "platform/data/Paths.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Scene.h"
#include "support/Harness.h"
#include "support/ScriptedAds.h"

namespace DailyRewardTest {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::DateTime;
using Engine::Prefs;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::HomeScene;
using State = DailyRewardState;

// The test's reward table, stored doubled. Days 1 to 6 of the first week are the first six
// entries of the six-day pool; the two seventh-day entries are mixed into the list on purpose.
//   six-day pool: 0 [10 coins]                    1 [20 coins, hints := 6]
//                 2 [1 horizontal, 5 coins]       3 [10 + 15 coins: two coin rewards]
//                 4 [50 coins, 2 skip tickets]    5 [60 coins, 1 life, freezes := 3]
//                 6 [70 coins, 1 of each booster] 7 [80 coins, a skip of the newest level]
//   day-7 pool:   0 [100 coins, 2 of each booster] 1 [200 coins]
inline constexpr const char* kTable = R"({"rewardSet": [
  {"DayRewards": [{"type": "COINS", "value": 20}]},
  {"DayRewards": [{"type": "COINS", "value": 40}, {"type": "HINT", "value": 12}]},
  {"DayRewards": [{"type": "BOOSTER_1", "value": 1}, {"type": "COINS", "value": 10}]},
  {"DayRewards": [{"type": "COINS", "value": 200}, {"type": "ALL_BOOSTER", "value": 4}], "forDay7": true},
  {"DayRewards": [{"type": "COINS", "value": 20}, {"type": "COINS", "value": 30}]},
  {"DayRewards": [{"type": "COINS", "value": 100}, {"type": "SKIP_IT", "value": 4}]},
  {"DayRewards": [{"type": "COINS", "value": 120}, {"type": "LIFE", "value": 2}, {"type": "FREEZE", "value": 6}]},
  {"DayRewards": [{"type": "COINS", "value": 140}, {"type": "ALL_BOOSTER", "value": 2}]},
  {"DayRewards": [{"type": "COINS", "value": 400}], "forDay7": true},
  {"DayRewards": [{"type": "COINS", "value": 160}, {"type": "SKIP_LAST_LEVEL", "value": 2}]}
]})";
// Coins each day of the first week pays (day 1..7), not doubled.
inline constexpr int kWeekCoins[8] = {0, 10, 20, 5, 25, 50, 60, 100};

// Writes the test's packaged data (settings and configuration as shipped, the reward table).
inline void WriteAssets(TestSupport::Harness& h, const std::string& table = kTable) {
    const std::filesystem::path assets = h.tempDir() / "assets";
    std::filesystem::create_directories(assets);
    for (const char* file : {"settings.json", "game_configuration.json"})
        std::filesystem::copy_file(std::filesystem::path(BRAMBIX_SOURCE_ASSETS) / file, assets / file,
                                   std::filesystem::copy_options::overwrite_existing);
    std::ofstream(assets / "DailyRewardData.json") << table;
    Engine::Paths::SetAssetsFolder(assets.string());
}

using TestSupport::ScriptedAds;

// A last claim of `day`, `hoursAgo` hours before the clock's now (negative: the clock was set
// back since).
inline void StoreClaim(int day, double hoursAgo) {
    Prefs::SetInt(DailyRewardManager::LAST_REWARD, day);
    Prefs::SetString(DailyRewardManager::LAST_REWARD_TIME, DateTime::Now().AddHours(-hoursAgo).ToString("O"));
}

inline DateTime StoredClaimTime() {
    return DateTime::ParseExact(Prefs::GetString(DailyRewardManager::LAST_REWARD_TIME), "O").value();
}

// Two moments within a second of each other (a claim made a few frames ago and the clock now).
inline ::testing::AssertionResult Near(DateTime a, DateTime b) {
    const double apart = (a - b).Duration().TotalSeconds();
    if (apart < 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString("O") << " and " << b.ToString("O") << " are " << apart
                                         << " s apart";
}

class DailyRewardFixture : public ::testing::Test {
protected:
    // Boots into the home scene; `level` is "next_level" during the boot (below 10 nothing is
    // offered, so the calendar does not open by itself).
    void Boot(int level = 1) {
        WriteAssets(h);
        Prefs::SetInt(Keys::next_level, level);
        ads = Engine::Object::Create("InitAds")->AddComponent<ScriptedAds>();
        ads->success = ads->reward = true;  // videos are watched unless a test says otherwise
        ASSERT_TRUE(Game::RegisterGame().ok());
        h.world().LoadSceneNow("LoadingScene");
        for (int frame = 0; frame < 600; ++frame) {
            if (Engine::SceneManager::GetActiveSceneName() == "HomeScene" && !Ostrevan::Core::Transition::canvasObject)
                break;
            h.Step();
        }
        ASSERT_EQ(Engine::SceneManager::GetActiveSceneName(), "HomeScene");
        home = Engine::FindObjectOfType<HomeScene>();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(DailyRewardManager::dailyRewardManageInstance);
    }
    void SetUp() override { Boot(); }

    DailyRewardManager& Manager() { return *DailyRewardManager::dailyRewardManageInstance; }

    // Opens the calendar over the home scene as its button does, and lets it open.
    DailyRewardPopUp* Open() {
        home->OpenDailyRewardPopUp();
        DailyRewardPopUp* popup = Top();
        h.RunFor(0.5);
        return popup;
    }
    // The calendar on top of the home scene, or null.
    DailyRewardPopUp* Top() const {
        if (home->currentPopups.empty() || !home->currentPopups.back()) return nullptr;
        return home->currentPopups.back()->GetComponent<DailyRewardPopUp>();
    }
    bool IsOpen(const DailyRewardPopUp* popup) const {
        for (const auto& p : home->currentPopups)
            if (p && p->GetComponent<DailyRewardPopUp>() == popup) return true;
        return false;
    }

    static std::vector<State> States(const DailyRewardPopUp& popup) {
        std::vector<State> states;
        for (const auto& tile : popup.dailyRewardsUI) states.push_back(tile->state);
        return states;
    }
    static DailyRewardItemHandler& Tile(const DailyRewardPopUp& popup, int day) {
        return *popup.dailyRewardsUI[day - 1];
    }
    static bool Shown(const Engine::Ref<Engine::Object>& o) { return o && o->activeSelf(); }

    // Taps a day's claim button, or a button of the popup by its path under the popup, and waits
    // for the button's delay.
    void TapDay(int day) {
        const std::string tile = day == 7 ? "Panel/Day7" : "Panel/Days/Day" + std::to_string(day);
        TapInPopup(tile + "/ClaimButton");
    }
    void TapInPopup(const std::string& path) {
        ASSERT_TRUE(h.TapOn("Canvas/DailyReward/" + path)) << path;
        h.RunFor(0.3);
    }

    int Coins() const { return VarnockManager::instance->coinsSystem->GetCoins(); }
    static int Booster(int n) { return Prefs::GetInt(Keys::Data_Boosters(n)); }

    TestSupport::Harness h;
    ScriptedAds* ads = nullptr;
    HomeScene* home = nullptr;
};

}  // namespace DailyRewardTest
