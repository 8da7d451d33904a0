// Timed entitlements: infinite lives and the four booster lock-outs, their countdown texts, their
// events, their expiry within a running game and across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "game/core/PlayerKeys.h"
#include "platform/data/DateTime.h"

namespace {

using namespace CoreTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::DateTime;
using Engine::Prefs;
using Engine::TimeSpan;

// Goes through the game's own DateText(), so expected texts share the stored format. The clock is
// read at the call, so a comparison holds only while time has not moved since the period was set.
// A negative span gives an end already past.
std::string EndText(TimeSpan fromNow) { return CountDownMeterManager::DateText(DateTime::Now() + fromNow); }

// The loading scene's managers, past their first frame, with a screen recording the status events.
class TimersTest : public ::testing::Test {
protected:
    // The configuration has to be in place before the boot. Listening begins after the first scene
    // is reached, so events holds nothing from the start-up, and the clock is rounded last because
    // the earlier frames move it.
    void SetUp() override {
        UseConfiguration(h, kTestConfig);
        BootGame(h);
        ReachFirstScene(h);
        Listen();
        WholeSecond();
    }
    // Stored ends keep whole seconds; the tests start from a whole second so that a span reads
    // back exactly.
    void WholeSecond() {
        // With a quarter of a second already gone, the clock moves on by 0.75 s; on a whole second
        // it stays put. The cast comes before the division, since dividing the integers would give
        // 0.
        const int64_t rest = DateTime::Now().Ticks() % TimeSpan::TicksPerSecond;
        if (rest) h.AdvanceWallClock(static_cast<double>(TimeSpan::TicksPerSecond - rest) / TimeSpan::TicksPerSecond);
    }
    // A restart needs this called again, because the subscriptions belong to a screen object of
    // the current run.
    void Listen() {
        screen = Engine::Object::Create("LivesBar");
        CountDownMeterManager::infiniteLivesStatus.Subscribe(
            screen, [this](bool on) { events.push_back(std::string("lives ") + (on ? "on" : "off")); });
        CountDownMeterManager::ibooster_1_Status.Subscribe(
            screen, [this](bool on) { events.push_back(std::string("booster1 ") + (on ? "on" : "off")); });
        // Boosters 2 to 4 are expected to stay silent. They are subscribed all the same, so that
        // an unexpected event from one of them shows up in the list and fails the comparison.
        for (auto* e : {&CountDownMeterManager::ibooster_2_Status, &CountDownMeterManager::ibooster_3_Status,
                        &CountDownMeterManager::ibooster_4_Status})
            e->Subscribe(screen, [this](bool) { events.push_back("other booster"); });
    }

    TestSupport::Harness h;
    Engine::Object* screen = nullptr;
    std::vector<std::string> events;
};

// Ten hours followed by two leave two: the periods are neither added up nor is the longer one
// kept. The second call announces "lives on" again although the lives were already infinite.
TEST_F(TimersTest, ANewPeriodReplacesTheRunningOne) {
    Timers().ActivateInfiniteLives(10);
    Timers().ActivateInfiniteLives(2);
    EXPECT_TRUE(Timers().infiniteLivesActive);
    EXPECT_EQ(Prefs::GetString(Keys::InfiniteLivesExpiration), EndText(TimeSpan(2, 0, 0)));
    EXPECT_EQ(Timers().expirationTime, DateTime::Now() + TimeSpan(2, 0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"lives on", "lives on"}));
    EXPECT_TRUE(h.Logged("Infinite lives activated!"));
}

