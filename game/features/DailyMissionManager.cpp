#include "game/features/DailyMissionManager.h"

#include <algorithm>
#include <utility>

#include "game/core/PlayerKeys.h"
#include "game/core/SingleInstance.h"
#include "platform/data/Format.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using Engine::DateTime;
using Engine::Prefs;
using Engine::TimeSpan;
namespace Keys = Ostrevan::Game::Common::Keys;

namespace {

// Whether a report counts towards a goal: the same event, and for broken blocks the same kind of
// block, or a goal on any block (NONE).
bool Matches(eMissionType goal, eBlockType goalBlock, eMissionType reported, eBlockType reportedBlock) {
    if (goal != reported) return false;
    return reported != eMissionType::BREAK_BLOCK || goalBlock == eBlockType::NONE || goalBlock == reportedBlock;
}

// The events that count at all: everything from LEVEL to TOTAL_STAR but the spins of a wheel and
// the completed levels, which nobody reports.
bool Counts(eMissionType type) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(eMissionType::LEVEL) && value <= static_cast<int>(eMissionType::TOTAL_STAR) &&
           type != eMissionType::SPIN_WHEEL && type != eMissionType::COMPLETE_LEVEL;
}

// Adds a step to a progress short of its target (a star total may pass it by the last win's
// stars). True when the progress changed.
bool Advance(int& progress, int target, int step) {
    if (progress >= target || step == 0) return false;
    progress += step;
    return true;
}

// Wipes progress that fell short of its target. True when it changed.
bool WipeShort(int& progress, int target) {
    if (progress >= target || progress == 0) return false;
    progress = 0;
    return true;
}

