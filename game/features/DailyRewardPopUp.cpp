/*
 * Draws the week's tiles, counts down to the next claim and pays rewards into the player's stock.
 * Awake copies the week from the manager, OnEnable subscribes to purchases, and Update drives a
 * countdown that ends in Redraw, which sorts the tiles by the manager's graceDay, availableReward
 * and lastReward. A claim takes two steps: ClaimPrize records the chosen day and opens the panel,
 * then GiveReward pays that record and stores the progress. A purchase goes from UnlockAll through
 * an event to PurchasedSuccessful, and GiveAllDaysReward pays the list left in unclaimedRewards by
 * the last redraw before the purchase.
 */
#include "game/features/DailyRewardPopUp.h"

#include <algorithm>

#include "game/core/CoinsSystem.h"
#include "game/core/LivesSystem.h"
#include "game/core/PlayerKeys.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyRewardItemHandler.h"
#include "game/features/DailyRewardManager.h"
#include "game/features/RewardPanelHandler.h"
#include "game/features/SkipItPopup.h"
#include "game/features/SkipItToggleHandler.h"
#include "game/puzzle/HomeScene.h"
#include "game/services/InitAds.h"
#include "game/services/Purchaser.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Engine::TimeSpan;
using Ostrevan::Game::Common::VarnockManager;
using Ostrevan::Game::Scenes::HomeScene;

namespace {

constexpr const char* kClaimedTwice = "Error! The player is trying to claim the same reward twice.";

// A reference that is unset or whose object is gone is skipped, so a template may leave out
// optional parts.
void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (Engine::Object* o = object.get()) o->SetActive(shown);
}

// A key never written counts as 0, so the first grant creates the stock.
void AddStock(const std::string& key, int amount) { Prefs::SetInt(key, Prefs::GetInt(key, 0) + amount); }

// The newest level counts as played with three stars and the next one opens.
void SkipLastLevel() {
    // The level is read once, before next_level moves. With next_level at 12, level 12 gets three
    // stars and becomes the last selected one, and 13 is stored as next. The stored keys change
    // even without a manager; the two manager fields are just skipped.
    VarnockManager* manager = VarnockManager::instance.get();
    const int level = Prefs::GetInt(Keys::next_level, 0);
    Prefs::SetInt(Keys::level_stars_(level), 3);
    if (manager) manager->lastSelectedLevel = level;
    Prefs::SetInt(Keys::next_level, level + 1);
    if (manager) manager->unlockedNextLevel = true;
    AddStock(Keys::IAP_skip_level, 1);
}

// Pays one reward: its stored value halved (the value itself when it is 1), twice that doubled.
void Grant(const RewardDataWrapper& reward, bool doubled) {
    // Coins and skip tickets need the wallet and pay nothing without a manager, while boosters,
    // hints and freezes go straight to the stored keys.
    const int n = PaidAmount(reward.value, doubled);
    VarnockManager* manager = VarnockManager::instance.get();
    auto* wallet = manager ? manager->coinsSystem.get() : nullptr;
    switch (reward.type) {
        case eRewardType::COINS:
            if (wallet) wallet->BuyCoins(n);
            break;
        case eRewardType::BOOSTER_1:
        case eRewardType::BOOSTER_2:
        case eRewardType::BOOSTER_3:
        case eRewardType::BOOSTER_4:
            // The booster's key index is the enum value less one, so the order of eRewardType is
            // tied to the stored stocks.
            AddStock(Keys::Data_Boosters(static_cast<int>(reward.type) - 1), n);
            break;
        case eRewardType::LIFE:
            // One life is added whatever the amount, so doubling does not change this reward.
            if (auto* lives = manager ? manager->livesSystem.get() : nullptr) lives->AddLife();
            break;
        case eRewardType::ALL_BOOSTER:
            for (int booster = 0; booster < 4; ++booster) AddStock(Keys::Data_Boosters(booster), n);
            break;
        case eRewardType::HINT:
            Prefs::SetInt(Keys::Game_Hints, n);  // the stock becomes the reward
            break;
        case eRewardType::FREEZE:
            Prefs::SetInt(Keys::Game_Freeze, n);  // the stock becomes the reward
            break;
        case eRewardType::SKIP_IT:
            if (wallet) wallet->BuySkipIt(n);
            break;
        case eRewardType::SKIP_LAST_LEVEL:
            SkipLastLevel();
            break;
        case eRewardType::NONE:
            break;
    }
}

