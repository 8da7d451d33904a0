// The daily reward's calendar over the home scene: the tiles' states after each kind of absence,
// every claim path (the claimable day, doubled for a video, the forgiven missed day for a video,
// day 7, the whole week bought), the refusals of a second claim, the countdown, and the calendar
// opening by itself from level 10.
#include <gtest/gtest.h>

#include <string>

#include "DailyRewardFixture.h"
#include "game/core/LivesSystem.h"
#include "game/features/RewardHandler.h"
#include "game/features/RewardPanelHandler.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace DailyRewardTest {
namespace {

// Drives the calendar as a player would: a claim of a chosen age is stored, the popup is opened,
// buttons are tapped, and the tiles, balances and stored day and time are read back. The manager
// works out from that stored claim which day is due or forgiven, the popup draws the week from it,
// and paying a day writes the claim that the next opening reads. The stored claim therefore has to
// be in place before the popup opens, and a closing popup is given 0.6 seconds to go away.
// CalendarTest opens the popup on demand, while OpeningTable leaves that to the game's start. The
// one-letter states let a week be read as a row of seven.
constexpr State A = State::UNCLAIMED_AVAILABLE, U = State::UNCLAIMED_UNAVAILABLE, C = State::CLAIMED,
                G = State::CAN_BE_CLAIMED;

class CalendarTest : public DailyRewardFixture {
protected:
    // The newest level is set to 10 after the base set-up has run. The level-skip test depends on
    // this number: it expects level 10 to be won and level 11 to follow.
    void SetUp() override {
        DailyRewardFixture::SetUp();
        Prefs::SetInt(Keys::next_level, 10);
    }