TEST_F(TimersTest, TheCountdownShowsHoursWithinTheDay) {
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // Only the part below a whole day reaches the text: 30 hours are one day and 6 hours, shown as
    // 06:00:00, and exactly two days read 00:00:00 while the period is still running.
    const Case cases[] = {
        {TimeSpan(2, 0, 0), "02:00:00"},
        {TimeSpan(0, 0, 5), "00:00:05"},
        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan(30, 0, 0), "06:00:00"},  // whole days are not shown
        {TimeSpan(2, 0, 0, 0), "00:00:00"},
    };
    for (const Case& c : cases) {
        // The end lies one second beyond the span; a frame of one second brings it to the span.
        Prefs::SetString(Keys::InfiniteLivesExpiration, EndText(c.left + TimeSpan(0, 0, 1)));
        // Makes the manager take up the end just written to the preferences; otherwise it would go
        // on counting towards the end of the previous case.
        Timers().CheckInfiniteLives();
        // For the 5-second case the stored end is 6 s away and 5 s remain after this frame. A
        // whole-second frame also keeps the clock on a whole second for the next case.
        h.Step(1, 1.0f);
        EXPECT_EQ(Timers().timer, c.text) << c.left.ToString();
    }
}

TEST_F(TimersTest, OnlyBoosterOneAnnouncesItsLock) {
    Timers().BlockBooster_1();
    EXPECT_EQ(events, std::vector<std::string>{"booster1 on"});
    events.clear();
    Timers().BlockBooster_2();
    Timers().BlockBooster_3();
    Timers().BlockBooster_4();
    EXPECT_TRUE(events.empty());

    EXPECT_TRUE(Timers().booster_1_Blocked && Timers().booster_2_Blocked && Timers().booster_3_Blocked &&
                Timers().booster_4_Blocked);
    // The ends are compared before the next frame, while "24 hours from now" still means the
    // moment of the locks.
    for (const char* key : {Keys::Booster_1_Expiration, Keys::Booster_2_Expiration, Keys::Booster_3_Expiration,
                            Keys::Booster_4_Expiration})
        EXPECT_EQ(Prefs::GetString(key), EndText(TimeSpan(24, 0, 0))) << key;
    h.Step(1, 1.0f);
    EXPECT_EQ(Timers().booster_3_timer, "23:59:59");
    EXPECT_FALSE(Timers().infiniteLivesActive) << "the locks are not infinite lives";
}

TEST_F(TimersTest, APeriodEndingWhileTheGameRunsEndsInThatFrame) {
    // The argument is in hours and may be a fraction: 1/60 of an hour is 60 s.
    Timers().ActivateInfiniteLives(1.0f / 60);  // one minute
    Timers().BlockBooster_2();
    events.clear();
    h.AdvanceWallClock(59);
    h.Step();
    EXPECT_TRUE(Timers().infiniteLivesActive);
    // The text drops fractions of a second, so it can read zero while the period is still active.
    // Code that needs to know whether it has ended must ask infiniteLivesActive.
    EXPECT_EQ(Timers().timer, "00:00:00");  // the frame moved the clock 1/60 s: 0.98 s left
    EXPECT_TRUE(events.empty());

    // Sixty frames of 1/60 s add one second, which is more than the 0.98 s left.
    h.Step(60);
    EXPECT_FALSE(Timers().infiniteLivesActive);
    EXPECT_EQ(events, std::vector<std::string>{"lives off"}) << "raised once, in the frame it ended";
    EXPECT_FALSE(Prefs::HasKey(Keys::InfiniteLivesExpiration));
    EXPECT_TRUE(h.Logged("Infinite lives deactivated."));

    // The lock was set about a minute earlier, so another 24 hours carries the clock past its end.
    h.AdvanceWallClock(24 * 3600.0);
    h.Step();
    EXPECT_FALSE(Timers().booster_2_Blocked);
    EXPECT_FALSE(Prefs::HasKey(Keys::Booster_2_Expiration));
    EXPECT_EQ(events, std::vector<std::string>{"lives off"}) << "a lock ends silently";
}

