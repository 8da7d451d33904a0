#pragma once
// The daily reward: a seven-day login calendar. From level 10 on, one day's reward can be claimed
// every 24 hours, days 1 to 6 from a rotating pool and day 7 from a pool of larger rewards. One
// missed day is forgiven (the missed day can be claimed afterwards for a rewarded video); missing
// more starts the week again at day 1. Buying "unlockallrewards" claims every remaining day of the
// week at once. The manager keeps this state and decides which day is claimable; the calendar
// popup (DailyRewardPopUp) shows the week, grants the rewards and writes the claims back.
//
// The state lives in the preferences store: "LastRewardTime" (the reward clock at the last claim,
// round-trip form "O"), "LastReward" (the last claimed day, 0 to 7), "unlockallrewards" (the week
// was bought), "sixDaysIndex" and "lastDaysIndex" (where this week's rewards start in the pools),
// "lastWeekRolled" (which finished week has rolled), and in developer builds "DebugTime" (whole
// hours the reward clock runs ahead of the wall clock).
//
// One manager lives across scene loads; a copy made while it exists destroys its own object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/features/DailyRewardData.h"
#include "platform/data/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Result.h"

namespace Ostrevan::Game::Scenes {
class HomeScene;
}

// The look of one calendar tile.
enum class DailyRewardState : int32_t {
    UNCLAIMED_AVAILABLE = 0,    // claimable now
    UNCLAIMED_UNAVAILABLE = 1,  // a later day
    CLAIMED = 2,
    CAN_BE_CLAIMED = 3,  // the forgiven missed day, claimable for a rewarded video
};

// This week's rewards: days 1 to 6, then day 7.
struct DailyRewardWeek {
    std::vector<PerDayRewardsWrapper> sixDays;
    PerDayRewardsWrapper lastDay;
};

class DailyRewardManager : public Engine::Component {
public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* DEBUG_TIME = "DebugTime";
    static constexpr const char* FMT = "O";
    static constexpr const char* UNLOCK_ALL_REWARDS = "unlockallrewards";
    static constexpr const char* SIX_DAYS_INDEX = "sixDaysIndex";
    static constexpr const char* LAST_DAYS_INDEX = "lastDaysIndex";
    // The "LastRewardTime" of the day-7 claim whose week has rolled, so that a finished week
    // rolls once however often it is checked before day 1 of the next is claimed.
    static constexpr const char* LAST_WEEK_ROLLED = "lastWeekRolled";
    // The reward counts from this "next_level" on.
    static constexpr int kFirstLevel = 10;

    // The one live manager.
    static inline Engine::Ref<DailyRewardManager> dailyRewardManageInstance;

    // The home scene on which the calendar opens by itself when a day is due.
    Engine::Ref<Ostrevan::Game::Scenes::HomeScene> homeScene;
    bool readyToClaim = false;
    // When the last claim was made (read from "LastRewardTime" at each check).
    Engine::DateTime lastRewardTime;
    // The wall clock's local time, read at each check; the reward clock is now + debugTime.
    Engine::DateTime now;
    // Whole hours the reward clock runs ahead (developer builds; always zero in the player's).
    Engine::TimeSpan debugTime;
    // The day (1 to 7) that may be claimed now; 0 when none.
    int availableReward = 0;
    // The last claimed day, 0 to 7.
    int lastReward = 0;
    // The reward table; the packaged one unless set before the manager wakes.
    std::shared_ptr<const DailyRewardData> rewardData;
    // Raised once the manager has started.
    static inline Engine::Event<> onInitialize;
    // Raised by the calendar on each normal claim, with the day.
    static inline Engine::Event<int> onClaimPrize;
    bool isInitialized = false;
    bool isErrorConnect = false;  // never set
    // Switched off: the manager does not start (nothing is ever offered).
    bool disabled = false;
    // Pool positions of this week's sixth and seventh rewards, laid out by ComposeWeek.
    int lastindexFor6Days = 0;
    int lastindexForLastDay = 0;
    // Raised by the store when "unlockallrewards" is granted; the open calendar pays the week.
    static inline Engine::Event<> PurchaseWeeksReward;
    // Whole days since the last claim, from the last check.
    int days = 0;
    // The forgiven missed day; -1 when there is none. Kept in memory only.
    int graceDay = -1;

    // Works out which day is claimable now: `availableReward`, `lastReward`, `graceDay` and `days`.
    void CheckRewards();
    // Brings `now` up to the wall clock once started (the open calendar calls it every frame).
    void TickTime();
    // The time until the next claim: last claim + 24 hours - the reward clock.
    Engine::TimeSpan GetTimeDifference() const;
    // "HH:MM:SS" of the span's hours (within the day), minutes and seconds.
    static std::string GetFormattedTime(Engine::TimeSpan span);
    // Sets readyToClaim once the next claim is due.
    void CheckTimeDifference();
    // The reward clock: now + debugTime.
    Engine::DateTime RewardClock() const { return now + debugTime; }

    // Lays out this week's rewards from the table's pools and the stored week positions, and
    // notes the pool positions of days 6 and 7. An error when the table cannot make a week.
    Engine::Result<DailyRewardWeek> ComposeWeek(const DailyRewardData& table);
    // The grace day was left unclaimed for a further day: the streak is broken. Writes a last
    // claim far enough in the past that the check starts the week again at day 1, then checks.
    void RepairStreak();
    // Stores the moment of a claim under "LastRewardTime" (form "O").
    static void WriteLastRewardTime(Engine::DateTime at);
    // Stores the whole hours of debugTime under "DebugTime" (developer builds; nothing otherwise).
    void SaveDebugTime() const;
    // The whole week was bought ("unlockallrewards" is 1).
    static bool IsWeekUnlocked();

#ifdef BRAMBIX_DEVELOPER
    // Forgets every claim (the calendar's debug reset).
    void Reset();
#endif

    static const char* GetLastRewardTimeKey() { return LAST_REWARD_TIME; }
    static const char* GetLastRewardKey() { return LAST_REWARD; }
    static const char* GetDebugTimeKey() { return DEBUG_TIME; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    // A day is due at start: the calendar opens on the home scene.
    void OnInitialize();
    // A new week: its rewards move on in both pools and the bought week ends.
    void RollWeek(bool fromUnlockedWeek);

    Engine::ListenerToken initializeToken_ = 0;
};