    static std::string Text(const Engine::Ref<Engine::UI::Text>& label) { return label ? label->text() : "<none>"; }
    // The texts of a panel's icons, in order.
    static std::vector<std::string> IconTexts(const RewardPanelHandler& panel) {
        std::vector<std::string> texts;
        // The order of the spawned icons is kept, because the tests compare the whole list and
        // would notice an icon in the wrong place as well as a wrong amount.
        for (const SpawnedrewardsData& s : panel.spawnedRewards) texts.push_back(Text(s.spawnedReward->reward));
        return texts;
    }
};

// One absence and the calendar it must lead to. The stored day and its age are the input, the
// states and the two flags are the expected picture.
struct TileCase {
    const char* name;
    int lastClaimed;  // -1: never
    // Age of the stored claim in hours. It has no effect when lastClaimed is -1, since no claim is
    // stored then.
    double hoursAgo;
    bool weekBought;
    // One state a day, with day 1 at index 0.
    std::vector<State> states;
    bool closeShown;  // only while nothing can be claimed
    bool timerShown;
};

// The ages stand for the number of days gone by after a claim of day 3: 10 hours is the same day,
// 30 hours makes day 4 due, 50 hours leaves day 4 forgiven and day 5 due, and 75 hours starts the
// week again. Day 7 has rows of its own because it depends on day 6 and is followed by a new week.
const TileCase kTiles[] = {
    {"NeverClaimed", -1, 0, false, {A, U, U, U, U, U, U}, false, false},
    {"ClaimedToday", 3, 10, false, {C, C, C, U, U, U, U}, true, true},
    {"NextDay", 3, 30, false, {C, C, C, A, U, U, U}, false, false},
    {"OneDayMissed", 3, 50, false, {C, C, C, G, A, U, U}, false, false},
    {"TwoDaysMissed", 3, 75, false, {A, U, U, U, U, U, U}, false, false},
    {"SeventhDay", 6, 30, false, {C, C, C, C, C, C, A}, false, false},
    // The seventh day waits for the sixth: nothing can be claimed without a video, so the
    // calendar can be closed.
    {"SeventhDayWaitsForTheMissedSixth", 5, 50, false, {C, C, C, C, C, G, A}, true, true},
    {"SeventhDayMissed", 6, 50, false, {C, C, C, C, C, C, G}, true, true},
    {"WeekDoneNextWeek", 7, 30, false, {A, U, U, U, U, U, U}, false, false},
    {"WeekBought", 2, 30, true, {C, C, C, C, C, C, C}, true, false},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }

class TileTable : public CalendarTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileTable, TheTilesShowTheWeek) {
    const TileCase& c = GetParam();
    // A case that never claimed must leave the preferences without a claim; storing day -1 would
    // test something else.
    if (c.lastClaimed >= 0) StoreClaim(c.lastClaimed, c.hoursAgo);
    if (c.weekBought) Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, 1);
    DailyRewardPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The week must be complete before the loop below asks for tiles 1 to 7, so a wrong count ends
    // the test here.
    ASSERT_EQ(popup->dailyRewardsUI.size(), 7u);
    EXPECT_EQ(States(*popup), c.states);
    EXPECT_EQ(popup->buttonClose->gameObject()->activeSelf(), c.closeShown);
    EXPECT_EQ(Shown(popup->timerObj), c.timerShown);
    // The close button and readyToClaim are opposites: while a day can be claimed without a video,
    // the player is kept in the calendar until it is taken.
    EXPECT_EQ(popup->readyToClaim, !c.closeShown);
    // Each state's look: the claim button on the claimable and the missed day (with the video
    // mark), the lock on later days, the tick on claimed ones.
    for (int day = 1; day <= 7; ++day) {
        const DailyRewardItemHandler& tile = Tile(*popup, day);
        const std::string at = "day " + std::to_string(day);
        // Day 7 can be available and still have no claim button. With day 5 as the last claim its
        // state is A, but claimedReward is 5, so the tile keeps its lock; with claimedReward 6 the
        // same state gets the button. A forgiven day has the button whatever its number.
        const bool claimable = tile.state == G || (tile.state == A && (day < 7 || popup->claimedReward == 6));
        EXPECT_EQ(Shown(tile.ClaimBtn), claimable) << at;
        EXPECT_EQ(Shown(tile.adIcon), tile.state == G) << at;
        EXPECT_EQ(Shown(tile.lockedImage), !claimable && tile.state != C) << at;
        EXPECT_EQ(Shown(tile.Claimed) && Shown(tile.Collected), tile.state == C) << at;
        // Days 1 to 6 mark the current day by their background picture. Day 7 is checked by its
        // grey button instead, which stands in for the claim button while day 6 is still open.
        if (day < 7)
            EXPECT_EQ(tile.BGImage->sprite(), tile.state == A ? tile.CurrentDate : tile.notCurrentDate) << at;
        else
            EXPECT_EQ(Shown(tile.GreyButton), tile.state == A && !claimable) << at;
        EXPECT_EQ(tile.daylabel->text(), "Day 0" + std::to_string(day)) << at;
    }
}

// The case name becomes the end of the test's name, so the names in the table have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Absences, TileTable, ::testing::ValuesIn(kTiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The amounts on a tile are what will be paid, which can differ from the stored value: 10 stored
// coins show as x5, while one stored booster stays x1.
TEST_F(CalendarTest, TheTilesShowTheirDaysRewards) {
    DailyRewardPopUp* popup = Open();
    // Day 3: one horizontal booster (stored 1: paid 1) and 5 coins (stored 10).
    const DailyRewardItemHandler& day3 = Tile(*popup, 3);
    ASSERT_EQ(day3.myRewardsItem.size(), 2u);
    EXPECT_EQ(day3.myRewardsItem[0]->type, eRewardType::BOOSTER_1);
    EXPECT_EQ(Text(day3.myRewardsItem[0]->reward), "x1");
    EXPECT_EQ(Text(day3.myRewardsItem[1]->reward), "x5");
    EXPECT_EQ(Tile(*popup, 7).myRewardsItem.size(), 2u);  // day 7: coins and every booster
    EXPECT_EQ(Text(Tile(*popup, 7).myRewardsItem[0]->reward), "x100");
}

