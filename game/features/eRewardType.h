#pragma once
// The kinds of reward the daily features hand out: coins, one of the four boosters, a life, every
// booster at once, hints, freezes, skip tickets and a skip of the newest level.
#include <cstdint>

#include "platform/data/EnumNames.h"

enum class eRewardType : int32_t {
    NONE = -1,
    COINS = 0,
    BOOSTER_1 = 1,  // horizontal bomb
    BOOSTER_2 = 2,  // vertical bomb
    BOOSTER_3 = 3,  // dynamite
    BOOSTER_4 = 4,  // colour bomb
    LIFE = 5,
    ALL_BOOSTER = 6,
    HINT = 7,
    FREEZE = 8,
    SKIP_IT = 9,
    SKIP_LAST_LEVEL = 10,
};
JSON_ENUM(eRewardType, NONE, COINS, BOOSTER_1, BOOSTER_2, BOOSTER_3, BOOSTER_4, LIFE, ALL_BOOSTER, HINT, FREEZE,
          SKIP_IT, SKIP_LAST_LEVEL)
