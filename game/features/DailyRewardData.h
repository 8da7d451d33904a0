#pragma once
// The daily reward's table (packaged as assets/DailyRewardData.json): the pool of rewards for days
// 1 to 6 and the pool of the larger seventh-day rewards, each in list order. A reward's `value`
// holds twice the amount normally paid: a value above 1 pays value / 2 (a rewarded video doubles
// it back), a value of 1 pays 1.
#include <string>
#include <vector>

#include "game/features/eRewardType.h"
#include "platform/data/Json.h"
#include "platform/engine/Result.h"

// One reward of a day.
struct RewardDataWrapper {
    eRewardType type = eRewardType::NONE;
    int value = 0;
};

// The rewards of one day, and whether the entry belongs to the seventh-day pool.
struct PerDayRewardsWrapper {
    std::vector<RewardDataWrapper> DayRewards;
    bool forDay7 = false;
};

// A row of the spreadsheet the table was once imported from; kept in the file, read by nothing.
struct XcellDailyRewardDataWrapper {
    std::string ID;
    std::string Day;
    std::string Reward;
};
struct XcellDailyRewardWrapper {
    std::vector<XcellDailyRewardDataWrapper> xcellData;
};

struct DailyRewardData {
    // The packaged file's resource path.
    static constexpr const char* kFile = "DailyRewardData";
    // The least a week needs: six entries for days 1 to 6 and one for day 7.
    static constexpr int kSixDays = 6;

    std::vector<PerDayRewardsWrapper> rewardSet;
    XcellDailyRewardWrapper dummyXcell;

    // Authoring: appends an entry; removes the entry at an index (an index out of range changes
    // nothing).
    void AddReward(PerDayRewardsWrapper entry);
    void RemoveReward(int index);

    // The two pools, each in list order.
    std::vector<PerDayRewardsWrapper> SixDaysPool() const;
    std::vector<PerDayRewardsWrapper> LastDayPool() const;

    // The table is usable: at least six day 1-6 entries and one day-7 entry.
    Engine::Result<void> Validate(std::string_view fileName) const;
    // Reads and checks the packaged table.
    static Engine::Result<DailyRewardData> Load();
};

// What a stored value pays (and shows): value / 2 above 1, the value itself otherwise; doubled
// (after a rewarded video) twice that.
int PaidAmount(int value, bool doubled);

JSON_RECORD(RewardDataWrapper, type, value)
JSON_RECORD(PerDayRewardsWrapper, DayRewards, forDay7)
JSON_RECORD(XcellDailyRewardDataWrapper, ID, Day, Reward)
JSON_RECORD(XcellDailyRewardWrapper, xcellData)
JSON_RECORD(DailyRewardData, JSON_REQUIRED(rewardSet), dummyXcell)
