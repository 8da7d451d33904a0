/*
 * Decides which day of the reward week is claimable from the stored last claim and the reward
 * clock. Awake loads the table or switches the manager off, then Start runs the first check and
 * raises onInitialize, which opens the calendar if a day is due. CheckRewards rebuilds its answer
 * from the preferences each time, and the day it works out stays in memory. RollWeek moves the
 * stored pool positions on, and ComposeWeek turns those positions into the week's actual rewards.
 */
#include "game/features/DailyRewardManager.h"

#include "game/core/PlayerKeys.h"
#include "game/core/SingleInstance.h"
#include "game/puzzle/HomeScene.h"
#include "platform/data/Format.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::DateTime;
using Engine::Prefs;
using Engine::TimeSpan;

namespace {

// How far in the past a repaired streak's last claim is put: far enough that every check until
// the next claim counts three days or more and starts the week again.
constexpr double kRepairDays = 10;

// A position within a pool of n entries (n > 0), for any stored number.
int Wrap(int position, int n) { return ((position % n) + n) % n; }

}  // namespace

void DailyRewardManager::Awake() {
    // A duplicate leaves before it loads a table.
    if (!Ostrevan::Core::ClaimSingleInstance(dailyRewardManageInstance, this)) return;
    if (!rewardData) {
        if (auto table = DailyRewardData::Load())
            rewardData = std::make_shared<const DailyRewardData>(std::move(*table));
        else
            Engine::Log::Error("the daily reward is off: " + table.error());
    }
    if (!rewardData) disabled = true;
}

void DailyRewardManager::OnEnable() {
    // onInitialize is static and outlives this object, so the token is needed to take the listener
    // off again in OnDisable.
    initializeToken_ = onInitialize.Subscribe(this, [this] { OnInitialize(); });
}

void DailyRewardManager::OnDisable() { onInitialize.Unsubscribe(initializeToken_); }

void DailyRewardManager::Start() {
    if (disabled) return;
    now = DateTime::Now();
    isInitialized = true;
#ifdef BRAMBIX_DEVELOPER
    // Has to be loaded before the check below, which measures elapsed time on the clock that
    // includes it.
    debugTime = TimeSpan::FromHours(Prefs::GetInt(DEBUG_TIME, 0));
#endif
    // CheckRewards does not touch graceDay on every path, so it starts from "none".
    graceDay = -1;
    CheckRewards();
    onInitialize.Invoke();
}

void DailyRewardManager::OnApplicationPause(bool paused) {
    CheckRewards();
    if (!paused) now = DateTime::Now();
}

void DailyRewardManager::OnInitialize() {
    if (availableReward > 0)
        if (Ostrevan::Game::Scenes::HomeScene* home = homeScene.get()) home->OpenDailyRewardPopUp();
    CheckTimeDifference();
}

bool DailyRewardManager::IsWeekUnlocked() { return Prefs::GetInt(UNLOCK_ALL_REWARDS, 0) == 1; }