// Follows one plain claim from the tap to the next opening. With day 3 claimed 30 hours ago, day 4
// is due. Its two coin rewards come to 25, although the panel's single icon says x10, so the
// balance and the icon are checked against different numbers.
TEST_F(CalendarTest, NormalClaimPaysTheDayOnceAndStartsTheCountdown) {
    StoreClaim(3, 30);
    int announced = 0;
    // The event is static and outlives the test, and the handler writes to a local variable, so it
    // has to be unsubscribed before the test ends.
    auto token = DailyRewardManager::onClaimPrize.Subscribe([&](int day) { announced = day; });
    DailyRewardPopUp* popup = Open();
    const int coins = Coins();
    TapDay(4);
    // The panel shows day 4's two coin rewards as one icon with the first one's amount.
    RewardPanelHandler& panel = *popup->rewardPanel;
    ASSERT_TRUE(panel.gameObject()->activeSelf());
    EXPECT_EQ(IconTexts(panel), std::vector<std::string>{"x10 Coins"});
    EXPECT_EQ(Text(panel.description), "you get x10 Coins\n");
    EXPECT_TRUE(Shown(popup->normalGift));
    EXPECT_FALSE(Shown(popup->GiftBox));
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");

    EXPECT_EQ(Coins(), coins + 25) << "both coin rewards are paid";
    EXPECT_EQ(announced, 4);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 4);
    EXPECT_TRUE(Near(StoredClaimTime(), DateTime::Now()));
    EXPECT_EQ(Manager().availableReward, 0);
    // The popup takes a moment to close, so it is looked for again only after 0.6 seconds.
    h.RunFor(0.6);
    EXPECT_FALSE(IsOpen(popup)) << "a claim closes the calendar";
    DailyRewardManager::onClaimPrize.Unsubscribe(token);

    DailyRewardPopUp* again = Open();
    EXPECT_EQ(States(*again), (std::vector<State>{C, C, C, C, U, U, U}));
    // The countdown starts from 24 hours at the claim and some time has passed since, so the last
    // digit of the seconds is left out of the comparison.
    EXPECT_EQ(Text(again->textTimeDue).substr(0, 7), "23:59:5");
    EXPECT_TRUE(again->buttonClose->gameObject()->activeSelf());
}

TEST_F(CalendarTest, DoubleForAVideoPaysTwiceTheDay) {
    StoreClaim(2, 30);  // day 3: one horizontal booster (stored 1) and 5 coins (stored 10)
    DailyRewardPopUp* popup = Open();
    const int coins = Coins(), boosters = Booster(0);
    TapDay(3);
    RewardPanelHandler& panel = *popup->rewardPanel;
    EXPECT_EQ(IconTexts(panel), (std::vector<std::string>{"x1 Horizontal Booster", "x5 Coins"}));

    // A video that fails or is closed early changes nothing.
    for (auto [success, reward] : {std::pair{false, false}, std::pair{true, false}}) {
        ads->success = success;
        ads->reward = reward;
        TapInPopup("RewardPanel/Panel/Unclaimed/DoubleButton");
        EXPECT_FALSE(popup->doubleTheReward);
        EXPECT_TRUE(Shown(popup->unClaimed));
        EXPECT_FALSE(Shown(popup->claimed));
    }
    ads->success = ads->reward = true;
    TapInPopup("RewardPanel/Panel/Unclaimed/DoubleButton");
    // Three requests prove that the two failed attempts really asked for a video and did not
    // simply ignore the tap.
    EXPECT_EQ(ads->requests, 3);
    EXPECT_TRUE(popup->doubleTheReward);
    EXPECT_TRUE(Shown(popup->claimed));
    EXPECT_FALSE(Shown(popup->unClaimed));
    // Doubling redraws the icons from x1 and x5 to x2 and x10 before anything is paid; the
    // balances change only with the collect button below.
    EXPECT_EQ(IconTexts(panel), (std::vector<std::string>{"x2", "x10"}));
    EXPECT_EQ(Text(panel.description), "you get x2 Horizontal Booster\nx10 Coins\n");

    TapInPopup("RewardPanel/Panel/Claimed/CollectButton");
    EXPECT_EQ(Booster(0), boosters + 2);
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 3);
}

