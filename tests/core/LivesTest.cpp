// Lives: the recomputation from the stored due moment, the one-second countdown, taking and
// granting lives, infinite lives, the quit rule and the listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameBoot.h"
#include "game/core/PlayerKeys.h"
#include "game/puzzle/GameScene.h"
#include "platform/data/DateTime.h"

namespace {

using namespace CoreTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::DateTime;
using Engine::Prefs;
using Engine::TimeSpan;

// The game booted on maxLives 5, timeToNextLife 1800 and on to the home scene, with a screen
// recording the lives events.
class LivesTest : public ::testing::Test {
protected:
    // Subscribes after the boot and the first scene, so what the lives system reports on the way
    // there is not recorded. Events become text such as "updated 1700 3", whole seconds left and
    // then lives, or "finished 5", so that a test can compare a whole sequence, order included.
    void SetUp() override {
        UseConfiguration(h, kTestConfig);
        BootGame(h);
        ReachFirstScene(h);
        screen = Engine::Object::Create("LivesBar");
        Lives().onCountdownUpdated.Subscribe(screen, [this](TimeSpan left, int lives) {
            events.push_back("updated " + std::to_string(static_cast<int>(left.TotalSeconds())) + " " +
                             std::to_string(lives));
        });
        Lives().onCountdownFinished.Subscribe(screen,
                                              [this](int lives) { events.push_back("finished " + std::to_string(lives)); });
    }
    // The due moment of the next life, in seconds from now (negative: passed).
    double DueInSeconds() const {
        auto due = DateTime::FromBinaryString(Prefs::GetString(Keys::next_life_time));
        // A missing or unreadable date gives a value far from any expected countdown, so a
        // comparison fails plainly instead of reading an empty optional.
        return due ? (*due - DateTime::Now()).TotalSeconds() : -1e9;
    }
    // Counts from the present wall clock, so a test stores the due moment first and then moves the
    // clock; a negative value lies in the past.
    void StoreDue(double secondsFromNow) {
        Prefs::SetString(Keys::next_life_time, DateTime::Now().AddSeconds(secondsFromNow).ToBinaryString());
    }

    TestSupport::Harness h;
    Engine::Object* screen = nullptr;
    std::vector<std::string> events;
};

// Once the due moment has passed, one life is due for it and one more for each full period since,
// up to the cap; the rest of the last period becomes the countdown. 100 s late gives 2 + 1 = 3
// lives and 1800 - 100 = 1700 s. 3600 s late gives 1 + 1 + 2 = 4 lives and a full 1800 s. With the
// due moment still ahead no life is added and only the remaining time is restored, 1000 - 400 =
// 600 s.
TEST_F(LivesTest, RecomputesFromTheDueMomentAfterTheClockMoved) {
    struct Case {
        const char* name;
        int lives;
        double dueFromNow;  // when the game closed, the due moment was this far ahead
        double closedFor;   // then the wall clock moved this far
        int livesAfter;
        int countdown;  // -1: none runs
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"passed 100 s ago", 2, 0, 100, 3, 1700, {"updated 1700 3", "finished 3"}},
        {"passed 4000 s ago: 2 + 1 + 2 reaches the cap", 2, 0, 4000, 5, -1, {"finished 5"}},
        {"passed 3600 s ago: two periods exactly", 1, 0, 3600, 4, 1800, {"updated 1800 4", "finished 4"}},
        {"still ahead", 2, 1000, 400, 2, 600, {"updated 600 2"}},
        {"years passed", 0, 0, 3.0e8, 5, -1, {"finished 5"}},
    };
    for (const Case& c : cases) {
        Prefs::SetInt(Keys::Data_Lives, c.lives);
        StoreDue(c.dueFromNow);
        h.AdvanceWallClock(c.closedFor);
        events.clear();
        // Called directly with no frame in between, so no tick can mix with the recomputed values.
        Lives().CheckLives();
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), c.livesAfter) << c.name;
        // The rows share one lives system: the first leaves a countdown running and the second
        // expects none, so reaching the cap has to stop it too.
        EXPECT_EQ(Lives().runningCountdown, c.countdown >= 0) << c.name;
        if (c.countdown >= 0) {
            EXPECT_EQ(static_cast<int>(Lives().timeSpan.TotalSeconds()), c.countdown) << c.name;
            // The new due moment must be stored as well, because the next recomputation starts
            // from it; an old one would grant the same lives again.
            EXPECT_NEAR(DueInSeconds(), c.countdown, 1e-3) << c.name << ": the due moment follows the countdown";
        }
        EXPECT_EQ(events, c.events) << c.name;
    }
}

