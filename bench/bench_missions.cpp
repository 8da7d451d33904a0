// Cost of daily-mission reports on the game's SQLite store, per frame. A frame whose reports
// counted stores the whole month plan (the one record the missions come back from after a kill)
// and the loaded day once at its end; one whose reports counted nothing stores only the loaded
// day. The board reports every block a tap destroys, so a tap brings one to twenty reports.
// The store lives in a temporary folder under $TMPDIR (or /tmp).
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/core/PlayerKeys.h"
#include "game/features/DailyMissionManager.h"
#include "BenchFolder.h"
#include "platform/data/Prefs.h"
#include "platform/data/SqlitePrefsStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace {

using Bench::BenchFolder;

// One mission of each kind on any broken block, with targets no run reaches.
MissionData Catalogue() {
    MissionData data;
    for (int kind = 0; kind < 3; ++kind) {
        data.missionSet.resize(kind * MissionData::kBlockSize);
        MissionWrapper m;
        m.type = eMissionType::BREAK_BLOCK;
        m.value = INT_MAX;
        m.checkType = static_cast<eType>(kind);
        data.missionSet.push_back(m);
    }
    return data;
}

// A frame in which the board reports `reports` destroyed blocks: the reports, then the frame's
// end, where what they changed is stored.
void Frame(benchmark::State& state, eMissionType type) {
    const int reports = static_cast<int>(state.range(0));
    BenchFolder folder;
    auto store = Engine::SqlitePrefsStore::Open(folder.File("prefs.db"));
    if (!store.ok()) {
        state.SkipWithError(store.error().c_str());
        return;
    }
    Engine::Prefs::Use(std::move(store).value());
    Engine::Clock::UseManual(1772445600LL * 1000000);  // 2026-03-02 10:00 UTC
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::next_level, DailyMissionManager::kFirstLevel);
    {
        Engine::World world(Engine::WorldOptions{.headless = true});
        {
            Engine::BuildScope scope;
            Engine::Object::Create("DailyMissionManager")->AddComponent<DailyMissionManager>()->missionData = Catalogue();
        }
        world.Step(1.0f / 60);
        DailyMissionManager& missions = *DailyMissionManager::dailyMissionManageInstance;
        for (auto _ : state) {
            for (int i = 0; i < reports; ++i) missions.CheckMissionProgress(type, eBlockType::BLUE, 0);
            world.Step(1.0f / 60);
        }
        state.counters["plan bytes"] = static_cast<double>(Engine::Prefs::GetString("MissionsList").size());
    }
    Engine::Prefs::Use(nullptr);
}

void BM_MissionFrameOfReportsThatCount(benchmark::State& state) { Frame(state, eMissionType::BREAK_BLOCK); }
BENCHMARK(BM_MissionFrameOfReportsThatCount)->Arg(1)->Arg(20);

void BM_MissionFrameOfReportsThatCountNothing(benchmark::State& state) { Frame(state, eMissionType::LEVEL); }
BENCHMARK(BM_MissionFrameOfReportsThatCountNothing)->Arg(1)->Arg(20);

}  // namespace

