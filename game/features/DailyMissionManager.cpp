#include "game/features/DailyMissionManager.h"

#include "game/core/SingleInstance.h"

void DailyMissionManager::Awake() { Ostrevan::Core::ClaimSingleInstance(dailyMissionManageInstance, this); }

void DailyMissionManager::CheckMissionProgress([[maybe_unused]] eMissionType type,
                                               [[maybe_unused]] eBlockType blockType, [[maybe_unused]] int starCount) {
#ifdef BRAMBIX_DEVELOPER
    reports.push_back({type, blockType, starCount});
#endif
}

void DailyMissionManager::CheckMissionifCumulativeOrPunctual() {
#ifdef BRAMBIX_DEVELOPER
    ++levelStarts;
#endif
}
