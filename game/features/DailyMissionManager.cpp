#include "game/features/DailyMissionManager.h"

void DailyMissionManager::Awake() {
    // A second engine made while one lives goes away.
    if (dailyMissionManageInstance && dailyMissionManageInstance.get() != this) {
        gameObject()->SetActive(false);
        Engine::Destroy(gameObject());
        return;
    }
    dailyMissionManageInstance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void DailyMissionManager::CheckMissionProgress([[maybe_unused]] eMissionType type,
                                               [[maybe_unused]] eBlockType blockType,
                                               [[maybe_unused]] int starCount) {
#ifdef BRAMBIX_DEVELOPER
    reports.push_back({type, blockType, starCount});
#endif
}

void DailyMissionManager::CheckMissionifCumulativeOrPunctual() {
#ifdef BRAMBIX_DEVELOPER
    ++levelStarts;
#endif
}