// Two reasons to leave everything alone: the lives are at the cap, or no due moment is stored. In
// neither case is an event sent.
TEST_F(LivesTest, NothingToRecomputeAtTheCapOrWithoutADueMoment) {
    Prefs::SetInt(Keys::Data_Lives, 5);
    // 10000 s late would be worth 1 + 5 = 6 lives if the cap were not looked at first.
    StoreDue(-10000);
    events.clear();
    Lives().CheckLives();
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 5);
    EXPECT_TRUE(events.empty());

    Prefs::SetInt(Keys::Data_Lives, 2);
    Prefs::DeleteKey(Keys::next_life_time);
    Lives().CheckLives();
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 2);
    // Two of five lives and still no countdown: without the key CheckLives does not begin one by
    // itself, unlike with an unreadable one in the next test.
    EXPECT_FALSE(Lives().runningCountdown);
    EXPECT_TRUE(events.empty());
}

TEST_F(LivesTest, AnUnreadableDueMomentStartsTheCountdownAfresh) {
    Prefs::SetInt(Keys::Data_Lives, 2);
    Prefs::SetString(Keys::next_life_time, "yesterday");
    Lives().CheckLives();
    EXPECT_TRUE(Lives().runningCountdown);
    EXPECT_EQ(static_cast<int>(Lives().timeSpan.TotalSeconds()), 1800);
    // This also shows that "yesterday" was replaced by a real date, since DueInSeconds returns
    // -1e9 for text it can't read.
    EXPECT_NEAR(DueInSeconds(), 1800, 1e-3);
    EXPECT_TRUE(h.Logged("\"yesterday\" is not a date"));
}

TEST_F(LivesTest, AThreeSecondCountdownTicksEverySecondOfGameTimeThenRegeneratesALife) {
    Prefs::SetInt(Keys::Data_Lives, 3);
    // Clears the part of a second gathered by earlier frames; otherwise the first tick could come
    // before the third frame.
    Lives().accTime = 0;
    Lives().StartCountdown(3);
    EXPECT_EQ(events, std::vector<std::string>{"updated 3 3"});
    events.clear();

    // Frames of 0.4 s: a tick after every third frame (1.2 s), the fraction above a second dropped.
    std::vector<int> tickFrames;
    for (int frame = 1; frame <= 10; ++frame) {
        const size_t before = events.size();
        // Three frames add up to 1.2 s and cause a tick, and counting starts again from 0 and not
        // from 0.2. With the fraction kept, the later ticks would come near frames 5 and 8 instead
        // of 6 and 9.
        h.Step(1, 0.4f);
        // Looks at the first new event of the frame only, so the ninth frame, which sends several,
        // counts as one tick. rfind with position 0 matches only at the start of the text.
        if (events.size() > before && events[before].rfind("updated", 0) == 0) tickFrames.push_back(frame);
    }
    EXPECT_EQ(tickFrames, (std::vector<int>{3, 6, 9}));
    ASSERT_GE(events.size(), 4u);
    // The countdown reaches 0 and "finished" still carries the old count of 3; the life is added
    // after that, and listeners learn of the 4 through the "updated" event of the next countdown.
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"updated 2 3", "updated 1 3", "updated 0 3", "finished 3"}));
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 4);
    // Still below the cap: the next countdown is a full period.
    EXPECT_TRUE(Lives().runningCountdown);
    EXPECT_EQ(events[4], "updated 1800 4");
}