TEST_F(CalendarTest, TheMissedDayIsClaimedForAVideoAndTheNextDayOpensAtOnce) {
    StoreClaim(3, 50);  // day 4 missed, day 5 due
    DailyRewardPopUp* popup = Open();
    ASSERT_EQ(Tile(*popup, 4).state, G);
    const int coins = Coins();

    // For a forgiven day the video comes before the panel. When it fails, the tap has no visible
    // result and the day can be tried again, as the second tap shows.
    ads->success = false;
    ads->reward = false;
    TapDay(4);
    EXPECT_FALSE(popup->rewardPanel->gameObject()->activeSelf()) << "no video, no claim";

    ads->success = ads->reward = true;
    TapDay(4);
    ASSERT_TRUE(popup->rewardPanel->gameObject()->activeSelf());
    EXPECT_TRUE(popup->rewardForOldDay);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Coins(), coins + kWeekCoins[4]);
    EXPECT_EQ(Manager().graceDay, -1);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 4);
    // The claim is dated one day back, as if day 4 had been taken on time. That makes day 5 due at
    // once; dated now, it would start a fresh 24-hour wait and the player would lose the day that
    // was already due.
    EXPECT_TRUE(Near(StoredClaimTime(), DateTime::Now().AddDays(-1)));
    h.RunFor(0.6);

    DailyRewardPopUp* again = Open();
    EXPECT_EQ(States(*again), (std::vector<State>{C, C, C, C, A, U, U}));
    TapDay(5);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Coins(), coins + kWeekCoins[4] + kWeekCoins[5]);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 5);
}

// Claims the two open days in reverse order. Day 5 is taken first, so the later claim of day 4
// must pay its coins but leave both the stored day and the stored time alone.
TEST_F(CalendarTest, TheMissedDayClaimedAfterTheNextDayKeepsTheStreak) {
    StoreClaim(3, 50);
    DailyRewardPopUp* popup = Open();
    TapDay(5);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    h.RunFor(0.6);
    // Kept for comparison: if claiming day 4 also moved the time one day back, day 6 would be due
    // at once.
    const DateTime day5 = StoredClaimTime();

    // Day 4 is still forgiven in this run; claimed now, it neither rewinds the streak nor opens
    // day 6 before its time.
    popup = Open();
    ASSERT_EQ(Tile(*popup, 4).state, G);
    const int coins = Coins();
    TapDay(4);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Coins(), coins + kWeekCoins[4]);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 5);
    EXPECT_EQ(StoredClaimTime(), day5);
    // Asked twice to pin both sides of the wait: right after the claims no day is due, and 24
    // hours later day 6 is.
    Manager().CheckRewards();
    EXPECT_EQ(Manager().availableReward, 0);
    h.AdvanceWallClock(24 * 3600);
    Manager().CheckRewards();
    EXPECT_EQ(Manager().availableReward, 6);
}

TEST_F(CalendarTest, AMissedDayLeftForAnotherDayBreaksTheStreak) {
    StoreClaim(3, 50);
    DailyRewardPopUp* popup = Open();
    TapDay(5);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    h.RunFor(0.6);
    // The game keeps running into the next day with day 4 still forgiven: the next redraw
    // starts the week again, and shows it so at once.
    h.AdvanceWallClock(24 * 3600);
    popup = Open();
    EXPECT_EQ(States(*popup), (std::vector<State>{A, U, U, U, U, U, U}));
    EXPECT_FALSE(popup->buttonClose->gameObject()->activeSelf());
    // Starting the week again is a matter of what is shown. Opening the calendar does not rewrite
    // the stored claim, which still names day 5.
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 5);
    EXPECT_LT(StoredClaimTime(), DateTime::Now());
}