void GrantDay(const PerDayRewardsWrapper& day, bool doubled) {
    for (const RewardDataWrapper& reward : day.DayRewards) Grant(reward, doubled);
}

}  // namespace

DailyRewardManager* DailyRewardPopUp::Manager() const { return DailyRewardManager::dailyRewardManageInstance.get(); }

void DailyRewardPopUp::Awake() {
    Popup::Awake();
    DailyRewardManager* manager = Manager();
    // A table set by the template wins over the manager's.
    if (!rewardData && manager) rewardData = manager->rewardData;
    // The result starts as an error that names what is missing, and is replaced only when both the
    // manager and the table exist. One check below then covers a missing part and a week that
    // cannot be composed.
    Engine::Result<DailyRewardWeek> week =
        Engine::Err(manager ? "the daily reward has no reward table" : "the daily reward has no manager");
    if (manager && rewardData) {
        // A week due to roll rolls first, so that the tiles show the week the redraw finds.
        manager->CheckRewards();
        week = manager->ComposeWeek(*rewardData);
    }
    if (!week) {
        Engine::Log::Error("the daily reward's calendar cannot show a week: " + week.error());
        // The return leaves the week and the tiles empty. Start reads this flag and closes the
        // calendar, and Update and Redraw do nothing while it is set.
        broken_ = true;
        return;
    }
    sixDaysRewards = rewardData->SixDaysPool();
    lastDayRewards = rewardData->LastDayPool();
    rewardForThatWeek = week->sixDays;
    endOfThatWeek = week->lastDay;
    for (int i = 0; i < static_cast<int>(rewardForThatWeek.size()); ++i) {
        Engine::Object* copy = Engine::Instantiate(rewardsItem, itemContainer.get());
        auto* tile = copy ? copy->GetComponent<DailyRewardItemHandler>() : nullptr;
        if (!tile) continue;
        // The position passed here counts from 0, while ClaimPrize takes days from 1, so the first
        // tile is position 0 and day 1.
        tile->SetUp(rewardForThatWeek[i], i, this);
        dailyRewardsUI.emplace_back(tile);
    }
    // The seventh tile must come last in the list: Redraw decides whether it is claimable from the
    // number of claimed tiles it has already passed.
    if (DailyRewardItemHandler* seventh = lastDay.get()) {
        seventh->SetUp(endOfThatWeek, 6, this);
        dailyRewardsUI.emplace_back(seventh);
    }
}

void DailyRewardPopUp::OnEnable() {
    // The three tokens are kept so that OnDisable can end exactly these subscriptions. A
    // subscription added here needs its counterpart there, or reopening the calendar would run its
    // handler twice.
    weekToken_ = DailyRewardManager::PurchaseWeeksReward.Subscribe(this, [this] { PurchasedSuccessful(); });
    if (VarnockManager* manager = VarnockManager::instance.get())
        if (auto* wallet = manager->coinsSystem.get())
            walletToken_ = wallet->OnAnyCurrencyPurchased.Subscribe(this, [this] { UpdateButtonIconSprite(); });
    skipToken_ = SkipItToggleHandler::OnOpenSkipItPopup.Subscribe(
        this, [this](std::function<void(bool, bool)> callback) { SkipItToggleHandler_OnOpenSkipItPopup(callback); });

    const bool forSale = ShowUnlockButton();
    // Both panels go back to the choice before the claim, since an earlier opening may have left
    // them on the claim buttons.
    Show(claimed, false);
    Show(claimed_forAll, false);
    Show(unClaimed, true);
    Show(unClaimed_forAll, true);
    // A store that has started tells the price; until then the button keeps its own text.
    if (Purchaser* store = Purchaser::Instance.get())
        if (auto localized = store->GetPrice(DailyRewardManager::UNLOCK_ALL_REWARDS)) {
            // The price is kept as well as shown, because Update writes the button's text again
            // each frame.
            price = *localized;
            if (auto* text = currency.get()) text->SetText(forSale ? price : "Unlocked");
        }
}

bool DailyRewardPopUp::ShowUnlockButton() {
    const bool forSale = !DailyRewardManager::IsWeekUnlocked();
    if (auto* unlock = UnlockReward.get()) {
        unlock->interactable = forSale;
        if (auto* face = unlock->GetComponent<Engine::UI::Image>()) face->SetGreyscale(!forSale);
    }
    return forSale;
}