// A check distinguishes two cases: without a stored end it does nothing, and with an end in the
// past it deletes the key and raises the "off" event, even though nothing was switched on in this
// run.
TEST_F(TimersTest, ChecksCleanUpPeriodsThatEndedAndIgnoreMissingOnes) {
    events.clear();
    Timers().CheckInfiniteLives();
    Timers().CheckBooster_1_Expiry();
    EXPECT_TRUE(events.empty()) << "no stored period: nothing";

    Prefs::SetString(Keys::InfiniteLivesExpiration, EndText(TimeSpan(0, -1, 0)));
    Prefs::SetString(Keys::Booster_1_Expiration, EndText(TimeSpan(0, -1, 0)));
    Timers().CheckInfiniteLives();
    Timers().CheckBooster_1_Expiry();
    EXPECT_EQ(events, (std::vector<std::string>{"lives off", "booster1 off"}));
    EXPECT_FALSE(Prefs::HasKey(Keys::InfiniteLivesExpiration));
    EXPECT_FALSE(Prefs::HasKey(Keys::Booster_1_Expiration));

    // A text that no longer reads as a date drops the period.
    Prefs::SetString(Keys::Booster_4_Expiration, "31.12.2026 10:00");
    // The dotted, day-first text without seconds is not the form DateText() writes. The check
    // deletes the key as well, so the bad text is not met again.
    Timers().CheckBooster_4_Expiry();
    EXPECT_FALSE(Timers().booster_4_Blocked);
    EXPECT_FALSE(Prefs::HasKey(Keys::Booster_4_Expiration));
}

TEST_F(TimersTest, PeriodsCarryOverARestart) {
    Timers().ActivateInfiniteLives(3);
    Timers().BlockBooster_1();
    Timers().BlockBooster_3();
    // Written directly because BlockBooster_4() would give 24 hours; this lock has to run out
    // during the two hours the game is closed.
    Prefs::SetString(Keys::Booster_4_Expiration, EndText(TimeSpan(1, 0, 0)));

    h.Restart();
    // The clock moves after the old run is gone and before the new boot, so no manager counts
    // these two hours. Of the 3 hours of lives one is left, and of the 24-hour locks 22.
    h.AdvanceWallClock(2 * 3600.0);
    events.clear();
    UseConfiguration(h, kTestConfig);
    BootGame(h);
    // Listening has to start between the boot and the first frame, because the managers raise
    // their events in that frame. Calling ReachFirstScene() first, as SetUp() does, would let them
    // pass unheard.
    Listen();
    h.Step();  // the managers start in this frame and count down in it
    EXPECT_TRUE(Timers().infiniteLivesActive);
    // Booster 3 is locked again too, but it does so silently, as when it was first blocked.
    EXPECT_EQ(events, (std::vector<std::string>{"lives on", "booster1 on"}));
    EXPECT_EQ(Timers().timer, "00:59:59");  // the frame moved the clock 1/60 s past the hour
    EXPECT_TRUE(Timers().booster_1_Blocked);
    EXPECT_EQ(Timers().booster_1_timer, "21:59:59");
    EXPECT_TRUE(Timers().booster_3_Blocked);
    EXPECT_FALSE(Timers().booster_2_Blocked);
    EXPECT_FALSE(Timers().booster_4_Blocked) << "its hour passed while the game was closed";
    EXPECT_FALSE(Prefs::HasKey(Keys::Booster_4_Expiration));
}

// The first manager must keep both its place as the instance and its persistence, since the
// running periods are held in it. The stray is watched through a Ref, which turns false when the
// object is destroyed.
TEST_F(TimersTest, AStraySecondManagerGoes) {
    CountDownMeterManager* first = CountDownMeterManager::instance.get();
    Engine::Object* stray = Engine::Object::Create("CountDownMeterManager");
    stray->AddComponent<CountDownMeterManager>();
    Engine::Ref<Engine::Object> strayRef(stray);
    h.Step();
    EXPECT_FALSE(strayRef);
    EXPECT_EQ(CountDownMeterManager::instance.get(), first);
    EXPECT_TRUE(first->gameObject()->persistent());
}

}  // namespace
