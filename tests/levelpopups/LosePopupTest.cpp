// The lose popup over the fixture's level, opened by the level scene as a lost level opens it:
// its texts, the retry pack's 30 seconds, the level skip (with a ticket, or bought), what the
// store's purchase events do here, and the shop button.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/puzzle/LosePopup.h"
#include "game/services/BuyShopPopup.h"
#include "game/services/Purchaser.h"
#include "platform/engine/Scene.h"

namespace {

using namespace LevelPopupsTest;
using Engine::Prefs;
using Ostrevan::Game::Popups::BuyShopPopup;
using Ostrevan::Game::Popups::LosePopup;
namespace Keys = Ostrevan::Game::Common::Keys;

// Opens the lose popup through the level scene, drives it by taps on canvas paths, direct calls
// and raised store events, and reads the outcome from its texts, the saved preferences and the
// active scene. Preferences and the manager's fields outlive a popup, so the looped cases write
// their starting values before they open one. A case that leaves the level loads the fixture's
// scene again and clears the popup stack before the next begins.
class LosePopupTest : public LevelFixture {
protected:
    // Takes the popup from the back of the stack, so it has to be the last one opened at that
    // moment. Gives nullptr when the stack is empty or its top is gone, which is why callers
    // assert on the result before using it.
    LosePopup* Lose() {
        level->OpenLosePopup();
        if (level->currentPopups.empty() || !level->currentPopups.back()) return nullptr;
        return level->currentPopups.back()->GetComponent<LosePopup>();
    }
    // Raises the plain event first and the one carrying the product id second. It grants nothing
    // itself, so a case that needs a granted ticket has to add it before calling this.
    static void Purchased(const std::string& product) {
        Engine::Sdk::Purchase purchase;
        purchase.productId = product;
        Purchaser::PurchaseSuccessful.Invoke();
        Purchaser::PurchaseSuccessfulWithParameters.Invoke(purchase);
    }
    // Read through the coins system, while the tests set the balance by its preference key; the
    // ticket checks pass only if the two agree.
    int LevelSkips() const { return VarnockManager::instance->coinsSystem->GetLevelSkipIts(); }
    std::string Scene() const { return Engine::SceneManager::GetActiveSceneName(); }
};

TEST_F(LosePopupTest, ItShowsTheLevelTheNextOneAndTheSkipButtonsCaption) {
    struct Case {
        int tickets;
        const char* caption;
    } cases[] = {{2, "Skip Level"}, {0, ""}};  // without tickets, the store's price (none yet)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickets);
        // Written before the popup opens, because the first texts checked below come from this
        // balance.
        Prefs::SetInt(Keys::Data_Currency_LevelSkipIt, c.tickets);
        LosePopup* lose = Lose();
        ASSERT_NE(lose, nullptr);
        h.Step(2);
        EXPECT_EQ(lose->levelText->text(), "Level " + std::to_string(kMovesLevel));
        EXPECT_EQ(lose->currentLevelText->text(), std::to_string(kMovesLevel));
        EXPECT_EQ(lose->nextLevelText->text(), std::to_string(kMovesLevel + 1));
        EXPECT_EQ(lose->levelSkipItText->text(), std::to_string(c.tickets));
        EXPECT_EQ(lose->skipLevelBtnText->text(), c.caption);
        EXPECT_EQ(lose->buySkipLevelPriceText->text(), "");
        // Takes 2 tickets to 3 and 0 to 1. No frame runs before the next check, so the redraw has
        // to happen inside this call; in the second case the caption also turns from empty to
        // "Skip Level".
        VarnockManager::instance->coinsSystem->BuyLevelSkipIts(1);
        EXPECT_EQ(lose->levelSkipItText->text(), std::to_string(c.tickets + 1)) << "redrawn on every purchase";
        EXPECT_EQ(lose->skipLevelBtnText->text(), "Skip Level");
        lose->Close();
        // Gives the closing animation time to end before the next case opens another popup.
        h.RunFor(0.7);
    }
}