TEST_F(CalendarTest, DaySevenPaysTheBigRewardAndTheNextWeekFollows) {
    StoreClaim(6, 30);
    DailyRewardPopUp* popup = Open();
    // Booster 3 stands for the whole set here: the "All Booster" reward of 2 has to reach the last
    // kind too.
    const int coins = Coins(), boosters = Booster(3);
    TapDay(7);
    EXPECT_TRUE(popup->forLastDay);
    EXPECT_TRUE(Shown(popup->GiftBox));
    EXPECT_FALSE(Shown(popup->normalGift));
    EXPECT_EQ(IconTexts(*popup->rewardPanel), (std::vector<std::string>{"x100 Coins", "x2 All Booster"}));
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Booster(3), boosters + 2);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 7);
    h.RunFor(0.6);

    // A day later, with the game still running, the week that rolls when the calendar opens is
    // the one its tiles show.
    h.AdvanceWallClock(30 * 3600);
    popup = Open();
    EXPECT_EQ(States(*popup), (std::vector<State>{A, U, U, U, U, U, U}));
    // The index is where the week begins in the six-day pool, and day d reads the entry at index +
    // d - 1. With 6, day 1 reads entry 6 and day 2 entry 7.
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::SIX_DAYS_INDEX), 6);
    // The new week: days 1 and 2 are the six-day pool's entries 6 and 7, day 7 the second prize.
    EXPECT_EQ(popup->rewardForThatWeek[0].DayRewards[0].value, 140);
    EXPECT_EQ(popup->endOfThatWeek.DayRewards[0].value, 400);
}

// Day 7 is locked while day 6 is only forgiven. The claim of day 6 is dated a day back, so on the
// next opening day 6 counts as taken and day 7 as due, with no further wait.
TEST_F(CalendarTest, DaySevenOpensOnceTheMissedSixthIsClaimed) {
    StoreClaim(5, 50);
    DailyRewardPopUp* popup = Open();
    ASSERT_FALSE(Shown(Tile(*popup, 7).ClaimBtn));
    TapDay(6);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    h.RunFor(0.6);
    popup = Open();
    EXPECT_EQ(States(*popup), (std::vector<State>{C, C, C, C, C, C, A}));
    EXPECT_TRUE(Shown(Tile(*popup, 7).ClaimBtn));
}

TEST_F(CalendarTest, TheBoughtWeekPaysEachRemainingDayOnceAfterTwoRedraws) {
    StoreClaim(2, 30);  // day 3 due; days 3 to 7 remain
    DailyRewardPopUp* popup = Open();
    popup->UpdateUI();  // a second redraw (the countdown, the debug buttons, a claim set-up)
    // Five entries, for days 3 to 7, after two redraws: the list is built anew each time. If a
    // redraw added to it, there would be ten and the bought week would pay twice.
    EXPECT_EQ(popup->unclaimedRewards.size(), 5u);
    Prefs::SetInt(Keys::Data_Lives, 3);
    const int coins = Coins();
    const int boosters[4] = {Booster(0), Booster(1), Booster(2), Booster(3)};
    const int tickets = VarnockManager::instance->coinsSystem->GetSkipIt();

    // The store grants "unlockallrewards" and announces it.
    Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, 1);
    DailyRewardManager::PurchaseWeeksReward.Invoke();
    h.Step();
    RewardPanelHandler& week = *popup->AllDayrewardPanel;
    ASSERT_TRUE(week.gameObject()->activeSelf());
    EXPECT_EQ(States(*popup), (std::vector<State>{C, C, C, C, C, C, C}));
    // One icon per kind, with the week's sums: coins 5 + 25 + 50 + 60 + 100.
    EXPECT_EQ(IconTexts(week), (std::vector<std::string>{"x1", "x240", "x2", "x1", "x3", "x2"}));

    TapInPopup("WeekPanel/Panel/Unclaimed/ContinueButton");
    EXPECT_TRUE(Shown(popup->claimed_forAll));
    TapInPopup("WeekPanel/Panel/Claimed/CollectButton");
    EXPECT_EQ(Coins(), coins + 240);
    // Day 3 gives one horizontal booster and day 7's set gives two more, so this balance rises by
    // 3 although the panel shows them as separate icons, x1 and x2.
    EXPECT_EQ(Booster(0), boosters[0] + 1 + 2);
    for (int b = 1; b < 4; ++b) EXPECT_EQ(Booster(b), boosters[b] + 2) << "booster " << b;
    EXPECT_EQ(VarnockManager::instance->coinsSystem->GetSkipIt(), tickets + 2);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 4);
    EXPECT_EQ(Prefs::GetInt(Keys::Game_Freeze), 3);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 2) << "the bought week writes no day";
    EXPECT_TRUE(Near(StoredClaimTime(), DateTime::Now()));
    // Emptying the list is what makes the payment happen once; the repeated call below finds
    // nothing left to pay.
    EXPECT_TRUE(popup->unclaimedRewards.empty());
    // A second tap while the calendar closes pays nothing.
    popup->GiveAllDaysReward(false);
    EXPECT_EQ(Coins(), coins + 240);
}

