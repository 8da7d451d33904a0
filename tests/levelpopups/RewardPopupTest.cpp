// The reward popup on its own, as its owner opens it: the way to level 10, the balances, accept
// and decline counting once, the double for a video (paid through accept, then closing), the ad
// panel's loading text, and the removal of ads bought from it.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/features/RewardPopup.h"
#include "game/services/InitAds.h"
#include "game/services/Purchaser.h"
#include "platform/ui/Slider.h"

namespace {

using namespace LevelPopupsTest;
using Engine::Prefs;
namespace Keys = Ostrevan::Game::Common::Keys;

// Plays the part of the popup's owner: it subscribes to the two answers, counts them, and closes
// the popup itself where an answer leaves it open. Answers come from direct calls or a tap, while
// the ads facade and the store are driven through their static flags and events. Those flags
// outlive a popup, so a test clears the one it is about to check before the action that should set
// it.
class RewardPopupTest : public LevelFixture {
protected:
    // The ad variant, its listeners counting.
    RewardPopup* OpenReward(bool withMrec = true) {
        // The variant is chosen twice, by the table entry and by the flag, and the flag is set in
        // the setup callback so that it is in place before the popup starts.
        RewardPopup* popup = Open(withMrec ? PopupTable::RewardPopup_MREC : PopupTable::RewardPopup,
                                  [withMrec](RewardPopup* p) { p->IsMRECOptionEnabled = withMrec; });
        if (!popup) return nullptr;
        // The double flag is copied at the moment of accepting, because after a watched video the
        // popup closes and may be gone when the test looks.
        popup->Accept.Subscribe(popup, [this, popup] {
            ++accepts;
            doubledWhenAccepted = popup->doubleReward;
        });
        popup->NoThanks.Subscribe(popup, [this] { ++declines; });
        return popup;
    }
    // Searches the level's open popups by name, so it can be asked after the popup object is gone.
    bool IsOpen(const char* name) const {
        for (const std::string& open : OpenPopupNames())
            if (open == name) return true;
        return false;
    }

    // These belong to the test and not to one popup: they add up over several popups unless a case
    // sets them back to 0.
    int accepts = 0, declines = 0;
    bool doubledWhenAccepted = false;
};

TEST_F(RewardPopupTest, TheWayToLevelTenAndTheBalancesShow) {
    // The range ends at 10: that level still shows the way, full at "10/10", and 11 hides it. The
    // label of the hidden case is never read.
    struct Case {
        int nextLevel;
        bool shown;
        const char* label;
    } cases[] = {{4, true, "4/10"}, {10, true, "10/10"}, {11, false, nullptr}};
    Prefs::SetInt(Keys::Data_Currency_Coins, 1234);
    Prefs::SetInt(Keys::Data_Currency_Skipit, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextLevel);
        Prefs::SetInt(Keys::next_level, c.nextLevel);
        RewardPopup* popup = OpenReward();
        ASSERT_NE(popup, nullptr);
        h.Step(2);
        EXPECT_EQ(popup->showSkipItGO->activeSelf(), c.shown);
        if (c.shown) {
            // The slider holds the level itself, 4 for level 4, and not a fraction of the way.
            EXPECT_EQ(popup->skipItSlider->value(), static_cast<float>(c.nextLevel));
            EXPECT_EQ(popup->levelText->text(), c.label);
        }
        EXPECT_EQ(popup->coinsText->text(), "1234");
        EXPECT_EQ(popup->skipItText->text(), "7");
        EXPECT_TRUE(RewardPopup::IsRewardedPopupOn);
        // 1234 and 6 make 1240, read without running a frame, so the text has to be redrawn inside
        // the purchase call.
        VarnockManager::instance->coinsSystem->BuyCoins(6);
        EXPECT_EQ(popup->coinsText->text(), "1240") << "redrawn on every purchase";
        EXPECT_FALSE(popup->rvGroup->activeSelf());
        popup->Close();
        h.RunFor(0.7);
        // The flag is static, so one left on by a closed popup would still be seen after it.
        EXPECT_FALSE(RewardPopup::IsRewardedPopupOn);
        // Takes the 6 coins back, because the balance is set only once, before the loop, and the
        // next case expects 1234 again.
        VarnockManager::instance->coinsSystem->SpendCoins(6);
    }
}