void DailyRewardPopUp::OnDisable() {
    DailyRewardManager::PurchaseWeeksReward.Unsubscribe(weekToken_);
    // The wallet is looked up again because it may be gone by now, in which case there is nothing
    // left to unsubscribe from.
    if (VarnockManager* manager = VarnockManager::instance.get())
        if (auto* wallet = manager->coinsSystem.get()) wallet->OnAnyCurrencyPurchased.Unsubscribe(walletToken_);
    SkipItToggleHandler::OnOpenSkipItPopup.Unsubscribe(skipToken_);
}

void DailyRewardPopUp::Start() {
    Popup::Start();
    // Closing waits until the base class has run its own Start; Awake merely records the failure.
    if (broken_) {
        Close();
        return;
    }
    UpdateUI();
    UpdateButtonIconSprite();
}

void DailyRewardPopUp::Update() {
    if (broken_) return;
    Countdown();
    if (auto* text = currency.get()) {
        // The button's interactable flag doubles as the record of whether the week is for sale;
        // ShowUnlockButton sets it. Without a button the text reads as unlocked.
        const bool forSale = UnlockReward && UnlockReward->interactable;
        // Until the store has told the price the button keeps its own text.
        if (!forSale)
            text->SetText("Unlocked");
        else if (!price.empty())
            text->SetText(price);
    }
}

void DailyRewardPopUp::Countdown() {
    DailyRewardManager* manager = Manager();
    if (!manager) return;
    // The clock is ticked before the early return, so it keeps running while a day waits to be
    // claimed and the difference below uses the current time.
    manager->TickTime();
    if (readyToClaim) return;
    const TimeSpan left = manager->GetTimeDifference();
    if (left > TimeSpan::Zero) {
        // Time is left again, so the next arrival at zero may redraw once more.
        dueRedrawn_ = false;
        if (auto* text = textTimeDue.get()) text->SetText(DailyRewardManager::GetFormattedTime(left));
        return;
    }
    // The next claim is due: one redraw makes it claimable. When that finds nothing to claim
    // (the week is bought, the seventh day waits for the others) it is not redrawn again every
    // frame, only once the next claim is due anew.
    if (dueRedrawn_) return;
    // This value is provisional: Redraw overwrites it with what it finds, and the next lines read
    // that answer. If no day turned out claimable, dueRedrawn_ stops the redraws and the text
    // rests at zero.
    readyToClaim = true;
    UpdateUI();
    dueRedrawn_ = !readyToClaim;
    if (auto* text = textTimeDue.get(); text && !readyToClaim)
        text->SetText(DailyRewardManager::GetFormattedTime(TimeSpan::Zero));
}

void DailyRewardPopUp::UpdateUI() { Redraw(false); }

void DailyRewardPopUp::Redraw(bool afterRepair) {
    DailyRewardManager* manager = Manager();
    if (broken_ || !manager) return;
#ifdef BRAMBIX_DEVELOPER
    ++redrawCount;
#endif
    Show(timerObj, true);
    // The manager must bring its day fields up to date before the loop reads them. The two fields
    // reset below are filled again while walking the tiles.
    manager->CheckRewards();
    claimedReward = 0;
    graceDay = -1;
    const bool bought = DailyRewardManager::IsWeekUnlocked();
    // Each redraw lists the unclaimed days afresh (so a purchase pays each day once); once the
    // week is bought the list is the purchase's and stays until it is paid.
    if (!bought) unclaimedRewards.clear();
    // Set when a regular day can be claimed now. A grace day alone does not set it, so the
    // calendar can still be closed and the countdown goes on.
    bool dayReady = false;
    for (const Engine::Ref<DailyRewardItemHandler>& item : dailyRewardsUI) {
        DailyRewardItemHandler* tile = item.get();
        if (!tile) continue;
        // A bought week shows each tile as claimed and hides the timer. dayReady stays false, so
        // the close button remains available.
        if (bought) {
            tile->state = DailyRewardState::CLAIMED;
            tile->Refresh();
            Show(timerObj, false);
            continue;
        }
        // The grace day is tested first because a later day may have been claimed already. With
        // day 3 missed and day 4 claimed, lastReward is 4, and tile 3 would otherwise fall into
        // the last branch and count as claimed.
        if (tile->day == manager->graceDay) {
            graceDay = tile->day;
            tile->state = DailyRewardState::CAN_BE_CLAIMED;
        } else if (tile->day == manager->availableReward) {
            tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            unclaimedRewards.push_back(tile->rewards);
            // Tiles come in day order, so graceDay is known by now. Grace day 2 with day 3
            // available is a gap of 1 and stands; with day 4 available the gap is 2 and the streak
            // is repaired. The afterRepair flag limits this to one nested redraw.
            if (graceDay >= 1 && tile->day - graceDay >= 2 && !afterRepair) {
                // The missed day was left for a further day: the streak is broken, and the
                // week is drawn again from day 1.
                manager->RepairStreak();
                Redraw(true);
                // The nested redraw has already set the tiles, the list and the buttons; going on
                // here would mix in values from before the repair.
                return;
            }
            // The seventh day waiting for the six others is not claimable yet.
            dayReady = dayReady || !tile->forDay7 || claimedReward == 6;
        } else if (tile->day > manager->lastReward) {
            tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
            unclaimedRewards.push_back(tile->rewards);
        } else {
            tile->state = DailyRewardState::CLAIMED;
            ++claimedReward;
        }
        tile->Refresh();
    }
    // The close button is hidden while a regular day can be claimed, so the player claims before
    // leaving.
    if (auto* close = buttonClose.get()) close->gameObject()->SetActive(!dayReady);
    if (dayReady) Show(timerObj, false);
    readyToClaim = dayReady;
}

