#pragma once
// The daily missions engine: every feature of the game reports its events here (a block broken,
// a booster used, a level won, ...), and the level scene tells it when a level starts.
//
// For now it holds its single instance and takes the reports without counting them anywhere;
// developer builds keep a list of what was reported, so tests can see it.
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

// What happened, as the missions count it.
enum class eMissionType : int32_t {
    NONE = -1,
    LEVEL = 0,
    BOOSTER = 1,
    BREAK_BLOCK = 2,
    COLLECT = 3,
    EXPLODE = 4,
    USE_BOMBS = 5,
    WATCH_ADS = 6,
    VISIT_SHOP = 7,
    SPIN_WHEEL = 8,
    HORIZONTAL_BOOSTER = 9,
    VERTICAL_BOOSTER = 10,
    COLOR_BOMB_BOOSTER = 11,
    USE_HINTS = 12,
    SLOTS = 13,
    LOTO = 14,
    FREEZE = 15,
    COMPLETE_LEVEL = 16,
    THREE_STAR = 17,
    TWO_STAR = 18,
    ONE_STAR = 19,
    TOTAL_STAR = 20,
};

// The kind of block a report is about (NONE where it does not apply).
enum class eBlockType : int32_t {
    NONE = 0,
    BLUE = 1,
    RED = 2,
    GREEN = 3,
    YELLOW = 4,
    ORANGE = 5,
    PURPLE = 6,
    ICE = 7,
    ANY = 8,
};

class DailyMissionManager : public Engine::Component {
public:
    // The one live engine; the first copy keeps it and survives scene loads.
    static inline Engine::Ref<DailyMissionManager> dailyMissionManageInstance;

    // Reports one event; callers pass NONE and 0 where the block type or the star count does not
    // apply.
    void CheckMissionProgress(eMissionType type, eBlockType blockType, int starCount = 0);
    // A level is (re)started.
    void CheckMissionifCumulativeOrPunctual();

#ifdef BRAMBIX_DEVELOPER
    struct Report {
        eMissionType type = eMissionType::NONE;
        eBlockType blockType = eBlockType::NONE;
        int starCount = 0;
    };
    // Every report taken, in order, and the number of level starts.
    std::vector<Report> reports;
    int levelStarts = 0;
#endif

protected:
    void Awake() override;
};