TEST_F(LosePopupTest, TheRetryPackIsOfferedForThirtySeconds) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    h.Step();  // it starts
    h.Step();  // its first frame
    EXPECT_EQ(lose->timerText->text(), "29s") << "30 less the frame time, truncated";
    EXPECT_TRUE(lose->retryBoosterPanel->activeSelf());
    // Leaves a little under 0.9 of the 30 seconds, which truncates to "00s" while the offer still
    // stands: the text reaches zero before the panel hides.
    h.RunFor(29.1);
    EXPECT_TRUE(lose->retryBoosterPanel->activeSelf());
    EXPECT_EQ(lose->timerText->text(), "00s");
    // The last frames: the offer reaches 0, and at the next frame with nothing left it hides.
    while (lose->currentRemainingTimer > 0) h.Step();
    // Kept from the frame in which the remaining time ran out, to be compared a second later.
    const std::string last = lose->timerText->text();
    EXPECT_TRUE(lose->retryBoosterPanel->activeSelf());
    h.Step();
    EXPECT_FALSE(lose->retryBoosterPanel->activeSelf());
    h.RunFor(1.0);
    EXPECT_EQ(lose->timerText->text(), last) << "the timer stops";
    EXPECT_FALSE(lose->retryBoosterPanel->activeSelf()) << "for the rest of the popup's life";
}

TEST_F(LosePopupTest, ALevelSkipGivesThreeStarsAndOpensTheNextLevel) {
    // The selection is expected to end on the value next_level had before the skip, with 0 read as
    // 1. Skipping the newest level raises next_level by one and keeps the selection; skipping an
    // older one leaves next_level alone and moves the selection five levels on.
    struct Case {
        const char* name;
        int selected, nextLevel, tickets;
        int expectNext, expectSelected, expectTickets;
    } cases[] = {
        {"the newest level", kMovesLevel, kMovesLevel, 2, kMovesLevel + 1, kMovesLevel, 1},
        {"an older level", kMovesLevel, kMovesLevel + 5, 1, kMovesLevel + 5, kMovesLevel + 5, 0},
        // A fresh player's "next_level" of 0 is level 1.
        {"level 1 of a fresh player", 1, 0, 1, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(Keys::next_level, c.nextLevel);
        Prefs::SetInt(Keys::Data_Currency_LevelSkipIt, c.tickets);
        // The first two cases use the same level, so without this reset the 3 stars of the first
        // would end the frame loop of the second at once.
        Prefs::SetInt(Keys::level_stars_(c.selected), 0);
        // The count keeps growing from case to case, so only the difference is checked.
        const int skipped = Prefs::GetInt("IAP_skip_level");
        VarnockManager::instance->lastSelectedLevel = c.selected;
        // Cleared so that a value left by an earlier case cannot satisfy the check after the skip.
        VarnockManager::instance->unlockedNextLevel = false;
        LosePopup* lose = Lose();
        ASSERT_NE(lose, nullptr);
        h.RunFor(0.5);
        ASSERT_TRUE(h.TapOn("Canvas/LosePopup/Panel/LevelSkip/SkipLevelButton"));
        // The map takes the unlock as it starts (and forgets it), so it is read in the frame the
        // skip is made.
        for (int frame = 0; frame < 18 && Prefs::GetInt(Keys::level_stars_(c.selected)) != 3; ++frame) h.Step();
        // The loop above gives up after 18 frames; a skip that never happened then fails here
        // instead of hanging the test.
        EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(c.selected)), 3);
        EXPECT_EQ(Prefs::GetInt(Keys::next_level), c.expectNext);
        EXPECT_EQ(VarnockManager::instance->lastSelectedLevel, c.expectSelected);
        EXPECT_TRUE(VarnockManager::instance->unlockedNextLevel);
        h.RunFor(0.3);
        EXPECT_EQ(Prefs::GetInt("IAP_skip_level"), skipped + 1);
        EXPECT_EQ(LevelSkips(), c.expectTickets);
        h.RunFor(1.0);
        EXPECT_EQ(Scene(), "LevelScene");
        // Back to the fixture's level for the next case.
        Engine::SceneManager::LoadScene("LevelFixture");
        h.RunFor(1.0);
        // The reloaded level may have opened a popup of its own, which would otherwise lie under
        // the next lose popup.
        if (!level->currentPopups.empty()) level->CloseCurrentPopup();
        h.RunFor(3.0);
    }
}

TEST_F(LosePopupTest, WithoutATicketTheSkipIsBoughtNotTaken) {
    Prefs::SetInt(Keys::Data_Currency_LevelSkipIt, 0);
    // Makes the lost level the newest one, where a skip would raise next_level; an unchanged value
    // therefore proves something.
    Prefs::SetInt(Keys::next_level, kMovesLevel);
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    h.RunFor(0.5);
    ASSERT_TRUE(h.TapOn("Canvas/LosePopup/Panel/LevelSkip/SkipLevelButton"));
    h.RunFor(1.0);
    EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(kMovesLevel)), 0) << "nothing skipped";
    EXPECT_EQ(Prefs::GetInt(Keys::next_level), kMovesLevel);
    // A skip paid with a ticket ends in "LevelScene" within about the same time.
    EXPECT_EQ(Scene(), "LevelFixture");
}