void DailyRewardManager::CheckRewards() {
    now = DateTime::Now();
    // Below the first level the earlier results are left as they are; on a fresh manager
    // availableReward is therefore still 0.
    if (Prefs::GetInt(Keys::next_level, 0) < kFirstLevel) return;

    const std::string text = Prefs::GetString(LAST_REWARD_TIME);
    // Read again on each check, so the grace day's increment below starts from the stored day and
    // does not pile up.
    lastReward = Prefs::GetInt(LAST_REWARD, 0);
    if (text.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = DateTime::TryParseExact(text, FMT);
    if (!parsed) {
        // A stored time that no longer reads cannot tell a streak: the week starts again.
        Engine::Log::Error(std::string("the daily reward's last claim \"") + text + "\" (" + LAST_REWARD_TIME +
                           ") is not a date; the week starts again");
        graceDay = -1;
        lastReward = 0;
        availableReward = 1;
        return;
    }
    lastRewardTime = *parsed;
    // A clock set back counts like one set forward.
    const TimeSpan elapsed = (RewardClock() - lastRewardTime).Duration();
    // Minutes are dropped before the division: 47 hours 59 minutes is 47 / 24 = 1 day, and 48
    // hours is 2.
    days = static_cast<int>(static_cast<int64_t>(elapsed.TotalHours()) / 24);

    if (days == 0) {
        availableReward = 0;
    } else if (days <= 2) {
        if (lastReward == 7) {
            // Until day 1 is claimed every check finds the finished week again; it rolls once.
            if (Prefs::GetString(LAST_WEEK_ROLLED) != text) {
                // The claim's own time text marks the week as rolled. It changes with the next
                // claim, so a later finished week is recognised as new.
                RollWeek(false);
                Prefs::SetString(LAST_WEEK_ROLLED, text);
            }
            availableReward = 1;
            // Only the field is reset. The stored day stays 7 until a claim overwrites it, which
            // is why the next check comes through here again.
            lastReward = 0;
        } else {
            if (days == 2) {
                // With day 3 stored and two days gone, day 4 becomes the grace day, lastReward
                // moves to 4 and, in a week that was not bought, day 5 is offered.
                graceDay = lastReward + 1;
                lastReward += 1;
                availableReward += 1;
            }
            if (!IsWeekUnlocked()) availableReward = lastReward + 1;
            Engine::Log::Info(" Player can claim prize " + std::to_string(availableReward));
        }
    } else if (!IsWeekUnlocked()) {
        // Three days or more without a claim end the streak, and the grace day goes with it. The
        // pool positions do not move, so the same week's rewards are offered again.
        graceDay = -1;
        lastReward = 0;
        availableReward = 1;
        Engine::Log::Info(" Prize reset ");
    } else if (days >= 7 && days <= 99) {
        // RollWeek clears the bought flag, so the next check takes the reset branch above and this
        // week is not rolled a second time. A bought week only three to six days old falls through
        // without rolling.
        RollWeek(true);
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewardManager::RollWeek(bool fromUnlockedWeek) {
    // The stored positions are read (not this run's layout), so the weeks move on whether or not
    // the calendar was opened since the game started.
    const int sixDays = rewardData ? static_cast<int>(rewardData->SixDaysPool().size()) : 0;
    const int lastDays = rewardData ? static_cast<int>(rewardData->LastDayPool().size()) : 0;
    // The next week begins six entries further on: in a pool of 8, a start of 4 becomes 10 and
    // wraps to 2. Without a table the sum is stored unwrapped, and ComposeWeek wraps it when it
    // reads it.
    int six = Prefs::GetInt(SIX_DAYS_INDEX, 0) + DailyRewardData::kSixDays;
    if (sixDays > 0) six = Wrap(six, sixDays);
    // A position past the pool has been showing its first entry; the next week shows the second.
    int last = Prefs::GetInt(LAST_DAYS_INDEX, 0);
    if (last < 0 || (lastDays > 0 && last >= lastDays)) last = 0;
    Prefs::SetInt(SIX_DAYS_INDEX, six);
    // This may store a position equal to the pool's size, which ComposeWeek reads as the first
    // entry. In a pool of 3, 2 is followed by 3, shown as entry 0, and the roll after that stores
    // 1.
    Prefs::SetInt(LAST_DAYS_INDEX, last + 1);
    Prefs::SetInt(UNLOCK_ALL_REWARDS, 0);
    if (fromUnlockedWeek)
        Engine::Log::Error("unlockallrewards " + std::to_string(Prefs::GetInt(UNLOCK_ALL_REWARDS, 0)));
}

Engine::Result<DailyRewardWeek> DailyRewardManager::ComposeWeek(const DailyRewardData& table) {
    // The check also guards the arithmetic below: it guarantees a nonzero divisor, six different
    // positions in the first pool and at least one seventh-day entry.
    if (auto valid = table.Validate(DailyRewardData::kFile); !valid) return Engine::Err(valid.error());
    const std::vector<PerDayRewardsWrapper> sixDays = table.SixDaysPool();
    const std::vector<PerDayRewardsWrapper> lastDays = table.LastDayPool();
    const int n = static_cast<int>(sixDays.size());

    DailyRewardWeek week;
    const int start = Prefs::HasKey(SIX_DAYS_INDEX) ? Wrap(Prefs::GetInt(SIX_DAYS_INDEX), n) : 0;
    for (int i = 0; i < DailyRewardData::kSixDays; ++i) {
        // With 8 entries and a start of 6 the days use positions 6, 7, 0, 1, 2 and 3, and
        // lastindexFor6Days ends as 3.
        const int position = (i + start) % n;
        week.sixDays.push_back(sixDays[position]);
        lastindexFor6Days = position;
    }
    int last = Prefs::HasKey(LAST_DAYS_INDEX) ? Prefs::GetInt(LAST_DAYS_INDEX) : 0;
    if (last < 0 || last >= static_cast<int>(lastDays.size())) last = 0;
    week.lastDay = lastDays[last];
    lastindexForLastDay = last;
    return week;
}

void DailyRewardManager::RepairStreak() {
    // Both values are written before the check, which reads them back from the preferences. At ten
    // days elapsed, an ordinary week resets to day 1 and a bought one rolls to the next week.
    Prefs::SetInt(LAST_REWARD, availableReward - 1);
    WriteLastRewardTime(RewardClock().AddDays(-kRepairDays));
    CheckRewards();
}

// CheckRewards parses with the same FMT, so the two have to change together; text in another form
// restarts the week.
void DailyRewardManager::WriteLastRewardTime(DateTime at) { Prefs::SetString(LAST_REWARD_TIME, at.ToString(FMT)); }

void DailyRewardManager::SaveDebugTime() const {
#ifdef BRAMBIX_DEVELOPER
    // Part hours are cut off, matching Start, which restores the offset from a whole number of
    // hours.
    Prefs::SetInt(DEBUG_TIME, static_cast<int>(debugTime.TotalHours()));
#endif
}

void DailyRewardManager::TickTime() {
    if (isInitialized) now = DateTime::Now();
}

TimeSpan DailyRewardManager::GetTimeDifference() const {
    // A last claim at 10:00 and a reward clock at 09:30 the next day leave 30 minutes; once the
    // claim is due the result is zero or negative.
    return lastRewardTime + TimeSpan::FromHours(24) - now - debugTime;
}

std::string DailyRewardManager::GetFormattedTime(TimeSpan span) {
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", span.Hours(), span.Minutes(), span.Seconds());
}

void DailyRewardManager::CheckTimeDifference() {
    // Works one way only: once set, the flag is not cleared here.
    if (!readyToClaim && GetTimeDifference() <= TimeSpan::Zero) readyToClaim = true;
}

#ifdef BRAMBIX_DEVELOPER
void DailyRewardManager::Reset() {
    // Only stored keys go; the fields in memory keep their values until they are next worked out.
    // The pool positions and the bought flag are kept.
    Prefs::DeleteKey(LAST_REWARD);
    Prefs::DeleteKey(LAST_REWARD_TIME);
    Prefs::DeleteKey(DEBUG_TIME);
}
#endif