void DailyRewardPopUp::ClaimPrize(int index, bool isLastDay, bool forOldDay) {
    // Days count from 1. The seventh is exempt from the upper limit because its rewards are in
    // endOfThatWeek, not in the list of six.
    if (index < 1 || (!isLastDay && index > static_cast<int>(rewardForThatWeek.size()))) return;
    readyToClaim = false;
    RewardPanelHandler* panel = rewardPanel.get();
    if (panel) {
        panel->gameObject()->SetActive(false);  // a panel shown before is emptied first
        panel->SetUp(isLastDay ? endOfThatWeek : rewardForThatWeek[index - 1], doubleTheReward, false);
    }
    UpdateUI();
    // These fields are what GiveReward pays from later. Day 3 is stored as 2, the position of its
    // rewards in rewardForThatWeek.
    dayToCheck = index - 1;
    rewardForOldDay = forOldDay;
    forLastDay = isLastDay;
    Show(GiftBox, isLastDay);
    Show(normalGift, !isLastDay);
    if (panel) panel->gameObject()->SetActive(true);
}

void DailyRewardPopUp::Give2xReward() {
    InitAds* ads = InitAds::Instance.get();
    if (!ads) return;
    // The video can outlast the calendar, so the callback holds a reference it can test instead of
    // a bare this.
    Engine::Ref<DailyRewardPopUp> self = this;
    ads->ShowRV([self](bool success, bool reward) {
        DailyRewardPopUp* popup = self.get();
        if (!popup || !success || !reward) return;
        // Nothing is paid yet: the flag is read by GiveReward, and the panel just shows the
        // doubled amounts.
        popup->doubleTheReward = true;
        Show(popup->claimed, true);
        Show(popup->unClaimed, false);
        if (RewardPanelHandler* panel = popup->rewardPanel.get()) panel->UpdateValueIfDouble(true);
    });
}

// Serves both panels, the one-day and the whole-week one. Clearing the flag makes a following
// GiveReward pay the single amounts.
void DailyRewardPopUp::TapToContinue() {
    Show(claimed, true);
    Show(claimed_forAll, true);
    Show(unClaimed, false);
    Show(unClaimed_forAll, false);
    doubleTheReward = false;
}

void DailyRewardPopUp::GiveReward() {
    DailyRewardManager* manager = Manager();
    if (!manager || broken_) {
        Close();
        return;
    }
    // A recorded day outside the week pays nothing and leaves the calendar open.
    if (!forLastDay && (dayToCheck < 0 || dayToCheck >= static_cast<int>(rewardForThatWeek.size()))) return;
    const PerDayRewardsWrapper& day = forLastDay ? endOfThatWeek : rewardForThatWeek[dayToCheck];
    if (rewardForOldDay) {
        if (manager->graceDay < 1) {
            // The missed day was claimed already.
            Engine::Log::Error(kClaimedTwice);
        } else {
            GrantDay(day, doubleTheReward);
            // When the day after it is still to claim, it becomes claimable at once; when it was
            // claimed already, its 24 hours stand.
            const bool dayAfterOpen = manager->availableReward > 0;
            manager->graceDay = -1;
            const int claimedDay = dayToCheck + 1;
            // The stored day never goes back. Claiming missed day 3 after day 4 keeps 4, while
            // claiming it with 2 stored writes 3.
            Prefs::SetInt(DailyRewardManager::LAST_REWARD,
                          std::max(Prefs::GetInt(DailyRewardManager::LAST_REWARD, 0), claimedDay));
            // Writing the claim as a day old means the 24-hour wait has already run out, so the
            // following day can be claimed without a new wait.
            if (dayAfterOpen) DailyRewardManager::WriteLastRewardTime(manager->RewardClock().AddDays(-1));
        }
    } else if (manager->availableReward > 0) {
        GrantDay(day, doubleTheReward);
        // The event and the stored day both use availableReward, so they come before CheckRewards,
        // which works the state out again from what was just written.
        DailyRewardManager::onClaimPrize.Invoke(manager->availableReward);
        Prefs::SetInt(DailyRewardManager::LAST_REWARD, manager->availableReward);
        DailyRewardManager::WriteLastRewardTime(manager->RewardClock());
        manager->SaveDebugTime();
        manager->CheckRewards();
    } else {
        // Nothing is claimable: this day was paid already, so nothing is paid again.
        Engine::Log::Error(kClaimedTwice);
        manager->CheckRewards();
    }
    Close();
}

