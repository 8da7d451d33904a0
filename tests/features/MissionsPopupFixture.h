#pragma once
// The game booted through its loading scene onto the home scene on packaged data of the test's
// own (its configuration and a mission catalogue, one mission of each kind by default, so every
// day of the plan holds the same three), with an ads facade whose rewarded answer the test sets;
// the missions popup opened over the home scene as the home screen's button opens it.
#include <gtest/gtest.h>

#include <string>

#include "MissionsWorld.h"
#include "core/GameBoot.h"
#include "game/core/BaseScene.h"
#include "game/core/PopupTable.h"
#include "game/features/ClaimRewardPopUp.h"
#include "game/features/DailyMissionPopUp.h"
#include "game/features/DailyRewardManager.h"
#include "game/features/DateHandler.h"
#include "game/features/MissionHolderHandler.h"
#include "game/features/MonthHandler.h"
#include "game/puzzle/HomeScene.h"
#include "platform/data/Format.h"
#include "platform/data/Paths.h"
#include "platform/sdk/Fakes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ScriptedAds.h"

namespace MissionsTest {

using Ostrevan::Game::Scenes::HomeScene;

class MissionsPopupFixture {
public:
    explicit MissionsPopupFixture(int64_t utcMicros = Utc(2026, 3, 10), MissionData catalogue = DefaultCatalogue())
        : w(utcMicros) {
        const std::filesystem::path assets = w.h.tempDir() / "assets";
        WriteAssets(assets, catalogue);
        Engine::Paths::SetAssetsFolder(assets.string());
        // Today's daily reward claimed, a day's time ago at the latest.
        Prefs::SetString(DailyRewardManager::LAST_REWARD_TIME,
                         (Engine::DateTime::Now() - Engine::TimeSpan(1, 0, 0)).ToString("O"));
        Prefs::SetInt(DailyRewardManager::LAST_REWARD, 1);
    }

    // Boots onto the home scene, with the ads facade.
    void Boot() {
        CoreTest::BootGame(w.h);
        CoreTest::ReachFirstScene(w.h);
        ads = Engine::Object::Create("InitAds")->AddComponent<TestSupport::ScriptedAds>();
        home = Engine::FindObjectOfType<HomeScene>();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(DailyMissionManager::dailyMissionManageInstance.get(), nullptr);
        Engine::Sdk::Fakes::Analytics().events.clear();
    }

    DailyMissionManager& Missions() { return *DailyMissionManager::dailyMissionManageInstance; }

    // Opens the missions popup over the home scene and lets it start and settle.
    DailyMissionPopUp* Open() {
        DailyMissionPopUp* opened = nullptr;
        home->OpenPopup(PopupTable::DailyMissions, [&](DailyMissionPopUp* p) { opened = p; });
        w.h.RunFor(0.5);
        return opened;
    }

    // Paths in the open missions popup.
    static std::string Popup(const std::string& path) { return "Canvas/DailyMissions/Panel/" + path; }
    static std::string Cell(int cell) {
        return Popup(Engine::Format("Views/Calendar/Dates/Cell{0:00}", cell));
    }
    static std::string Row(int row) {
        return Popup("Views/Missions/List/Content/Mission" + std::to_string(row));
    }

    DateHandler& CellAt(int cell) { return *Find(Cell(cell))->GetComponent<DateHandler>(); }
    MissionHolderHandler* RowAt(int row) {
        Engine::Object* o = Find(Row(row));
        return o ? o->GetComponent<MissionHolderHandler>() : nullptr;
    }
    Engine::Object* Find(const std::string& path) { return w.h.Find(path); }
    bool Shown(const std::string& path) {
        Engine::Object* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        Engine::Object* o = Find(path);
        auto* t = o ? o->GetComponent<Engine::UI::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Taps an object and waits for the button's delay and the popups' animations.
    void Tap(const std::string& path) {
        ASSERT_TRUE(w.h.TapOn(path)) << path;
        w.h.RunFor(0.6);
    }

    // The names of the popups open over the home scene, bottom first.
    std::vector<std::string> OpenPopups() const {
        std::vector<std::string> names;
        for (const auto& p : home->currentPopups)
            if (p) names.push_back(p->name());
        return names;
    }

    int Coins() const { return Prefs::GetInt(Keys::Data_Currency_Coins); }

    MissionsWorld w;
    TestSupport::ScriptedAds* ads = nullptr;
    HomeScene* home = nullptr;
};

}  // namespace MissionsTest
