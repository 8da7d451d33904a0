// The win popup over the fixture's level, opened by the level scene as a win opens it: the wheel
// and what it lands on, the reward popup of each variant and how accepting pays under the remote
// ad rules (at once, after a video, doubled, or nothing), every answer of a video, every tenth
// level's video, the Skip'It tutorial of level 10, the star missions, the ad rules' timing and
// the replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/core/CountDownMeterManager.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/RewardPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/WinPopup.h"
#include "game/services/AttributionEvents.h"
#include "game/services/SDKInitialization.h"
#include "platform/ui/Slider.h"

namespace {

using namespace LevelPopupsTest;
using Engine::Prefs;
using Ostrevan::Game::Popups::WinPopup;
namespace Keys = Ostrevan::Game::Common::Keys;

// The remote ad rules of a case.
struct Rules {
    bool afterAccept = true;  // "rewarded-ads-after-accept-json"
    bool special = false;     // "special-popup-json"
};

class WinPopupTest : public LevelFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, because the steps after it work on its scripted ads and on
        // the stored values of its level.
        LevelFixture::SetUp();
        // The loading scene keeps one missions engine across loads; a second one would be refused.
        missions = DailyMissionManager::dailyMissionManageInstance.get();
        if (!missions) missions = Engine::Object::Create("DailyMissionManager")->AddComponent<DailyMissionManager>();
        // By default ads are on and a video is watched to its end. Tests that need another answer
        // change these three fields, and those that need to look at the time before the answer set
        // answerLater.
        scriptedAds->AdsActivate = true;
        scriptedAds->success = true;
        scriptedAds->reward = true;
        Prefs::SetInt(Keys::next_level, kMovesLevel + 1);  // the win unlocked the next level
        Prefs::SetInt(Keys::sound_enabled, 1);
        UseRules({});
    }
    void TearDown() override {
        // The rules and the flag are static and would outlive the test, so both are put back
        // before the base fixture is taken down.
        UseRules({});
        SkipItToggleHandler::IsRewardGivenOnWin = false;
        LevelFixture::TearDown();
    }

    // Only the two flags differ between cases; an empty argument means a video after accepting and
    // the simple layout. The timings are fixed: interstitials may come once next_level is above 0
    // and 60 seconds have passed, and a rewarded video counts as recent for 120 seconds.
    static void UseRules(Rules rules) {
        SDKInitialization::RewardedAdsAfterAccept = rules.afterAccept;
        SDKInitialization::isSpecialPopUp = rules.special;
        SDKInitialization::InterstitialAdAfterLevel = 0;
        SDKInitialization::InterstitialAdCooldownTime = 60;
        SDKInitialization::RewardAdCooldownTimeOnAccept = 120;
    }

    // The level scene's own win, with a score; the wheel turns for a second instead of five.
    WinPopup* Win(int score = 250) {
        // The score must be in place before the popup opens, because the stars are worked out from
        // it. The default 250 passes the thresholds 100 and 200 but not 300, which makes two
        // stars.
        level->gameState.score = score;
        level->OpenWinPopup();
        WinPopup* win = Top<WinPopup>();
        // The duration can still be changed here because the wheel does not start until 1.2
        // seconds after the opening. Null is let through so that the caller's own assertion
        // reports a popup that failed to open.
        if (win && win->PickerWheelGame) win->PickerWheelGame->spinDuration = 1;
        return win;
    }
    // Until the wheel has stopped (1.2 seconds, then its turn).
    void RunToTheWheelsEnd(WinPopup* win) {
        // The buttons appearing is the sign that the wheel has stopped. The limit of 600 frames
        // turns a wheel that never stops into a failure instead of an endless loop.
        for (int frame = 0; frame < 600 && !win->PanelButtons->activeSelf(); ++frame) h.Step();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check the reward popup they get afterwards.
        ASSERT_TRUE(win->PanelButtons->activeSelf()) << "the wheel stopped";
        h.Step();
    }
    // The level to win instead of the fixture's, and "next_level" once it is won.
    void WinLevel(int id, int nextLevel) {
        // The file is written before the level is selected and loaded, since loading needs it.
        // Setting next_level last replaces the value SetUp stored for the fixture's own level.
        WriteLevel(id);
        VarnockManager::instance->lastSelectedLevel = id;
        UseLevel(id);
        Prefs::SetInt(Keys::next_level, nextLevel);
    }
    // A win, its wheel stopped, and the reward popup it opened.
    RewardPopup* WinToTheReward(WinPopup*& win) {
        // The record of openings is emptied first, so that a later AlertShown speaks of this win
        // and not of an earlier case. The win popup goes back through the reference because
        // callers need its prize as well as the reward popup.
        level->openings.clear();
        win = Win();
        if (!win) return nullptr;
        RunToTheWheelsEnd(win);
        return Top<RewardPopup>();
    }
    double SecondsSinceRewarded() const {
        // With the stored time at DateTime::MinValue this is an enormous number, so a small result
        // means a video was paid during the test.
        return (Engine::DateTime::Now() - VarnockManager::instance->previousDateTimeRewarded).TotalSeconds();
    }
    template <class T>
    T* Top() const {
        // Null covers three cases alike: no popup open, a top entry whose popup is already gone,
        // and a top popup of another type. Tests use the last one to show that the win popup is
        // back on top, or that no reward popup came.
        if (level->currentPopups.empty() || !level->currentPopups.back()) return nullptr;
        return level->currentPopups.back()->GetComponent<T>();
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        // These are the names recorded at opening, which are the table's paths, and popups closed
        // since then are included. OpenPopupNames gives the object names of those still open, so
        // the two lists are not compared with each other.
        for (const auto& o : level->openings) names.push_back(o.name);
        return names;
    }
    int Tickets() const { return VarnockManager::instance->coinsSystem->GetSkipIt(); }
    int Reports(eMissionType type) const {
        int n = 0;
        // The comparison yields 0 or 1, so adding it counts the matching reports.
        for (const auto& r : missions->reports) n += r.type == type;
        return n;
    }
    bool AlertShown() const {
        // The history is searched instead of the stack, so an alert that has opened and closed
        // again still counts. It has to be emptied between cases for the answer to be about one
        // win.
        for (const auto& o : level->openings)
            if (o.name == PopupTable::AlertPopup.path()) return true;
        return false;
    }

    // A plain pointer to the engine that SetUp found or created; the fixture does not destroy it,
    // and its reports can hold entries of earlier wins until a test clears them.
    DailyMissionManager* missions = nullptr;
};

