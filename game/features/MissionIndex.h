#pragma once
// The stored records of the daily missions: the month plan (three catalogue indices a day with
// their progress, under "MissionsList") and the working record of the day whose missions are
// loaded (under "LastMissionIndex"). Field names are the stored JSON keys.
#include <string>
#include <vector>

#include "platform/data/Json.h"

// The loaded day: the catalogue indices of its three missions, the progress of each and of its
// first sub-mission (0 without one), and whether each reward was claimed. The lists run parallel.
struct MisionIndex {
    std::vector<int> sellectedMissionIndex;
    std::vector<int> MissionValues;
    std::vector<int> SubMissionValues;
    std::vector<bool> colleced;

    bool HoldsMissions() const { return !sellectedMissionIndex.empty(); }
    void Clear() {
        sellectedMissionIndex.clear();
        MissionValues.clear();
        SubMissionValues.clear();
        colleced.clear();
    }
    // Makes the four lists as long as the index list (a stored record cut short reads as no
    // progress and nothing claimed).
    void Normalise() {
        const size_t n = sellectedMissionIndex.size();
        MissionValues.resize(n, 0);
        SubMissionValues.resize(n, 0);
        colleced.resize(n, false);
    }
};
JSON_RECORD(MisionIndex, sellectedMissionIndex, MissionValues, SubMissionValues, colleced)

// One day of the plan. `interactable`: the day may be played (today always may); `collected`:
// all three rewards of the day were claimed.
struct MissionIndexPerDay {
    std::vector<int> sellectedMissionIndex;
    std::vector<int> missionValues;
    std::vector<int> subMissionValues;
    std::vector<bool> colleced;
    bool interactable = false;
    bool collected = false;

    void Normalise() {
        const size_t n = sellectedMissionIndex.size();
        missionValues.resize(n, 0);
        subMissionValues.resize(n, 0);
        colleced.resize(n, false);
    }
};
JSON_RECORD(MissionIndexPerDay, sellectedMissionIndex, missionValues, subMissionValues, colleced, interactable,
            collected)

// The month plan: day d at index d - 1.
struct MissionIndexForMonth {
    std::vector<::MissionIndexPerDay> MissionIndexPerDay;

    // Day d of the month (1-based), or null.
    ::MissionIndexPerDay* Day(int day) {
        return day >= 1 && day <= static_cast<int>(MissionIndexPerDay.size()) ? &MissionIndexPerDay[day - 1] : nullptr;
    }
    const ::MissionIndexPerDay* Day(int day) const {
        return day >= 1 && day <= static_cast<int>(MissionIndexPerDay.size()) ? &MissionIndexPerDay[day - 1] : nullptr;
    }
};
JSON_RECORD(MissionIndexForMonth, MissionIndexPerDay)
