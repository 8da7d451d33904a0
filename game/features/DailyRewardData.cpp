/*
 * Splits the reward list into its two pools by forDay7, checks that they can fill a week and works
 * out what a stored value pays. Load reads the file and then validates it, so a caller gets either
 * a checked table or an error text. The pools are copies built on each call, so later edits to
 * rewardSet do not reach them.
 */
#include "game/features/DailyRewardData.h"

#include "game/core/FileUtils.h"

void DailyRewardData::AddReward(PerDayRewardsWrapper entry) { rewardSet.push_back(std::move(entry)); }

void DailyRewardData::RemoveReward(int index) {
    if (index < 0 || index >= static_cast<int>(rewardSet.size())) return;
    rewardSet.erase(rewardSet.begin() + index);
}

std::vector<PerDayRewardsWrapper> DailyRewardData::SixDaysPool() const {
    std::vector<PerDayRewardsWrapper> pool;
    for (const PerDayRewardsWrapper& entry : rewardSet)
        if (!entry.forDay7) pool.push_back(entry);
    return pool;
}

std::vector<PerDayRewardsWrapper> DailyRewardData::LastDayPool() const {
    std::vector<PerDayRewardsWrapper> pool;
    for (const PerDayRewardsWrapper& entry : rewardSet)
        if (entry.forDay7) pool.push_back(entry);
    return pool;
}

Engine::Result<void> DailyRewardData::Validate(std::string_view fileName) const {
    const std::string file(fileName);
    const size_t six = SixDaysPool().size(), last = LastDayPool().size();
    // The pools are counted separately: five ordinary entries fail here however many day-7 entries
    // there are.
    if (six < kSixDays)
        return Engine::Err(file + ": /rewardSet: a week needs at least 6 entries for days 1 to 6 (got " +
                           std::to_string(six) + ")");
    if (last < 1) return Engine::Err(file + ": /rewardSet: a week needs at least 1 entry with forDay7 (got none)");
    return Engine::Ok();
}

Engine::Result<DailyRewardData> DailyRewardData::Load() {
    Engine::Result<DailyRewardData> table = Ostrevan::Core::FileUtils::LoadJsonFile<DailyRewardData>(kFile);
    if (!table) return table;
    if (auto valid = table->Validate(kFile); !valid) return Engine::Err(valid.error());
    return table;
}

int PaidAmount(int value, bool doubled) {
    // The halving comes first and drops the remainder, so doubling need not restore the stored
    // value: 5 pays 2, or 4 doubled; 1 pays 1, or 2 doubled. Zero and negative values are not
    // halved.
    const int once = value > 1 ? value / 2 : value;
    return doubled ? once * 2 : once;
}