TEST_F(WinPopupTest, TheWheelLandsThePrizeAndTheButtonsShowWhenItStops) {
    WinPopup* win = Win();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isFirstWin);
    EXPECT_EQ(win->PickerWheelGame->wheelPieces.size(), win->wheelPieces_Win_Fist.size());
    // Without this check the comparison of sizes above would also hold for two empty tables, and
    // the test would pass with no wheel at all.
    ASSERT_FALSE(win->wheelPieces_Win_Fist.empty()) << "the tables are packaged data";
    EXPECT_FALSE(win->PanelButtons->activeSelf());
    // The two runs bracket the wait: 1.1 seconds is just before the spin at 1.2, and 0.2 more
    // makes 1.3, just after it.
    h.RunFor(1.1);
    EXPECT_FALSE(win->PickerWheelGame->IsSpinning()) << "the spin waits 1.2 seconds";
    h.RunFor(0.2);
    EXPECT_TRUE(win->PickerWheelGame->IsSpinning());
    EXPECT_FALSE(win->PanelButtons->activeSelf());
    RunToTheWheelsEnd(win);
    EXPECT_TRUE(win->PanelButtons->activeSelf());
    // The piece the wheel landed on is the source of the prize, so the texts below are built from
    // win->prize and not from a fixed amount. A prize of 20 would read 20 in the body and 40 on
    // the doubling button.
    EXPECT_EQ(win->prize, win->PickerWheelGame->piece.Amount);
    EXPECT_GT(win->prize, 0);
    RewardPopup* reward = Top<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(level->currentPopups.back()->name(), "RewardPopup_MREC");
    EXPECT_EQ(reward->bodyText->text(),
              "Congratulations, your reward for completing a level is " + std::to_string(win->prize) + " Coins");
    EXPECT_EQ(reward->OkButton->text(), "Accept");
    EXPECT_EQ(reward->doubleCoins->text(), "Get " + std::to_string(2 * win->prize) + " Coins");
    ExpectStacksTrue("the reward over the win");
}