TEST_F(CalendarTest, ASecondClaimOfTheSameDayIsRefusedBeforeAnythingIsPaid) {
    StoreClaim(3, 30);
    // Two calendars open at once (the one due at start and the button's): the day is claimed in
    // the first, then the second tries the same day.
    DailyRewardPopUp* first = Open();
    DailyRewardPopUp* second = Open();
    ASSERT_NE(first, second);
    // ClaimPrize only prepares a claim and GiveReward pays it. Both calendars are prepared before
    // either one pays, so the refusal has to come at the moment of payment; a check made while
    // preparing would let both through.
    first->ClaimPrize(4, false, false);
    second->ClaimPrize(4, false, false);
    const int coins = Coins();
    first->GiveReward();
    ASSERT_EQ(Coins(), coins + 25);
    second->GiveReward();
    EXPECT_EQ(Coins(), coins + 25);
    EXPECT_TRUE(h.Logged("Error! The player is trying to claim the same reward twice."));
    // The missed day likewise: once claimed it is not paid again.
    StoreClaim(4, 50);
    DailyRewardPopUp* third = Open();
    ASSERT_EQ(Tile(*third, 5).state, G);
    third->ClaimPrize(5, false, true);
    third->GiveReward();
    const int afterGrace = Coins();
    ASSERT_EQ(afterGrace, coins + 25 + kWeekCoins[5]);
    third->GiveReward();
    EXPECT_EQ(Coins(), afterGrace);
}

// The player holds 9 hints and the reward is 6. The result is 6, neither 15 nor 9: the amount is
// assigned even when that lowers the balance.
TEST_F(CalendarTest, HintsAndFreezesBecomeTheRewardRatherThanAddToIt) {
    StoreClaim(1, 30);  // day 2: 20 coins and hints := 6
    Prefs::SetInt(Keys::Game_Hints, 9);
    Open();
    TapDay(2);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Prefs::GetInt(Keys::Game_Hints), 6);
}

TEST_F(CalendarTest, TheLevelSkipRewardCountsTheNewestLevelAsWon) {
    // Day 6 reads the pool at 2 + 6 - 1 = 7, the entry that holds the level skip.
    Prefs::SetInt(DailyRewardManager::SIX_DAYS_INDEX, 2);  // day 6 is the pool's entry 7
    StoreClaim(5, 30);
    DailyRewardPopUp* popup = Open();
    ASSERT_EQ(popup->rewardForThatWeek[5].DayRewards[1].type, eRewardType::SKIP_LAST_LEVEL);
    TapDay(6);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(10)), 3);
    EXPECT_EQ(Prefs::GetInt(Keys::next_level), 11);
    EXPECT_EQ(Prefs::GetInt(Keys::IAP_skip_level), 1);
    EXPECT_EQ(VarnockManager::instance->lastSelectedLevel, 10);
    EXPECT_TRUE(VarnockManager::instance->unlockedNextLevel);
}

