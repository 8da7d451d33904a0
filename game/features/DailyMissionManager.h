#pragma once
// The daily missions engine. At the start of every calendar month it draws a plan of three
// missions for every day of the month from the catalogue (MissionData); the day's missions turn at
// local midnight. Every feature reports its events here (a block broken, a booster used, a level
// won, ...) through CheckMissionProgress, which counts them towards the missions of the selected
// day once the player has reached level 30. The missions popup (DailyMissionPopUp) shows the month,
// switches to another playable day and claims finished missions.
//
// The month plan ("MissionsList") is the one record of everything: every change is copied into the
// plan's day and the plan is stored, a claim or a day unlocked at once, progress at the end of the
// frame it was made in (a tap that destroys twenty blocks writes once), so a game that is killed
// loses nothing and pays nothing twice, and at start the loaded day is read back from the plan.
// "LastMissionIndex" mirrors the loaded day.
//
// One instance lives across scene loads; a copy made while it exists destroys itself.
#include <string>
#include <vector>

#include "game/features/MissionData.h"
#include "game/features/MissionIndex.h"
#include "platform/data/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Scenes {
class HomeScene;
}

class DailyMissionManager : public Engine::Component {
public:
    // The one live engine; the first copy keeps it and survives scene loads.
    static inline Engine::Ref<DailyMissionManager> dailyMissionManageInstance;

    // Reports count from this level on ("next_level").
    static constexpr int kFirstLevel = 30;

    // The live home scene (set when it is built); the missions popup opens its alerts on its own
    // scene, and on this one only when it has none.
    Engine::Ref<Ostrevan::Game::Scenes::HomeScene> homeScene;
    // The catalogue (set on the object; an empty one draws no missions).
    MissionData missionData;
    // The month plan, day d at index d - 1.
    MissionIndexForMonth thisMonthMissions;
    // The loaded day: indices, progress, sub-progress and claims of its three missions.
    MisionIndex mission;
    bool isInitialized = false;
    bool isErrorConnect = false;  // never set: the missions need no connection
    // The mission clock: local time plus debugTime, read afresh at every check.
    Engine::DateTime now;
    // Midnight of the day of the last mission pick.
    Engine::DateTime lastMissionDate;
    // A test offset of whole hours (developer builds only; always zero in the player's build).
    Engine::TimeSpan debugTime;
    bool oncePerMonthChanged = false;

    static constexpr const char* DEBUG_TIME = "MissionDebugTime";
    static constexpr const char* LAST_MISSION_TIME = "LastMissionTime";
    static constexpr const char* LAST_MISSION_INDEX = "LastMissionIndex";
    static constexpr const char* FMT = "O";
    // The other keys of the missions.
    static constexpr const char* LAST_MONTH = "LastMonth";
    static constexpr const char* MISSIONS_LIST = "MissionsList";
    static constexpr const char* UNLOCK_ALL_MISSIONS = "UnLockAllMissions";
    // "LastMonth" is written and read in this one fixed form.
    static constexpr const char* MONTH_FORMAT = "MM/dd/yyyy HH:mm:ss";

    // Raised when a day's missions are (re)loaded, when days are unlocked, and after claims and
    // video unlocks; the missions popup redraws on it.
    static inline Engine::Event<> missionUpdated;

    // Time left to the next mission day, "HH:mm:ss".
    std::string formattedTs;
    // Today's day of the month minus 1.
    int currentDay = 0;
    // The catalogue entries of the loaded day's missions, parallel to `mission`.
    std::vector<MissionWrapper> selectedMissions;
    // Test set-up of a scene: load the missions of `customMission` (catalogue indices) every day.
    bool forTesting = false;
    std::vector<int> customMission;
    // The day of the month (1-based) whose missions are loaded; 0 = none.
    int SelectedMission = 0;
    // Switches the engine off (set on the object): nothing is counted.
    bool disabled = false;

    // Reports one event; callers pass NONE and 0 where the block type or the star count does not
    // apply. Counted only from level 30 and while the engine is on; stored at the end of the frame.
    void CheckMissionProgress(eMissionType type, eBlockType blockType, int starCount = 0);
    // A level is (re)started: progress of missions to reach within one level that falls short of
    // the target is wiped.
    void CheckMissionifCumulativeOrPunctual();
    // Loads another day of the plan (the calendar's day buttons).
    void ChangeCurrentDayMission(int newDay);
    // Makes every day of the month playable (the monthly pack, "UnLockAllMissions").
    void UnlockAllMissions();
    // Stores the loaded day into its day of the plan, then the plan and the loaded day. Everything
    // that changes the missions calls it (the popup after a claim or a day unlocked).
    void SaveMissions();

    // Readers for the popup: mission i (0..2) of the loaded day, or null; its progress, the
    // progress of its sub-mission, whether it was claimed.
    const MissionWrapper* GetMissionDetails(int index) const;
    int GetMissionValues(int index) const;
    int GetSubMissionValues(int index) const;
    bool GetMissionCollectedStatus(int index) const;

    // The month of the mission clock (now + debugTime) as the monthly pack's key writes it: the
    // month number without a leading zero, "_", the four-digit year ("3_2026").
    std::string CurrentMonthKey() const;
    // The key that says the monthly pack of such a month was bought ("3_2026_PackageUnlocked").
    static std::string PackageUnlockedKey(const std::string& monthKey) { return monthKey + "_PackageUnlocked"; }

    static std::string GetLastRewardTimeKey() { return LAST_MISSION_TIME; }
    static std::string GetDebugTimeKey() { return DEBUG_TIME; }
    static std::string GetLastMissionIndex() { return LAST_MISSION_INDEX; }

#ifdef BRAMBIX_DEVELOPER
    struct Report {
        eMissionType type = eMissionType::NONE;
        eBlockType blockType = eBlockType::NONE;
        int starCount = 0;
    };
    // Every report taken (counted or not), in order, and the number of level starts.
    std::vector<Report> reports;
    int levelStarts = 0;
#endif

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Device local time plus debugTime.
    Engine::DateTime MissionClock() const;
    // The clock of the day turn, the stored pick time and the countdown: the mission clock plus
    // debugTime once more.
    Engine::DateTime DayClock() const;

    void InitializeDate();
    // A new month: a new plan; the plan of this month read back once.
    void CheckNewMonth();
    void ResetMissions();
    void GenerateDailyMission();
    // Reads the stored plan; false when there is none that fits this month.
    bool LoadPlan();
    void StorePlan() const;
    void StoreWorkingRecord();
    // Stores what reports changed during the frame.
    void StorePending();
    // The day turn: at the first check on another calendar day than the last pick's.
    void CheckMission();
    void SetOldMissionValues();
    void PickNewMissions();
    // Copies a plan day into the loaded day (indices, progress, claims).
    void LoadDay(int day);
    void FillSelectedMissions();
    void CheckTimeDifference();

    bool lastMonthUnreadableLogged_ = false;
    // Reports of this frame not stored yet: the plan (something counted), the loaded day.
    bool planUnsaved_ = false;
    bool dayUnsaved_ = false;
};
