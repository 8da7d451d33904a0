#pragma once
// The daily missions engine in a test world: a catalogue of the test's own (one mission of each
// kind by default, so that every day of the plan holds exactly those three), the manual clock at a
// moment the test picks, the player at level 30, and a count of `missionUpdated`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/PlayerKeys.h"
#include "game/features/DailyMissionManager.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Template.h"
#include "support/Harness.h"

namespace MissionsTest {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// A configuration with the coins the tests count with.
inline constexpr const char* kTestConfiguration = R"({
  "maxLives": 5, "timeToNextLife": 1800, "livesRefillCost": 300, "initialCoins": 200
})";
inline constexpr int kStartCoins = 200;

// Microseconds of a UTC moment (local time is UTC in tests).
inline int64_t Utc(int year, int month, int day, int hour = 10, int minute = 0, int second = 0) {
    return (Engine::DateTime(year, month, day, hour, minute, second).Ticks() - Engine::DateTime::UnixEpochTicks) / 10;
}

inline MissionWrapper Mission(eMissionType type, int value, eType kind, eBlockType block = eBlockType::NONE,
                              int reward = 50, std::optional<SubMission> sub = std::nullopt,
                              std::string text = "") {
    MissionWrapper m;
    m.missionDescription = text.empty() ? std::string(Engine::EnumName(type)) : text;
    m.type = type;
    m.value = value;
    m.checkType = kind;
    m.blockType = block;
    m.reward = reward;
    if (sub) m.subMission.push_back(*sub);
    return m;
}

// A catalogue laid out in its three blocks of 60, from the missions of each kind in order.
inline MissionData Catalogue(const std::vector<MissionWrapper>& punctual, const std::vector<MissionWrapper>& cumulative,
                             const std::vector<MissionWrapper>& mixed) {
    MissionData data;
    const std::vector<MissionWrapper>* kinds[] = {&punctual, &cumulative, &mixed};
    for (int kind = 0; kind < 3; ++kind) {
        data.missionSet.resize(kind * MissionData::kBlockSize);
        for (const MissionWrapper& m : *kinds[kind]) data.missionSet.push_back(m);
    }
    return data;
}

// One mission of each kind: the given one judged within one level (index 0), a hint mission
// kept across levels (60) and a level mission with a star sub-mission (120).
inline MissionData OnePerKind(MissionWrapper punctual) {
    return Catalogue({std::move(punctual)},
                     {Mission(eMissionType::USE_HINTS, 3, eType::CUMULATIVE, eBlockType::NONE, 60)},
                     {Mission(eMissionType::LEVEL, 2, eType::MIXED, eBlockType::NONE, 120,
                              SubMission{eMissionType::TOTAL_STAR, 5, eBlockType::NONE},
                              "Win 2 levels and Earn 5 stars")});
}

inline MissionData DefaultCatalogue() {
    return OnePerKind(Mission(eMissionType::BREAK_BLOCK, 5, eType::PUNCTUAL, eBlockType::BLUE, 40,
                              std::nullopt, "Pop 5 blue blocks"));
}

// The packaged data of a missions test in `assets`: the shipped settings and daily reward table,
// the configuration the core tests count with, and the mission catalogue.
inline void WriteAssets(const std::filesystem::path& assets, const MissionData& catalogue) {
    const std::filesystem::path source(BRAMBIX_SOURCE_ASSETS);
    std::filesystem::create_directories(assets / "Missions");
    for (const char* file : {"settings.json", "DailyRewardData.json"})
        std::filesystem::copy_file(source / file, assets / file, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(assets / "game_configuration.json") << kTestConfiguration;
    std::ofstream(assets / "Missions" / "MissionData.json") << Engine::Json::Write(catalogue);
}

inline TestSupport::HarnessOptions At(int64_t utcMicros) {
    TestSupport::HarnessOptions o;
    o.clockUtcMicros = utcMicros;
    return o;
}

class MissionsWorld {
public:
    explicit MissionsWorld(int64_t utcMicros = Utc(2026, 3, 10)) : h(At(utcMicros)) {
        Prefs::SetInt(Keys::next_level, DailyMissionManager::kFirstLevel);
        updates = DailyMissionManager::missionUpdated.Subscribe([this] { ++updated; });
    }
    ~MissionsWorld() { DailyMissionManager::missionUpdated.Unsubscribe(updates); }

    // Makes the engine's object with the catalogue (as the loading scene does) and runs its first
    // frame, so it has started.
    DailyMissionManager& Boot(MissionData data = DefaultCatalogue(),
                              const std::function<void(DailyMissionManager&)>& setUp = {}) {
        {
            Engine::BuildScope scope;
            auto* m = Engine::Object::Create("DailyMissionManager")->AddComponent<DailyMissionManager>();
            m->missionData = std::move(data);
            if (setUp) setUp(*m);
        }
        h.Step();
        return *DailyMissionManager::dailyMissionManageInstance;
    }
    DailyMissionManager& Manager() { return *DailyMissionManager::dailyMissionManageInstance; }

    // The game dies without quitting: the engine's object goes, nothing is saved on the way out.
    void Kill() {
        if (DailyMissionManager* m = DailyMissionManager::dailyMissionManageInstance.get())
            Engine::Destroy(m->gameObject());
        h.Step();
    }

    // The plan and the loaded day as stored.
    MissionIndexForMonth StoredPlan() const {
        auto plan = Engine::Json::Parse<MissionIndexForMonth>(Prefs::GetString("MissionsList"), "MissionsList");
        EXPECT_TRUE(plan.ok()) << plan.error();
        return plan ? *plan : MissionIndexForMonth{};
    }
    MisionIndex StoredWorkingRecord() const {
        auto record = Engine::Json::Parse<MisionIndex>(Prefs::GetString("LastMissionIndex"), "LastMissionIndex");
        EXPECT_TRUE(record.ok()) << record.error();
        return record ? *record : MisionIndex{};
    }

    TestSupport::Harness h;
    int updated = 0;

private:
    Engine::ListenerToken updates = 0;
};

}  // namespace MissionsTest