// The panel is filled from unclaimedRewards before the redraw. That redraw finds the week bought
// and keeps the list, so GiveAllDaysReward later pays the same days the panel shows.
void DailyRewardPopUp::PurchasedSuccessful() {
    ShowUnlockButton();  // the week is bought
    if (RewardPanelHandler* panel = AllDayrewardPanel.get()) {
        for (const PerDayRewardsWrapper& day : unclaimedRewards) panel->SetUp(day, false, true);
        panel->gameObject()->SetActive(true);
    }
    UpdateUI();
}

void DailyRewardPopUp::GiveAllDaysReward(bool doublereward) {
    // An empty list grants nothing, but the claim time below is still written and the calendar
    // still closes.
    for (const PerDayRewardsWrapper& day : unclaimedRewards) GrantDay(day, doublereward);
    unclaimedRewards.clear();  // paid: a second tap pays nothing
    if (DailyRewardManager* manager = Manager()) {
        const Engine::DateTime at = manager->RewardClock();
        DailyRewardManager::WriteLastRewardTime(at);
        Engine::Log::Error(std::string(DailyRewardManager::LAST_REWARD_TIME) + " " +
                           at.ToString(DailyRewardManager::FMT));
        manager->SaveDebugTime();
        manager->CheckRewards();
    }
    Close();
}

// Just starts the purchase. The result comes back through PurchaseWeeksReward, which OnEnable ties
// to PurchasedSuccessful.
void DailyRewardPopUp::UnlockAll() {
    if (Purchaser* store = Purchaser::Instance.get()) store->BuyProductID(DailyRewardManager::UNLOCK_ALL_REWARDS);
}

void DailyRewardPopUp::UpdateButtonIconSprite() {
    Engine::UI::Image* icon = buttonIconImage.get();
    // Both icons must be set, since either index may be asked for; with fewer, the picture stays
    // as it is.
    if (!icon || buttonIconsSprite.size() < 2) return;
    icon->SetSprite(buttonIconsSprite[SkipItToggleHandler::IsSkipItToggleEnabled() ? 0 : 1]);
}

void DailyRewardPopUp::SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)> callback) {
    // The scene is searched for on the first request and then remembered. Without one, no offer
    // opens.
    if (!homeScene) homeScene = Engine::FindObjectOfType<HomeScene>();
    HomeScene* home = homeScene.get();
    if (!home) return;
    home->OpenPopup(PopupTable::SkipitPopup, [callback](SkipItPopup* popup) {
        // The callback is handed to the opened offer, which holds the answer for whoever asked for
        // the video.
        if (popup) popup->savedcallback = callback;
    });
}

#ifdef BRAMBIX_DEVELOPER
void DailyRewardPopUp::Advance_1_Day() {
    if (DailyRewardManager* manager = Manager()) manager->debugTime += TimeSpan::FromDays(1);
    UpdateUI();
    Close();
}

void DailyRewardPopUp::Advance_1_Hour() {
    if (DailyRewardManager* manager = Manager()) manager->debugTime += TimeSpan::FromHours(1);
    UpdateUI();
}

void DailyRewardPopUp::Reset() {
    if (DailyRewardManager* manager = Manager()) {
        manager->Reset();
        manager->debugTime = TimeSpan::Zero;
        manager->lastRewardTime = Engine::DateTime::MinValue;
    }
    // Clearing this lets Countdown compare times again, so the redraw that this method does not
    // make can follow on a later frame.
    readyToClaim = false;
}
#endif