// Each take lowers the stored count, never below 0, and starts a full countdown if the result is
// under the cap. With 9 lives, 8 are left, which is still above 5, so none starts. The LifeCount_0
// event belongs to a try with no life left: going from 1 to 0 sends none.
TEST_F(LivesTest, TakingLives) {
    struct Case {
        const char* name;
        int lives;
        int take;  // 0: RemoveLife, else RemoveLifeExtra(take)
        int after;
        bool countdown;
        int lifeCount0Events;
    };
    const Case cases[] = {
        {"one of five", 5, 0, 4, true, 0},
        {"the last", 1, 0, 0, true, 0},
        {"none left", 0, 0, 0, true, 1},
        {"two of five", 5, 2, 3, true, 0},
        {"three of two clamps at 0", 2, 3, 0, true, 0},
        {"one of a stock above the cap", 9, 0, 8, false, 0},
    };
    for (const Case& c : cases) {
        // Stops what the row before started, so that the running flag tells about this row's take
        // alone.
        Lives().StopCountdown();
        Prefs::SetInt(Keys::Data_Lives, c.lives);
        Engine::Log::ClearCaptured();
        if (c.take == 0)
            Lives().RemoveLife();
        else
            Lives().RemoveLifeExtra(c.take);
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), c.after) << c.name;
        EXPECT_EQ(Lives().runningCountdown, c.countdown) << c.name;
        if (c.countdown) {
            EXPECT_EQ(static_cast<int>(Lives().timeSpan.TotalSeconds()), 1800) << c.name;
        }
        int sent = 0;
        // Adds 1 for each captured line that holds the event's name, so a second sending would
        // show as well.
        for (const auto& line : Engine::Log::Captured()) sent += line.text.find("LifeCount_0") != std::string::npos;
        EXPECT_EQ(sent, c.lifeCount0Events) << c.name;
    }
}

TEST_F(LivesTest, ARunningCountdownIsNotRestartedByTakingAnotherLife) {
    Prefs::SetInt(Keys::Data_Lives, 5);
    Lives().RemoveLife();
    // 61 frames and not 60, so that rounding in the summed frame times can't leave the total just
    // under a second.
    h.Step(61, 1.0f / 60);  // a little over a second: one tick
    const int left = static_cast<int>(Lives().timeSpan.TotalSeconds());
    EXPECT_EQ(left, 1799);
    // Starting again from 1800 here would push the next life back each time one is lost.
    Lives().RemoveLife();
    EXPECT_EQ(static_cast<int>(Lives().timeSpan.TotalSeconds()), left);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 3);
}

// Both ways of taking lives have to ask for infinite lives; the count stays at 3 after one call of
// each.
TEST_F(LivesTest, NoLifeIsTakenDuringInfiniteLives) {
    Timers().ActivateInfiniteLives(2);
    Prefs::SetInt(Keys::Data_Lives, 3);
    Lives().RemoveLife();
    Lives().RemoveLifeExtra(2);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 3);
}

// A grant below the cap leaves a countdown running, and the grant that reaches the cap stops it.
// Granted lives may pass the cap, from 5 to 6, while regeneration ends there.
TEST_F(LivesTest, GrantingAndRefilling) {
    Prefs::SetInt(Keys::Data_Lives, 3);
    Lives().AddLife();
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 4);
    EXPECT_TRUE(Lives().runningCountdown);
    Lives().AddLife();
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 5);
    EXPECT_FALSE(Lives().runningCountdown);
    Lives().AddLife();
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 6) << "no cap on granted lives";
    EXPECT_FALSE(Lives().runningCountdown);

    Prefs::SetInt(Keys::Data_Lives, 1);
    Prefs::SetInt(Keys::Data_Currency_Coins, 1000);
    // Gives RefillLives a running countdown to stop; its full stock is then reported as "finished
    // 5".
    Lives().StartCountdown(100);
    events.clear();
    Lives().RefillLives();
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 5);
    // The refill costs 300 coins here, 1000 - 300, and brings the four missing lives at once.
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), 700);
    EXPECT_FALSE(Lives().runningCountdown);
    EXPECT_EQ(events, std::vector<std::string>{"finished 5"});
}