// Accepting the reward: remote rule x special layout x a video paid lately x the double watched
// x the removal of ads bought. Coins in prizes, paid by the accept itself ("now") or by the answer
// of the video it asks for ("after a video").
TEST_F(WinPopupTest, TheAcceptMatrixPaysAtOnceAfterAVideoOrDoubled) {
    struct Case {
        const char* name;
        Rules rules;
        bool recentVideo;  // a rewarded video was paid within the cooldown
        bool doubled;      // the reward popup's own video was watched first
        bool noAds;
        int now;           // prizes paid by the accept
        int afterVideo;    // prizes paid once the video after accepting is watched
        const char* popup;
    };
    // The recent video changes the result in one pairing only, the simple layout with a video
    // after accepting: the prize moves from after the video (0, 1) to the accept itself (1, 0).
    // The special layout asks for its video even then, and in the no-ads variant it does not raise
    // the prize to two.
    const Case cases[] = {
        // The ad variant.
        {"no video after accept", {false, false}, false, false, false, 1, 0, "RewardPopup_MREC"},
        {"no video after accept, recent video", {false, false}, true, false, false, 1, 0, "RewardPopup_MREC"},
        {"no video after accept, special", {false, true}, false, false, false, 2, 0, "RewardPopup_MREC"},
        {"no video after accept, special, recent video", {false, true}, true, false, false, 2, 0, "RewardPopup_MREC"},
        {"no video after accept, doubled", {false, false}, false, true, false, 2, 0, "RewardPopup_MREC"},
        {"no video after accept, doubled, recent video", {false, false}, true, true, false, 2, 0, "RewardPopup_MREC"},
        {"no video after accept, special, doubled", {false, true}, false, true, false, 2, 0, "RewardPopup_MREC"},
        {"no video after accept, special, doubled, recent", {false, true}, true, true, false, 2, 0, "RewardPopup_MREC"},
        {"video after accept", {true, false}, false, false, false, 0, 1, "RewardPopup_MREC"},
        {"video after accept, recent video", {true, false}, true, false, false, 1, 0, "RewardPopup_MREC"},
        {"video after accept, special", {true, true}, false, false, false, 0, 2, "RewardPopup_MREC"},
        {"video after accept, special, recent video", {true, true}, true, false, false, 0, 2, "RewardPopup_MREC"},
        {"video after accept, doubled", {true, false}, false, true, false, 2, 0, "RewardPopup_MREC"},
        {"video after accept, doubled, recent video", {true, false}, true, true, false, 2, 0, "RewardPopup_MREC"},
        {"video after accept, special, doubled", {true, true}, false, true, false, 2, 0, "RewardPopup_MREC"},
        {"video after accept, special, doubled, recent", {true, true}, true, true, false, 2, 0, "RewardPopup_MREC"},
        // The no-ads variant: a video whatever the rules, unless the double was watched.
        {"no ads", {true, false}, false, false, true, 0, 1, "RewardPopup"},
        {"no ads, recent video", {true, false}, true, false, true, 0, 1, "RewardPopup"},
        {"no ads, special", {true, true}, false, false, true, 0, 1, "RewardPopup"},
        {"no ads, special, recent video", {true, true}, true, false, true, 0, 1, "RewardPopup"},
        {"no ads, no video after accept", {false, false}, false, false, true, 0, 1, "RewardPopup"},
        {"no ads, no video after accept, special", {false, true}, true, false, true, 0, 1, "RewardPopup"},
        {"no ads, doubled", {true, false}, false, true, true, 2, 0, "RewardPopup"},
        {"no ads, doubled, no video after accept, special", {false, true}, true, true, true, 2, 0, "RewardPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules(c.rules);
        Prefs::SetInt(Keys::IAP_NoAds, c.noAds ? 1 : 0);
        // The current time lies inside the 120 seconds of the cooldown and MinValue far outside
        // it. It is set before the win, so the reward popup sees it from its opening on.
        VarnockManager::instance->previousDateTimeRewarded =
            c.recentVideo ? Engine::DateTime::Now() : Engine::DateTime::MinValue;
        WinPopup* win = nullptr;
        RewardPopup* reward = WinToTheReward(win);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(level->currentPopups.back()->name(), c.popup);
        EXPECT_EQ(reward->IsMRECOptionEnabled, !c.noAds);
        // The wheel decides the prize anew in each round, so the expected sums are multiples of
        // it. The coins are read after the wheel has stopped and before anything is accepted.
        const int prize = win->prize;
        const int before = Coins();

        // The answer is held back so that coins paid by the accept can be told from coins paid by
        // the video. In the case "video after accept, special" a prize of 20 gives 0 coins at
        // first and 40 once Answer has run.
        scriptedAds->answerLater = true;
        if (c.doubled) {
            // The double's video, watched: the popup accepts with the double set.
            reward->ShowRV();
            ASSERT_EQ(scriptedAds->requests, 1);
            // This answer belongs to the doubling video and leads to the accept inside the popup,
            // so AcceptPopUp is not called in this branch.
            scriptedAds->Answer(true, true);
        } else {
            reward->AcceptPopUp();
        }
        // The doubling video is itself one request and is taken off, leaving only what the accept
        // asked for. A watched double must bring this to 0, as no second video may follow it.
        const int requestsByAccept = scriptedAds->requests - (c.doubled ? 1 : 0);
        EXPECT_EQ(Coins() - before, c.now * prize) << "paid by the accept";
        EXPECT_EQ(requestsByAccept, c.afterVideo > 0 ? 1 : 0) << "videos asked for by the accept";
        // It is called in every case, also where the accept asked for no video. There the total
        // must stay at what was already paid, which shows that a stray answer does not pay twice.
        scriptedAds->Answer(true, true);
        EXPECT_EQ(Coins() - before, (c.now + c.afterVideo) * prize) << "paid in all";
        h.RunFor(0.7);
        EXPECT_NE(Top<WinPopup>(), nullptr) << "the reward popup has closed, over the win";
        EXPECT_FALSE(AlertShown());
        ExpectStacksTrue(c.name);

        // The next case on a fresh win.
        win->Close();
        h.RunFor(0.7);
        // The script's state lasts through the whole test; without this the next case would start
        // with an old request count and its check for exactly one request would fail.
        scriptedAds->answerLater = false;
        scriptedAds->requests = 0;
    }
}

// The answer of the video after accepting: watched, closed early, or none could be shown (then the
// "Error" alert, and the single prize all the same, never the double).
TEST_F(WinPopupTest, EveryAnswerOfTheVideoAfterAcceptingPaysAsItSays) {
    struct Case {
        const char* name;
        bool special, noAds, adsOn;
        bool success, rewarded;
        int prizes;
        bool alert;
    };
    // The success column says whether a video could be shown and rewarded whether it was watched
    // to the end, so closing early is true and false. Only a failure to show brings the alert, and
    // it pays one prize even in the special layout, where watching pays two.
    const Case cases[] = {
        {"watched", false, false, true, true, true, 1, false},
        {"watched, special", true, false, true, true, true, 2, false},
        {"watched, no ads", false, true, true, true, true, 1, false},
        {"closed early", false, false, true, true, false, 0, false},
        {"closed early, special", true, false, true, true, false, 0, false},
        {"closed early, no ads", false, true, true, true, false, 0, false},
        {"none to show", false, false, true, false, false, 1, true},
        {"none to show, special", true, false, true, false, false, 1, true},
        {"none to show, no ads", false, true, true, false, false, 1, true},
        {"ads off", false, false, false, false, false, 1, true},
        {"ads off, special", true, false, false, false, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules({true, c.special});
        Prefs::SetInt(Keys::IAP_NoAds, c.noAds ? 1 : 0);
        scriptedAds->AdsActivate = c.adsOn;
        scriptedAds->success = c.success;
        scriptedAds->reward = c.rewarded;
        VarnockManager::instance->previousDateTimeRewarded = Engine::DateTime::MinValue;
        WinPopup* win = nullptr;
        RewardPopup* reward = WinToTheReward(win);
        ASSERT_NE(reward, nullptr);
        const int before = Coins();
        // Here answerLater stays false, so the video is answered within this call and the coins,
        // the alert and the flag can be checked directly after it.
        reward->AcceptPopUp();
        EXPECT_EQ(Coins() - before, c.prizes * win->prize);
        EXPECT_EQ(AlertShown(), c.alert);
        // With ads switched off no request reaches the script, yet the player is treated as when
        // no video could be shown: the alert and a single prize.
        EXPECT_EQ(scriptedAds->requests, c.adsOn ? 1 : 0);
        EXPECT_FALSE(SkipItToggleHandler::IsRewardGivenOnWin) << "cleared by the answer";
        h.RunFor(0.7);
        ExpectStacksTrue(c.name);
        if (c.alert) {
            ASSERT_EQ(level->currentPopups.back()->name(), "AlertPopup") << "the alert is on top, over the win";
            EXPECT_EQ(Top<Ostrevan::Game::Popups::AlertPopup>()->bodyText->text(), "Error loading rewarded video");
            // The alert lies above the win popup and must go first, or the check for the win on
            // top further down would fail.
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
        // A watched video after a simple accept is the one the rewarded cooldown counts from.
        if (c.success && c.rewarded && !c.special && !c.noAds) {
            // The stored time was set to MinValue before the win, so a value under five seconds
            // can only have been written by this accept. The margin allows for the time the test
            // itself takes.
            EXPECT_LT(SecondsSinceRewarded(), 5.0);
        }
        ASSERT_NE(Top<WinPopup>(), nullptr);
        win->Close();
        h.RunFor(0.7);
        scriptedAds->requests = 0;
    }
}

TEST_F(WinPopupTest, DecliningPaysOnlyTheSpecialLayoutsSinglePrize) {
    struct Case {
        const char* name;
        bool special, noAds;
        int prizes;
    } cases[] = {
        {"simple", false, false, 0},
        {"special", true, false, 1},
        {"no ads", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules({true, c.special});
        Prefs::SetInt(Keys::IAP_NoAds, c.noAds ? 1 : 0);
        WinPopup* win = Win();
        RunToTheWheelsEnd(win);
        RewardPopup* reward = Top<RewardPopup>();
        ASSERT_NE(reward, nullptr);
        // The special buttons may be absent from a variant, so a null reference is read as not
        // shown. The no-ads variant must not show them even when the rule asks for them.
        EXPECT_EQ(reward->SpecialButtons && reward->SpecialButtons->activeSelf(), c.special && !c.noAds);
        const int before = Coins();
        reward->DeclinePopUp();
        // The accept straight after the decline stands for a second tap while the popup is still
        // closing. It must add nothing, so the special layout stays at one prize and the others at
        // none.
        reward->AcceptPopUp();
        EXPECT_EQ(Coins() - before, c.prizes * win->prize) << "a decline, and nothing more for the accept after it";
        EXPECT_EQ(scriptedAds->requests, 0);
        h.RunFor(0.7);
        EXPECT_NE(Top<WinPopup>(), nullptr);
        win->Close();
        h.RunFor(0.7);
    }
}

TEST_F(WinPopupTest, TheSpecialLayoutNamesBothPrizesAndTheAdThatMayFollow) {
    UseRules({true, true});
    WinPopup* win = Win();
    RunToTheWheelsEnd(win);
    RewardPopup* reward = Top<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    // The two groups of buttons exclude each other, so both are checked: showing the special one
    // without hiding the simple one would leave two sets on the popup.
    EXPECT_FALSE(reward->SimpleButtons->activeSelf());
    EXPECT_TRUE(reward->SpecialButtons->activeSelf());
    EXPECT_EQ(reward->singleCoins->text(), "Get " + std::to_string(win->prize) + " Coins");
    EXPECT_EQ(reward->doubleCoins->text(), "Get " + std::to_string(2 * win->prize) + " Coins");
    // A first interstitial is due (none shown yet, "next_level" above 0): the note shows.
    EXPECT_TRUE(win->showInterstitialAds);
    EXPECT_TRUE(reward->shortAdText->activeSelf());
}

TEST_F(WinPopupTest, TheVideoMarksShowOnlyWhenAVideoFollowsTheAccept) {
    struct Case {
        const char* name;
        Rules rules;
        bool recentVideo, marks;
    } cases[] = {
        {"video after accept", {true, false}, false, true},
        {"video after accept, recent video", {true, false}, true, false},
        {"no video after accept", {false, false}, false, false},
        {"special", {true, true}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseRules(c.rules);
        VarnockManager::instance->previousDateTimeRewarded =
            c.recentVideo ? Engine::DateTime::Now() : Engine::DateTime::MinValue;
        WinPopup* win = Win();
        RunToTheWheelsEnd(win);
        RewardPopup* reward = Top<RewardPopup>();
        ASSERT_NE(reward, nullptr);
        // The three marks are expected to agree, because they announce the same video. They follow
        // the accept matrix: a recent video removes them in the simple layout but not in the
        // special one.
        EXPECT_EQ(reward->acceptRvIcon->activeSelf(), c.marks);
        EXPECT_EQ(reward->longAdText->activeSelf(), c.marks);
        EXPECT_EQ(reward->RvIcon->gameObject()->activeSelf(), c.marks);
        // Declining takes the reward popup away without asking for a video, so the win popup can
        // be closed and the next case starts with neither on the stack.
        reward->DeclinePopUp();
        h.RunFor(0.7);
        win->Close();
        h.RunFor(0.7);
    }
}

TEST_F(WinPopupTest, EveryTenthLevelPaysAfterAVideoWithoutTheRewardPopup) {
    // Level 20 is a tenth level, and next_level becomes 21 as if it had just been unlocked.
    WinLevel(20, 21);
    struct Case {
        const char* name;
        bool success, rewarded;
        int prizes;
        bool alert;
    } cases[] = {
        {"watched", true, true, 1, false},
        {"closed early", true, false, 0, false},
        {"none to show", false, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pending answer opens a gap in which the request, the flag and the remembered prize
        // can be seen. The answer clears the flag, so with an immediate one it would be down again
        // before the test could look.
        scriptedAds->answerLater = true;
        level->openings.clear();
        WinPopup* win = Win();
        RunToTheWheelsEnd(win);
        EXPECT_EQ(Top<WinPopup>(), win) << "no reward popup";
        EXPECT_EQ(scriptedAds->requests, 1) << "the video is asked for at once";
        EXPECT_TRUE(SkipItToggleHandler::IsRewardGivenOnWin);
        // There is no reward popup here to hold the prize while the video runs; the amount is kept
        // in this static value until the answer decides whether it is paid.
        EXPECT_EQ(SkipItToggleHandler::RewardedOnResultScreen, win->prize);
        const int before = Coins();
        scriptedAds->Answer(c.success, c.rewarded);
        EXPECT_EQ(Coins() - before, c.prizes * win->prize);
        EXPECT_FALSE(SkipItToggleHandler::IsRewardGivenOnWin);
        EXPECT_EQ(AlertShown(), c.alert);
        h.RunFor(0.7);
        // The number of popups left differs: the case without a video has an alert over the win,
        // the others the win alone. Closing until the stack is empty serves both, and the pause
        // lets each closing finish.
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
        scriptedAds->requests = 0;
    }
    // With tickets standing in for videos the reward popup is offered as on any level.
    SkipItToggleHandler::SetIsSkipItToggleEnabled(true);
    scriptedAds->answerLater = false;
    WinPopup* win = Win();
    RunToTheWheelsEnd(win);
    EXPECT_NE(Top<RewardPopup>(), nullptr);
}

TEST_F(WinPopupTest, AtLevelTenTheFirstRewardIsTheSkipItTutorialAndTheCloseButtonsTicket) {
    // The ten in the test's name is next_level, not the level played: winning level 9 unlocks 10,
    // and that is what brings up the tutorial offer.
    WinLevel(9, 10);
    // Accepting opens the tutorial and pays nothing.
    WinPopup* win = Win();
    RunToTheWheelsEnd(win);
    RewardPopup* reward = Top<RewardPopup>();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->NoThanksBtn->activeSelf()) << "no way to decline at level 10";
    EXPECT_TRUE(reward->closeBtn->gameObject()->activeSelf());
    int before = Coins();
    reward->AcceptPopUp();
    // The prize is not lost by paying nothing here. It is kept in RewardedOnResultScreen, as the
    // next check shows, while the tutorial takes over.
    EXPECT_EQ(Coins(), before);
    EXPECT_EQ(SkipItToggleHandler::RewardedOnResultScreen, win->prize);
    h.RunFor(0.7);
    ASSERT_FALSE(level->currentPopups.empty());
    EXPECT_EQ(level->currentPopups.back()->name(), "SkipItTutorial") << "the tutorial opens on top";
    ExpectStacksTrue("tutorial");
    while (!level->currentPopups.empty()) {
        level->CloseCurrentPopup();
        h.RunFor(0.7);
    }

    // The close button gives one ticket, once.
    const int tickets = Tickets();
    // Round 0 gives the ticket and round 1 repeats the same tap with the ticket already given. The
    // expected count is tickets + 1 both times, so a second ticket in round 1 would fail.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        WinPopup* again = Win();
        RunToTheWheelsEnd(again);
        RewardPopup* offer = Top<RewardPopup>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->NoThanksBtn->activeSelf(), round == 1) << "declining comes back with the ticket given";
        before = Coins();
        h.RunFor(0.5);
        ASSERT_TRUE(h.TapOn("Canvas/RewardPopup_MREC/Panel/CloseButton"));
        h.RunFor(0.7);
        EXPECT_EQ(Tickets(), tickets + 1);
        // This stored value records that the ticket was given. It survives the popup, which is how
        // the second round can offer the decline button again and give nothing for the close.
        EXPECT_EQ(Prefs::GetInt("skip_it_reward"), 1);
        EXPECT_EQ(Coins(), before);
        EXPECT_EQ(Top<WinPopup>(), again);
        again->Close();
        h.RunFor(0.7);
    }
}

TEST_F(WinPopupTest, AtLevelTenAWatchedDoubleIsPaidBeforeTheTutorial) {
    WinLevel(9, 10);
    WinPopup* win = nullptr;
    RewardPopup* reward = WinToTheReward(win);
    ASSERT_NE(reward, nullptr);
    const int before = Coins();
    // The script answers at once with a watched video, so by the time this call returns the accept
    // has run as well and the coins can be compared.
    reward->ShowRV();  // watched: the popup accepts with the double set
    // The exact sum matters: a prize of 20 must add 40, neither 20 more for the accept nor nothing
    // because the tutorial replaces the payment.
    EXPECT_EQ(Coins(), before + 2 * win->prize);
    h.RunFor(0.7);
    ASSERT_FALSE(level->currentPopups.empty());
    EXPECT_EQ(level->currentPopups.back()->name(), "SkipItTutorial");
    ExpectStacksTrue("tutorial after the double");
}

TEST_F(WinPopupTest, TheWinAndItsStarsCountForTheMissionsOnAFirstWinOnly) {
    // The stars column lists the reports in the order they are made, with THREE_STAR ahead of
    // TWO_STAR. The last two rows win a level again; in the final one the last level won equals
    // the level played, which already counts as a replay.
    struct Case {
        const char* name;
        int score;  // thresholds 100, 200, 300
        int lastWon, nextLevel;
        std::vector<eMissionType> stars;
    } cases[] = {
        {"three stars", 350, 0, kMovesLevel + 1,
         {eMissionType::TOTAL_STAR, eMissionType::ONE_STAR, eMissionType::THREE_STAR, eMissionType::TWO_STAR}},
        {"two stars", 250, 0, kMovesLevel + 1, {eMissionType::TOTAL_STAR, eMissionType::ONE_STAR, eMissionType::TWO_STAR}},
        {"one star", 150, 0, kMovesLevel + 1, {eMissionType::TOTAL_STAR, eMissionType::ONE_STAR}},
        {"no star", 50, 0, kMovesLevel + 1, {}},
        {"an older level again", 350, kMovesLevel + 5, kMovesLevel + 6, {}},
        {"the newest level again", 350, kMovesLevel, kMovesLevel + 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt("Data_Level_Normal_Last", c.lastWon);
        Prefs::SetInt(Keys::next_level, c.nextLevel);
        // The engine lives on between wins, so old reports are dropped before the popup opens and
        // makes the new ones.
        missions->reports.clear();
        WinPopup* win = Win(c.score);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(Reports(eMissionType::LEVEL), 1) << "every win counts once";
        std::vector<eMissionType> seen;
        for (const auto& r : missions->reports)
            if (r.type != eMissionType::LEVEL) seen.push_back(r.type);
        // Whole lists are compared, so a report that is missing, extra or out of order fails. A
        // replay with 350 points still earns three stars but must report none of them.
        EXPECT_EQ(seen, c.stars);
        if (!c.stars.empty()) {
            // Index 1 relies on LEVEL being reported first and TOTAL_STAR next. Integer division
            // turns the score into stars: 350 / 100 is 3 and 150 / 100 is 1. The check for an
            // empty list keeps the index in range when only LEVEL was reported.
            EXPECT_EQ(missions->reports[1].starCount, c.score / 100) << "TOTAL_STAR carries the stars";
        }
        // The replay table and text for a level won before.
        EXPECT_EQ(win->PickerWheelGame->wheelPieces.size(),
                  (c.lastWon >= kMovesLevel ? win->wheelPieces_Win_After : win->wheelPieces_Win_Fist).size());
        // The boundary is the level itself: a last won level equal to kMovesLevel makes this a
        // replay, a lower one a first win.
        EXPECT_EQ(win->isFirstWin, c.lastWon < kMovesLevel);
        win->Close();
        h.RunFor(0.7);
    }
}

TEST_F(WinPopupTest, TheStarsNotWonAreGreyedAndTheyArriveOneByOne) {
    WinPopup* win = Win(150);  // one star
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->stars, 1);
    // The star that was won is compared for being different, since only the greyed sprite is known
    // here; the other two must be exactly that sprite.
    EXPECT_NE(win->star1->sprite(), win->disabledStarSprite);
    EXPECT_EQ(win->star2->sprite(), win->disabledStarSprite);
    EXPECT_EQ(win->star3->sprite(), win->disabledStarSprite);
    EXPECT_FALSE(win->star2Particles->gameObject()->activeSelf());
    EXPECT_FALSE(win->star3WhiteParticles->gameObject()->activeSelf());
    h.Step(2);
    // An exact zero is expected, because after two frames the growth of the first star has not
    // begun.
    EXPECT_EQ(win->star1->transform().localScale().x, 0.0f) << "not yet";
    h.RunFor(0.5);
    EXPECT_GT(win->star1->transform().localScale().x, 0.5f);
    EXPECT_LT(win->star3->transform().localScale().x, 0.1f) << "one after the other";
    h.RunFor(1.0);
    // The third star was not won and still grows to full size, so a greyed star takes part in the
    // arrival like the others.
    EXPECT_NEAR(win->star3->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(WinPopupTest, TheFirstWinsAttributionEventGoesWithTheAdVariantAndTheFlagIsSpentOnEveryPath) {
    struct Case {
        const char* name;
        bool noAds;
        int level;
        int events;
    } cases[] = {
        {"ad variant", false, kMovesLevel, 1},
        {"no ads", true, kMovesLevel, 0},
        {"every tenth level", false, 20, 0},
    };
    // One file is enough for the loop, but each case loads its level again with UseLevel, as the
    // third one plays level 20 instead of the fixture's.
    WriteLevel(20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(Keys::IAP_NoAds, c.noAds ? 1 : 0);
        VarnockManager::instance->lastSelectedLevel = c.level;
        UseLevel(c.level);
        // The first two cases play the same level, so its score is removed in each round. With no
        // score stored the win counts as new and raises isNewLevelPlayedForRewards.
        Prefs::DeleteKey(Keys::level_score_(c.level));  // never won
        Engine::Sdk::Fakes::Attribution().events.clear();
        WinPopup* win = Win();
        EXPECT_TRUE(level->isNewLevelPlayedForRewards);
        RunToTheWheelsEnd(win);
        // The flag must be down even where no event was sent. If the no-ads path or the tenth
        // level left it up, a later win could report a first win that was not one.
        EXPECT_FALSE(level->isNewLevelPlayedForRewards) << "spent";
        EXPECT_EQ(Engine::Sdk::Fakes::Attribution().Count(AttributionEvents::dailyreward.token()),
                  static_cast<size_t>(c.events));
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
    }
}

TEST_F(WinPopupTest, AnInterstitialIsDueOnlyPastItsLevelAndItsCooldown) {
    struct Case {
        const char* name;
        int nextLevel, afterLevel;
        double secondsSinceLast;
        bool show, noAds;
        bool due, videoMark;
    } cases[] = {
        {"due", 5, 3, 100, true, false, true, true},
        {"at the level it starts after", 3, 3, 100, true, false, false, false},
        {"within the cooldown", 5, 3, 30, true, false, false, false},
        {"not asked", 5, 3, 100, false, false, false, false},
        {"no ads: due, no mark", 5, 3, 100, true, true, true, false},
    };
    // One win popup serves all the cases. UpdateRewardedAdsValue works out the answer again from
    // the stored values, so nothing has to be reopened.
    WinPopup* win = Win();
    ASSERT_NE(win, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(Keys::next_level, c.nextLevel);
        Prefs::SetInt(Keys::IAP_NoAds, c.noAds ? 1 : 0);
        SDKInitialization::InterstitialAdAfterLevel = c.afterLevel;
        // The cooldown is 60 seconds, so a last ad 100 seconds ago is far enough back and one 30
        // seconds ago is not.
        VarnockManager::instance->previousDateTime =
            Engine::DateTime::Now() - Engine::TimeSpan::FromSeconds(c.secondsSinceLast);
        win->UpdateRewardedAdsValue(c.show);
        // The level has to be strictly above the limit: next_level 5 with a limit of 3 is due, 3
        // with 3 is not. Having removed the ads does not change this answer, only the mark checked
        // next.
        EXPECT_EQ(win->ShowInterstitialAds(), c.due);
        EXPECT_EQ(win->rvIcon->activeSelf(), c.videoMark);
    }
    // Paying with an interstitial: shown only when due with ads on and not removed.
    Prefs::SetInt(Keys::IAP_NoAds, 0);
    Prefs::SetInt(Keys::next_level, 5);
    // MinValue makes the cooldown long past, so the popup is due again before the payment is
    // tried.
    VarnockManager::instance->previousDateTime = Engine::DateTime::MinValue;
    win->UpdateRewardedAdsValue(true);
    const int before = Coins();
    win->ShowInterstitial(40);
    EXPECT_EQ(Coins(), before + 40);
    EXPECT_TRUE(h.Logged("InitAds: interstitial requested"));
    // Showing the ad starts the cooldown anew, so asking directly afterwards must say no although
    // the level has not changed.
    EXPECT_FALSE(win->ShowInterstitialAds()) << "not due again after one";
}

TEST_F(WinPopupTest, ReplayNeedsALifeOrInfiniteLives) {
    struct Case {
        const char* name;
        int lives;
        bool infinite;
        bool replays;
    } cases[] = {
        {"a life", 2, false, true},
        {"no life", 0, false, false},
        {"no life, infinite lives running", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(Keys::Data_Lives, c.lives);
        if (c.infinite) CountDownMeterManager::instance->ActivateInfiniteLives(1);
        // For the first two rows this also makes sure that no infinite lives are running, or a
        // replay without a life would prove nothing. The row that starts them comes last, so they
        // cannot reach the others.
        EXPECT_EQ(CountDownMeterManager::instance->infiniteLivesActive, c.infinite);
        WinPopup* win = Win();
        RunToTheWheelsEnd(win);
        Top<RewardPopup>()->DeclinePopUp();
        h.RunFor(0.7);
        // The win and its reward popup are already in the record. Emptying it leaves only what the
        // Replay button opens.
        level->openings.clear();
        ASSERT_TRUE(h.TapOn("Canvas/WinPopup/Panel/PanelButtons/ReplayButton"));
        h.RunFor(0.4);
        const std::vector<std::string> opened = Opened();
        if (c.replays) {
            // The stack is searched for the win popup instead of being expected empty, so the
            // check does not depend on what else may be open once the replay has begun.
            for (const std::string& open : OpenPopupNames()) EXPECT_NE(open, "WinPopup") << "the win popup has closed";
            EXPECT_TRUE(std::find(opened.begin(), opened.end(), PopupTable::BuyLivesPopup.path()) == opened.end());
        } else {
            // The first list holds table paths and must contain this one opening only. The second
            // holds object names and shows that the win popup stays beneath the offer of lives.
            EXPECT_EQ(opened, std::vector<std::string>{PopupTable::BuyLivesPopup.path()});
            EXPECT_EQ(OpenPopupNames(), (std::vector<std::string>{"WinPopup", "BuyLivesPopup"}));
        }
        ExpectStacksTrue(c.name);
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
    }
}

TEST_F(WinPopupTest, AWheelWithoutATableShowsTheButtonsAndOffersNothing) {
    // The tables are deleted from the test's temporary folder before the win opens, so the popup
    // meets the missing file when it sets up its wheel.
    std::filesystem::remove_all(h.tempDir() / "assets" / "Wheels");
    WinPopup* win = Win();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(h.Logged("Wheels/WinFirst"));
    const int before = Coins();
    // The run is just longer than the 1.2 seconds before a spin. There is no turn to wait for, so
    // the buttons have to be there without the extra second.
    h.RunFor(1.5);
    EXPECT_TRUE(win->PanelButtons->activeSelf());
    EXPECT_EQ(Top<WinPopup>(), win) << "no reward to offer";
    EXPECT_EQ(Coins(), before);
    // Without a prize nothing may be paid and no video asked for; the player is left with the
    // buttons and can go on.
    EXPECT_EQ(scriptedAds->requests, 0);
}

TEST_F(WinPopupTest, ContinueGoesToTheLevelMapAfterADueInterstitial) {
    WinPopup* win = Win();
    RunToTheWheelsEnd(win);
    Top<RewardPopup>()->DeclinePopUp();
    h.RunFor(0.7);
    // This makes sure the ad is really due before the button is tapped; otherwise the request
    // expected in the log could be missing for another reason.
    EXPECT_TRUE(win->ShowInterstitialAds()) << "declining leaves the first interstitial due";
    ASSERT_TRUE(h.TapOn("Canvas/WinPopup/Panel/PanelButtons/MapButton"));
    h.RunFor(1.0);
    EXPECT_TRUE(h.Logged("InitAds: interstitial requested"));
    // Both results belong together: the interstitial was asked for, and it did not keep the map
    // from loading within the second.
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "LevelScene");
}

}  // namespace