// The store's purchase events while the popup is open: the facade has granted the product; the
// popup starts the level again after a retry pack, skips the level after the level-skip product
// (spending the ticket the facade granted) with one life on top, and ignores everything else.
TEST_F(LosePopupTest, WhatEachPurchaseDoesHere) {
    // Lives and coins are differences from the values before the event, stars and tickets are
    // final values.
    struct Case {
        const char* name;
        const char* product;
        int ticketsGranted;  // by the store facade, before the event
        const char* scene;
        int lives, stars, tickets, coins;
    } cases[] = {
        {"another product", "coinspack1", 0, "LevelFixture", 0, 0, 0, 0},
        {"the retry pack", "retryboosterpack", 0, "GameScene", 0, 0, 0, 0},
        {"the level skip", "iapsetbooster5", 1, "LevelScene", 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(Keys::next_level, kMovesLevel);
        Prefs::SetInt(Keys::level_stars_(kMovesLevel), 0);
        Prefs::SetInt(Keys::Data_Currency_LevelSkipIt, 0);
        LosePopup* lose = Lose();
        ASSERT_NE(lose, nullptr);
        h.RunFor(0.5);
        const int lives = Prefs::GetInt(Keys::Data_Lives);
        const int coins = Coins();
        const int boosters = Prefs::GetInt(Keys::Data_Boosters(0));
        // For the level skip the balance goes from 0 to 1 here and back to 0 when the popup spends
        // the ticket, so the 0 expected below means granted and used. The other cases add 0.
        VarnockManager::instance->coinsSystem->BuyLevelSkipIts(c.ticketsGranted);
        Purchased(c.product);
        // No frame has run since the events, so lives, stars and tickets have to change inside the
        // event handlers; only the scene change is waited for.
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives) - lives, c.lives);
        EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(kMovesLevel)), c.stars);
        EXPECT_EQ(LevelSkips(), c.tickets);
        EXPECT_EQ(Coins() - coins, c.coins) << "the popup grants no coins of its own";
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Boosters(0)), boosters) << "nor boosters";
        h.RunFor(1.0);
        EXPECT_EQ(Scene(), c.scene);
        if (Scene() != "LevelFixture") {
            Engine::SceneManager::LoadScene("LevelFixture");
            h.RunFor(1.0);
        }
        // After "another product" the lose popup itself is still open; after the others it is
        // whatever the reloaded level opened.
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
    }
}

TEST_F(LosePopupTest, TheShopOpensOnItsFirstTabOrSwitchesTheOpenOne) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    h.RunFor(0.5);
    ASSERT_TRUE(h.TapOn("Canvas/LosePopup/Panel/LevelSkip/LevelSkipTickets"));
    h.RunFor(0.5);
    ASSERT_FALSE(level->currentPopups.empty());
    EXPECT_EQ(level->currentPopups.back()->name(), "BuyShopPopup");
    auto* shop = level->currentPopups.back()->GetComponent<BuyShopPopup>();
    EXPECT_EQ(shop->delayTabToOpen, 1);
    // The popup keeps hold of the shop it opened, which is how a second request can reach that
    // same shop.
    EXPECT_EQ(lose->myShop.get(), shop);
    // Called directly while the shop is still open. The tab changes without a frame being run, and
    // the stack stays at two: the lose popup and the shop.
    lose->OpenShopScreen();
    EXPECT_EQ(shop->storeTab, 1) << "the open shop switches";
    EXPECT_EQ(level->currentPopups.size(), 2u) << "and no second shop opens";
}

TEST_F(LosePopupTest, ReplayAndMapLeaveTheLostLevel) {
    LosePopup* lose = Lose();
    ASSERT_NE(lose, nullptr);
    h.RunFor(0.5);
    // Drops the openings recorded so far, leaving only those that follow the replay tap.
    level->openings.clear();
    ASSERT_TRUE(h.TapOn("Canvas/LosePopup/Panel/ReplayButton"));
    h.RunFor(0.3);
    for (const std::string& open : OpenPopupNames()) EXPECT_NE(open, "LosePopup");
    ExpectStacksTrue("replay");
    while (!level->currentPopups.empty()) {
        level->CloseCurrentPopup();
        h.RunFor(0.7);
    }
    // Replay has closed the first popup, so the map button needs a new one; the old pointer is not
    // used again.
    ASSERT_NE(Lose(), nullptr);
    h.RunFor(0.5);
    ASSERT_TRUE(h.TapOn("Canvas/LosePopup/Panel/MapButton"));
    h.RunFor(1.0);
    EXPECT_EQ(Scene(), "LevelScene");
}

}  // namespace