// The work is done on return: 1900 s after the due moment make 1 + 1 lives, so 2 becomes 4, and
// 1800 - 100 leaves 1700 s.
TEST_F(LivesTest, ComingBackFromTheBackgroundRecomputes) {
    Prefs::SetInt(Keys::Data_Lives, 2);
    StoreDue(0);
    h.world().SendApplicationPause(true);
    h.AdvanceWallClock(1900);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 2) << "going to the background changes nothing";
    h.world().SendApplicationPause(false);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 4);
    EXPECT_EQ(static_cast<int>(Lives().timeSpan.TotalSeconds()), 1700);
}

// Subscribe calls one of the two callbacks at once, "updated" while a countdown runs and
// "finished" otherwise, so a popup that opens between ticks has something to show.
TEST_F(LivesTest, SubscribingReportsThePresentState) {
    Engine::Object* popup = Engine::Object::Create("BuyLivesPopup");
    std::vector<std::string> heard;
    auto updated = [&](TimeSpan left, int lives) {
        heard.push_back("updated " + std::to_string(static_cast<int>(left.TotalSeconds())) + " " + std::to_string(lives));
    };
    auto finished = [&](int lives) { heard.push_back("finished " + std::to_string(lives)); };

    Prefs::SetInt(Keys::Data_Lives, 5);
    Lives().Subscribe(popup, updated, finished);
    EXPECT_EQ(heard, std::vector<std::string>{"finished 5"});
    Lives().Unsubscribe(popup);

    heard.clear();
    Prefs::SetInt(Keys::Data_Lives, 2);
    // Started while the popup is unsubscribed, so the one event it hears next comes from Subscribe
    // itself and not from this call.
    Lives().StartCountdown(90);
    Lives().Subscribe(popup, updated, finished);
    EXPECT_EQ(heard, std::vector<std::string>{"updated 90 2"});

    // A destroyed popup hears nothing more.
    heard.clear();
    // There is no Unsubscribe before this: the subscription is tied to the object and ends with
    // it.
    Engine::Destroy(popup);
    h.Step(70);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(events.empty()) << "the lives bar still hears the ticks";
}

// Quitting costs two lives, 5 - 2 = 3, only when a GameScene exists, its achivedGoal is set and
// infinite lives are off. Each other row breaks one of these conditions and keeps all 5.
TEST(Lives, QuittingWhileAWonLevelIsShownTakesTwoLives) {
    struct Case {
        const char* name;
        bool levelScene;
        bool won;
        bool infinite;
        int livesAfter;
    };
    const Case cases[] = {
        {"won level on screen", true, true, false, 3},
        {"level not won", true, false, false, 5},
        {"from the level map", false, false, false, 5},
        {"won level during infinite lives", true, true, true, 5},
    };
    for (const Case& c : cases) {
        // Each row quits its game, so the next one needs a fresh harness.
        TestSupport::Harness game;
        UseConfiguration(game, kTestConfig);
        BootGame(game);
        ReachFirstScene(game);
        if (c.infinite) Timers().ActivateInfiniteLives(1);
        if (c.levelScene) {
            // Adding the component by hand is enough to have a level on screen without loading and
            // playing one.
            auto* scene = Engine::Object::Create("GameScene")->AddComponent<Ostrevan::Game::Scenes::GameScene>();
            scene->achivedGoal = c.won;
        }
        Prefs::SetInt(Keys::Data_Lives, 5);
        game.world().SendApplicationQuit();
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), c.livesAfter) << c.name;
    }
}

}  // namespace