TEST_F(CalendarTest, TheCountdownReachingZeroMakesTheDayClaimable) {
    // Two seconds expressed in hours, the unit StoreClaim takes.
    StoreClaim(3, 24 - 2.0 / 3600);  // due in 2 seconds
    DailyRewardPopUp* popup = Open();
    EXPECT_EQ(States(*popup)[3], U);
    // Less than two seconds are left once the calendar is open, and the label drops the fraction.
    EXPECT_EQ(Text(popup->textTimeDue), "00:00:01");
    h.RunFor(1.6);
    EXPECT_EQ(States(*popup)[3], A);
    EXPECT_TRUE(popup->readyToClaim);
    EXPECT_FALSE(Shown(popup->timerObj));
    EXPECT_FALSE(popup->buttonClose->gameObject()->activeSelf());
}

// In both cases the 24 hours are over but no day is free to claim. A countdown that answered zero
// with a redraw would then do so every frame, so 120 frames may add at most one redraw.
TEST_F(CalendarTest, WithNoDayToClaimTheCalendarIsNotRedrawnEveryFrame) {
    struct Case {
        const char* name;
        int lastClaimed;
        double hoursAgo;
        bool weekBought;
    };
    const Case cases[] = {{"the week bought a day ago", 2, 30, true}, {"day 7 waiting for day 6", 5, 50, false}};
    for (const Case& c : cases) {
        StoreClaim(c.lastClaimed, c.hoursAgo);
        // The preference outlives the loop's pass, so the second case has to clear what the first
        // one set.
        Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, c.weekBought ? 1 : 0);
        DailyRewardPopUp* popup = Open();
        ASSERT_FALSE(popup->readyToClaim) << c.name;
        const int redraws = popup->redrawCount;
        h.Step(120);
        EXPECT_LE(popup->redrawCount - redraws, 1) << c.name;
        popup->Close();
        h.RunFor(0.6);
    }
}

TEST_F(CalendarTest, TheDebugButtonsMoveTheRewardClock) {
    StoreClaim(3, 23.5);
    DailyRewardPopUp* popup = Open();
    ASSERT_EQ(States(*popup)[3], U);
    // The claim is 23.5 hours old; one hour more makes it 24.5, and day 4 becomes due.
    TapInPopup("Debug/HourButton");
    EXPECT_EQ(States(*popup)[3], A);
    EXPECT_EQ(Manager().debugTime, Engine::TimeSpan::FromHours(1));
    TapDay(4);
    TapInPopup("RewardPanel/Panel/Unclaimed/ClaimButton");
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::DEBUG_TIME), 1);
    // The claim is dated by the shifted clock. Dated by the real one, an offset of an hour would
    // already count towards the next day.
    EXPECT_TRUE(Near(StoredClaimTime(), DateTime::Now().AddHours(1)));
    h.RunFor(0.6);

    popup = Open();
    TapInPopup("Debug/DayButton");
    // The day is added to the hour already set, giving 25. The last claim was dated one hour
    // ahead, so it is now 24 hours old and day 5 is due.
    EXPECT_EQ(Manager().debugTime, Engine::TimeSpan::FromHours(25));
    EXPECT_EQ(States(*popup)[4], A);
    h.RunFor(0.6);
    EXPECT_FALSE(IsOpen(popup)) << "a day ahead closes the calendar";

    popup = Open();
    TapInPopup("Debug/ResetButton");
    EXPECT_FALSE(Prefs::HasKey(DailyRewardManager::LAST_REWARD_TIME));
    EXPECT_EQ(Manager().debugTime, Engine::TimeSpan::Zero);
    h.Step(2);
    EXPECT_EQ(States(*popup)[0], A) << "after the reset the week starts at day 1";
}