template <class T>
T At(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void DailyMissionManager::Awake() {
    if (!Ostrevan::Core::ClaimSingleInstance(dailyMissionManageInstance, this)) return;
    mission = MisionIndex{};
    CheckNewMonth();
}

void DailyMissionManager::Start() {
    if (disabled) return;
#ifdef BRAMBIX_DEVELOPER
    // The developers' clock offset; the player's build always runs on the device's clock.
    debugTime = TimeSpan::FromHours(Prefs::GetInt(DEBUG_TIME, 0));
#endif
    InitializeDate();
    CheckMission();
    CheckTimeDifference();
    if (Prefs::GetInt(UNLOCK_ALL_MISSIONS) == 1) UnlockAllMissions();
}

void DailyMissionManager::Update() {
    if (isInitialized) now = MissionClock();
    CheckTimeDifference();
    CheckNewMonth();
    CheckMission();
}

void DailyMissionManager::LateUpdate() { StorePending(); }

void DailyMissionManager::StorePending() {
    if (planUnsaved_)
        SaveMissions();
    else if (dayUnsaved_)
        StoreWorkingRecord();
}

void DailyMissionManager::OnApplicationPause(bool paused) {
    if (paused) {
        StorePending();  // a game sent to the background may be ended without notice
        return;
    }
    CheckMission();
    now = DateTime::Now();
}

void DailyMissionManager::OnApplicationQuit() { SaveMissions(); }

DateTime DailyMissionManager::MissionClock() const { return DateTime::Now() + debugTime; }

DateTime DailyMissionManager::DayClock() const { return MissionClock() + debugTime; }

void DailyMissionManager::InitializeDate() {
    now = MissionClock();
    currentDay = now.Day() - 1;
    isInitialized = true;
    // The loaded day comes back from the plan, which holds every change: its indices, progress
    // and claims together, so nothing of another day is mixed in.
    LoadDay(currentDay + 1);
    SelectedMission = currentDay + 1;
    FillSelectedMissions();
}

// ---------------------------------------------------------------------------------------------
// Reports

void DailyMissionManager::CheckMissionProgress(eMissionType type, eBlockType blockType, int starCount) {
#ifdef BRAMBIX_DEVELOPER
    reports.push_back({type, blockType, starCount});
#endif
    if (disabled || Prefs::GetInt(Keys::next_level) < kFirstLevel) return;
    bool changed = false;
    if (Counts(type)) {
        const int step = type == eMissionType::TOTAL_STAR ? starCount : 1;
        const size_t n = std::min(selectedMissions.size(), mission.MissionValues.size());
        for (size_t i = 0; i < n; ++i) {
            const MissionWrapper& m = selectedMissions[i];
            if (Matches(m.type, m.blockType, type, blockType)) changed |= Advance(mission.MissionValues[i], m.value, step);
            if (const SubMission* sub = m.FirstSubMission(); sub && Matches(sub->type, sub->blockType, type, blockType))
                changed |= Advance(mission.SubMissionValues[i], sub->value, step);
        }
    }
    // Stored at the end of the frame: a tap that destroys twenty blocks writes once.
    dayUnsaved_ = true;
    planUnsaved_ |= changed;
}

void DailyMissionManager::CheckMissionifCumulativeOrPunctual() {
#ifdef BRAMBIX_DEVELOPER
    ++levelStarts;
#endif
    bool changed = false;
    const size_t n = std::min(selectedMissions.size(), mission.MissionValues.size());
    for (size_t i = 0; i < n; ++i) {
        const MissionWrapper& m = selectedMissions[i];
        if (m.checkType != eType::PUNCTUAL) continue;
        changed |= WipeShort(mission.MissionValues[i], m.value);
        if (const SubMission* sub = m.FirstSubMission()) changed |= WipeShort(mission.SubMissionValues[i], sub->value);
    }
    dayUnsaved_ |= changed;
    planUnsaved_ |= changed;
}

// ---------------------------------------------------------------------------------------------
// Days and months

void DailyMissionManager::ChangeCurrentDayMission(int newDay) {
    SetOldMissionValues();
    mission.Clear();
    selectedMissions.clear();
    SelectedMission = newDay;
    LoadDay(newDay);
    // The entries first, so that whoever redraws on the event finds the new day's missions.
    FillSelectedMissions();
    SaveMissions();
    missionUpdated.Invoke();
}

void DailyMissionManager::UnlockAllMissions() {
    for (MissionIndexPerDay& day : thisMonthMissions.MissionIndexPerDay) day.interactable = true;
    SaveMissions();
    missionUpdated.Invoke();
}

void DailyMissionManager::SaveMissions() {
    SetOldMissionValues();
    StorePlan();
    StoreWorkingRecord();
    planUnsaved_ = false;
}

void DailyMissionManager::CheckNewMonth() {
    now = MissionClock();
    const std::string stored = Prefs::GetString(LAST_MONTH);
    if (stored.empty()) {
        Prefs::SetString(LAST_MONTH, now.ToString(MONTH_FORMAT));
        ResetMissions();
        return;
    }
    bool sameMonth = true;
    if (auto last = DateTime::TryParseExact(stored, MONTH_FORMAT)) {
        sameMonth = last->Month() == now.Month() && last->Year() == now.Year();
    } else {
        // A text this game cannot read is taken for this month: a reset would clear a monthly
        // pack the player bought. It is written again in the form the game reads.
        if (!lastMonthUnreadableLogged_)
            Engine::Log::Error("daily missions: \"" + std::string(LAST_MONTH) + "\" holds \"" + stored +
                               "\", not a date; this month's missions stay");
        lastMonthUnreadableLogged_ = true;
        Prefs::SetString(LAST_MONTH, now.ToString(MONTH_FORMAT));
    }
    if (sameMonth) {
        if (!oncePerMonthChanged) {
            if (!LoadPlan()) GenerateDailyMission();
            oncePerMonthChanged = true;
        }
        return;
    }
    oncePerMonthChanged = false;
    ResetMissions();
    Prefs::SetString(LAST_MONTH, now.ToString(MONTH_FORMAT));
}

void DailyMissionManager::ResetMissions() {
    Engine::Log::Info("New month detected. Missions have been reset.");
    Prefs::SetInt(UNLOCK_ALL_MISSIONS, 0);
    GenerateDailyMission();
    // The loaded day belongs to the old month: the day turn that follows writes none of it back.
    SelectedMission = 0;
}

void DailyMissionManager::GenerateDailyMission() {
    const int days = DateTime::DaysInMonth(now.Year(), now.Month());
    thisMonthMissions.MissionIndexPerDay.clear();
    for (int d = 0; d < days; ++d) {
        MissionIndexPerDay day;
        for (eType kind : {eType::PUNCTUAL, eType::CUMULATIVE, eType::MIXED}) {
            const int count = missionData.CountOf(kind);
            if (count == 0) continue;
            const int first = static_cast<int>(kind) * MissionData::kBlockSize;
            int index = 0;
            do {
                index = Engine::Random::Range(0, count) + first;
            } while (std::find(day.sellectedMissionIndex.begin(), day.sellectedMissionIndex.end(), index) !=
                     day.sellectedMissionIndex.end());
            day.sellectedMissionIndex.push_back(index);
        }
        day.Normalise();
        thisMonthMissions.MissionIndexPerDay.push_back(std::move(day));
    }
    StorePlan();
}

bool DailyMissionManager::LoadPlan() {
    const std::string text = Prefs::GetString(MISSIONS_LIST);
    if (text.empty()) return false;
    auto plan = Engine::Json::Parse<MissionIndexForMonth>(text, MISSIONS_LIST);
    if (!plan) {
        Engine::Log::Error("daily missions: the month's plan cannot be read (" + plan.error() + "); a new one is drawn");
        return false;
    }
    const int days = DateTime::DaysInMonth(now.Year(), now.Month());
    if (static_cast<int>(plan->MissionIndexPerDay.size()) != days) {
        Engine::Log::Error("daily missions: the stored plan has " + std::to_string(plan->MissionIndexPerDay.size()) +
                           " days, not the month's " + std::to_string(days) + "; a new one is drawn");
        return false;
    }
    for (MissionIndexPerDay& day : plan->MissionIndexPerDay) day.Normalise();
    thisMonthMissions = std::move(*plan);
    return true;
}

void DailyMissionManager::StorePlan() const { Prefs::SetString(MISSIONS_LIST, Engine::Json::Write(thisMonthMissions)); }

void DailyMissionManager::StoreWorkingRecord() {
    Prefs::SetString(LAST_MISSION_INDEX, Engine::Json::Write(mission));
    dayUnsaved_ = false;
}

void DailyMissionManager::CheckMission() {
    const std::string stored = Prefs::GetString(LAST_MISSION_TIME);
    bool turn = true;
    if (!stored.empty()) {
        if (auto last = DateTime::TryParseExact(stored, FMT)) {
            lastMissionDate = last->Date();
            // Another calendar day than the last pick's, forward at midnight or back when the
            // clock was set back.
            turn = DayClock().Date() != lastMissionDate;
        }
    }
    if (!turn) return;
    SaveMissions();
    PickNewMissions();
}

void DailyMissionManager::SetOldMissionValues() {
    MissionIndexPerDay* day = thisMonthMissions.Day(SelectedMission);
    if (!day) return;
    const size_t n = std::min(day->sellectedMissionIndex.size(), mission.MissionValues.size());
    for (size_t i = 0; i < n; ++i) {
        day->missionValues[i] = mission.MissionValues[i];
        day->subMissionValues[i] = mission.SubMissionValues[i];
        day->colleced[i] = mission.colleced[i];
    }
}

void DailyMissionManager::PickNewMissions() {
    if (mission.HoldsMissions()) {
        mission.Clear();
        selectedMissions.clear();
    }
    const DateTime clock = MissionClock();
    currentDay = clock.Day() - 1;
    if (forTesting) {
        mission.sellectedMissionIndex = customMission;
        mission.Normalise();
    } else {
        LoadDay(currentDay + 1);
    }
    SelectedMission = currentDay + 1;
    const DateTime picked = DayClock();
    lastMissionDate = picked.Date();
    Prefs::SetString(LAST_MISSION_TIME, picked.ToString(FMT));
    Prefs::SetInt(DEBUG_TIME, static_cast<int>(debugTime.TotalHours()));
    StoreWorkingRecord();
    // The entries first, so that whoever redraws on the event finds today's missions.
    FillSelectedMissions();
    missionUpdated.Invoke();
}

void DailyMissionManager::LoadDay(int dayOfMonth) {
    mission.Clear();
    if (const MissionIndexPerDay* day = thisMonthMissions.Day(dayOfMonth)) {
        mission.sellectedMissionIndex = day->sellectedMissionIndex;
        mission.MissionValues = day->missionValues;
        mission.SubMissionValues = day->subMissionValues;
        mission.colleced = day->colleced;
    }
    mission.Normalise();
}

void DailyMissionManager::FillSelectedMissions() {
    selectedMissions.clear();
    // An index the catalogue no longer holds keeps its place as an entry of no kind, which
    // never counts and is not shown.
    for (int index : mission.sellectedMissionIndex) {
        const MissionWrapper* entry = missionData.At(index);
        selectedMissions.push_back(entry ? *entry : MissionWrapper{});
    }
}

void DailyMissionManager::CheckTimeDifference() {
    const TimeSpan left = lastMissionDate.AddDays(1) - DayClock();
    formattedTs = Engine::Format("{0:D2}:{1:D2}:{2:D2}", left.Hours(), left.Minutes(), left.Seconds());
}

// ---------------------------------------------------------------------------------------------
// Readers

const MissionWrapper* DailyMissionManager::GetMissionDetails(int index) const {
    return index >= 0 && index < static_cast<int>(selectedMissions.size()) ? &selectedMissions[index] : nullptr;
}

int DailyMissionManager::GetMissionValues(int index) const { return At(mission.MissionValues, index, 0); }

int DailyMissionManager::GetSubMissionValues(int index) const { return At(mission.SubMissionValues, index, 0); }

bool DailyMissionManager::GetMissionCollectedStatus(int index) const {
    return index >= 0 && index < static_cast<int>(mission.colleced.size()) && mission.colleced[index];
}

std::string DailyMissionManager::CurrentMonthKey() const {
    const DateTime month = DayClock();
    return Engine::Format("{0}_{1}", month.Month(), month.Year());
}