TEST_F(RewardPopupTest, AcceptAndDeclineCountOncePerPopup) {
    struct Case {
        const char* name;
        std::vector<bool> taps;  // true: accept, false: decline
        int accepts, declines;
    } cases[] = {
        {"accept twice", {true, true}, 1, 0},
        {"decline twice", {false, false}, 0, 1},
        {"decline after accept", {true, false}, 1, 0},
        {"accept after decline", {false, true}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accepts = declines = 0;
        // Cleared for each case, so that a true value below comes from this popup's answer.
        InitAds::isMRECDestroyed = false;
        RewardPopup* popup = OpenReward();
        ASSERT_NE(popup, nullptr);
        // Both calls are made with no frame between them, so the second meets a popup that is
        // still open. The first answer wins: accept then decline gives 1 and 0, decline then
        // accept gives 0 and 1.
        for (bool accept : c.taps) accept ? popup->AcceptPopUp() : popup->DeclinePopUp();
        EXPECT_EQ(accepts, c.accepts);
        EXPECT_EQ(declines, c.declines);
        EXPECT_TRUE(InitAds::isMRECDestroyed) << "the ad panel goes with the answer";
        EXPECT_TRUE(IsOpen("RewardPopup_MREC")) << "the owner closes it";
        popup->Close();
        h.RunFor(0.7);
    }
}

TEST_F(RewardPopupTest, AWatchedDoubleAcceptsOnceWithTheDoubleThenCloses) {
    struct Case {
        const char* name;
        // The first two values script the ad: whether it was shown, and whether it earned the
        // reward. Only both together accept; an ad that was shown but left early gives nothing and
        // raises no alert, and one that could not be shown raises the alert.
        bool success, rewarded;
        bool accepted, open, alert;
    } cases[] = {
        {"watched", true, true, true, false, false},
        {"closed early", true, false, false, true, false},
        {"none to show", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        accepts = 0;
        doubledWhenAccepted = false;
        InitAds::isMRECDestroyed = false;
        scriptedAds->success = c.success;
        scriptedAds->reward = c.rewarded;
        RewardPopup* popup = OpenReward();
        ASSERT_NE(popup, nullptr);
        h.RunFor(0.4);
        // Leaves only the openings that follow the tap, so the search for the alert cannot find an
        // older one.
        level->openings.clear();
        ASSERT_TRUE(h.TapOn("Canvas/RewardPopup_MREC/Panel/SimpleButtons/DoubleButton"));
        h.RunFor(0.7);
        EXPECT_EQ(accepts, c.accepted ? 1 : 0);
        EXPECT_EQ(doubledWhenAccepted, c.accepted);
        // Unlike a plain accept, which leaves the closing to the owner, a double that was paid
        // closes the popup by itself.
        EXPECT_EQ(popup && IsOpen("RewardPopup_MREC"), c.open);
        EXPECT_TRUE(InitAds::isMRECDestroyed) << "in every case";
        bool alert = false;
        for (const auto& o : level->openings) alert |= o.name == PopupTable::AlertPopup.path();
        EXPECT_EQ(alert, c.alert);
        ExpectStacksTrue(c.name);
        // The cases without a reward still have the popup open, and the last may have the alert
        // above it, so closing repeats until the stack is empty.
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
    }
}

TEST_F(RewardPopupTest, TheAdPanelsLoadingTextFollowsTheAdsFacade) {
    RewardPopup* popup = OpenReward();
    ASSERT_NE(popup, nullptr);
    h.Step(2);
    EXPECT_TRUE(popup->mrecLoadingTextGO->activeSelf());
    // The event is static and the text answers inside the call, so no frame is needed before the
    // check.
    InitAds::ShowHideMRECLoadingText.Invoke(false);
    EXPECT_FALSE(popup->mrecLoadingTextGO->activeSelf());
    InitAds::ShowHideMRECLoadingText.Invoke(true);
    EXPECT_TRUE(popup->mrecLoadingTextGO->activeSelf());
    // Once the ad is loaded, showing it hides the text.
    InitAds::isMRECLoaded = true;
    InitAds::ShowMrecAd();
    EXPECT_FALSE(popup->mrecLoadingTextGO->activeSelf());
    // Put back because the flag is static and would make the ad look loaded to later tests.
    InitAds::isMRECLoaded = false;
}

TEST_F(RewardPopupTest, BuyingTheRemovalOfAdsClosesItAndOtherPurchasesOnlyRefresh) {
    Prefs::SetInt(Keys::Data_Currency_Coins, 100);
    RewardPopup* popup = OpenReward();
    ASSERT_NE(popup, nullptr);
    h.Step(2);
    Engine::Sdk::Purchase other;
    other.productId = "coinspack1";
    // Granted before the event is raised, so the refresh it causes can show 100 + 50 = 150.
    VarnockManager::instance->coinsSystem->BuyCoins(50);  // what the store facade grants
    Purchaser::PurchaseSuccessfulWithParameters.Invoke(other);
    h.RunFor(0.7);
    EXPECT_TRUE(IsOpen("RewardPopup_MREC"));
    EXPECT_EQ(popup->coinsText->text(), "150");
    Engine::Sdk::Purchase noAds;
    noAds.productId = "noads";
    InitAds::isMRECDestroyed = false;
    Purchaser::PurchaseSuccessfulWithParameters.Invoke(noAds);
    // The ad panel goes inside the event call, while the popup itself needs the wait below to
    // close.
    EXPECT_TRUE(InitAds::isMRECDestroyed);
    h.RunFor(0.7);
    EXPECT_FALSE(IsOpen("RewardPopup_MREC"));
    // The counters only rise, so a sum of 0 means that neither answer was raised.
    EXPECT_EQ(accepts + declines, 0) << "buying answers nothing for the owner";
}

}  // namespace