// Without reward data the popup is still created, then logs the reason and closes itself, so the
// player is not left in front of an empty calendar.
TEST_F(CalendarTest, ACalendarWithoutAWeekToShowClosesAtOnce) {
    Manager().rewardData = nullptr;
    DailyRewardPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(h.Logged("the daily reward's calendar cannot show a week"));
    h.RunFor(0.6);
    EXPECT_FALSE(IsOpen(popup));
}

TEST_F(CalendarTest, TheSkipTicketOfferOpensOverTheHomeScene) {
    Open();
    bool answered = false;
    // The flag can change only through the callback handed over here, so it shows that the offer
    // kept this very callback and did not merely open.
    SkipItToggleHandler::OnOpenSkipItPopup.Invoke([&](bool, bool) { answered = true; });
    ASSERT_FALSE(home->currentPopups.empty());
    auto* offer = home->currentPopups.back()->GetComponent<SkipItPopup>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->savedcallback);
    offer->savedcallback(true, true);
    EXPECT_TRUE(answered);
}

TEST_F(CalendarTest, TheUnlockButtonBuysTheWeekUntilItIsBought) {
    DailyRewardPopUp* popup = Open();
    EXPECT_TRUE(popup->UnlockReward->interactable);
    EXPECT_EQ(Text(popup->currency), "Buy") << "no store has told a price";
    popup->Close();
    h.RunFor(0.6);
    // The calendar is closed and opened again around this change, so the second half checks what a
    // player sees on a later visit.
    Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, 1);
    popup = Open();
    EXPECT_FALSE(popup->UnlockReward->interactable);
    EXPECT_EQ(Text(popup->currency), "Unlocked");
}

TEST_F(CalendarTest, TheDoubleButtonShowsATicketWhileTicketsStandInForVideos) {
    DailyRewardPopUp* popup = Open();
    EXPECT_EQ(popup->buttonIconImage->sprite(), popup->buttonIconsSprite[1]);
    SkipItToggleHandler::SetIsSkipItToggleEnabled(true);
    VarnockManager::instance->coinsSystem->BuyCoins(1);  // any purchase redraws the icon
    EXPECT_EQ(popup->buttonIconImage->sprite(), popup->buttonIconsSprite[0]);
}

// The calendar opens by itself at start when a day is due, from level 10 on.
struct OpeningCase {
    const char* name;
    int level;
    int lastClaimed;  // -1: never
    double hoursAgo;
    bool opens;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningTable : public DailyRewardFixture, public ::testing::WithParamInterface<OpeningCase> {
protected:
    // Left empty on purpose: each case has to store its claim and choose its level before the game
    // starts, because the decision to open is taken during the start. The test therefore calls
    // Boot itself.
    void SetUp() override {}
};

TEST_P(OpeningTable, ADueDayOpensTheCalendarOnTheHomeScene) {
    const OpeningCase& c = GetParam();
    if (c.lastClaimed >= 0) StoreClaim(c.lastClaimed, c.hoursAgo);
    Boot(c.level);
    DailyRewardPopUp* popup = Top();
    EXPECT_EQ(popup != nullptr, c.opens);
    if (popup) EXPECT_TRUE(popup->readyToClaim);
}

// Levels 9 and 10 are the two sides of the limit, and each is tried with a claim that leaves a day
// due. The case of 5 hours shows that level 10 alone is not enough.
const OpeningCase kOpenings[] = {{"Level10NeverClaimed", 10, -1, 0, true},
                                 {"Level10ADayAfterAClaim", 10, 3, 30, true},
                                 {"Level10ClaimedToday", 10, 3, 5, false},
                                 {"Level9", 9, -1, 0, false},
                                 {"Level9ADayAfterAClaim", 9, 3, 30, false}};
INSTANTIATE_TEST_SUITE_P(Start, OpeningTable, ::testing::ValuesIn(kOpenings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace DailyRewardTest
