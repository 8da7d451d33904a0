#pragma once
// The daily reward's calendar ("Popups/DailyReward"): this week's seven days (six tiles made from
// the week's rewards and the fixed seventh tile), a countdown to the next claim, the claim panel
// (the day's rewards, once or doubled after a rewarded video), the purchase of every remaining
// day of the week ("unlockallrewards") with its panel, and in developer builds buttons that move
// the reward clock. It opens by itself on the home scene when a day is due, and from the home and
// map buttons. The state is the DailyRewardManager's and its keys.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AnimatedButton.h"
#include "game/core/Popup.h"
#include "game/features/DailyRewardData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Ostrevan::Game::Scenes {
class HomeScene;
}

class DailyRewardItemHandler;
class DailyRewardManager;
class RewardPanelHandler;

class DailyRewardPopUp : public Ostrevan::Core::Popup {
public:
    // The template of a day's tile (days 1 to 6), made under `itemContainer`.
    Engine::Template rewardsItem;
    Engine::Ref<Engine::Object> itemContainer;
    // The reward table; the daily reward manager's unless set by the template.
    std::shared_ptr<const DailyRewardData> rewardData;
    // The seven tiles in day order.
    std::vector<Engine::Ref<DailyRewardItemHandler>> dailyRewardsUI;
    Engine::Ref<Ostrevan::Core::AnimatedButton> buttonClose;
    Engine::Ref<Engine::UI::Text> textTimeDue;
    bool readyToClaim = false;
    // The one-day claim panel and the whole-week panel.
    Engine::Ref<RewardPanelHandler> rewardPanel;
    Engine::Ref<RewardPanelHandler> AllDayrewardPanel;
    // The fixed seventh tile.
    Engine::Ref<DailyRewardItemHandler> lastDay;
    Engine::Ref<Engine::Object> timerObj;
    // The two pools, and this week's rewards: days 1 to 6 and day 7.
    std::vector<PerDayRewardsWrapper> sixDaysRewards;
    std::vector<PerDayRewardsWrapper> lastDayRewards;
    std::vector<PerDayRewardsWrapper> rewardForThatWeek;
    PerDayRewardsWrapper endOfThatWeek;
    // The days of this week not claimed yet, as the last redraw found them; once the week is
    // bought, the days the purchase pays.
    std::vector<PerDayRewardsWrapper> unclaimedRewards;
    // The purchase of the whole week, and its price text.
    Engine::Ref<Ostrevan::Core::AnimatedButton> UnlockReward;
    Engine::Ref<Engine::UI::Text> currency;
    // The claim panel's picture: the big box of day 7, the gift of the other days.
    Engine::Ref<Engine::Object> GiftBox;
    Engine::Ref<Engine::Object> normalGift;
    // The claim panels' button groups: the choice before the claim and the claim after it.
    Engine::Ref<Engine::Object> claimed, unClaimed, claimed_forAll, unClaimed_forAll;
    // The localized price of the whole week, once the store has told it.
    std::string price;
    // The double button's icon: a skip ticket while tickets stand in for videos (0), else a video (1).
    Engine::Ref<Engine::UI::Image> buttonIconImage;
    std::vector<Engine::SpritePtr> buttonIconsSprite;
    Engine::Ref<Ostrevan::Game::Scenes::HomeScene> homeScene;
    // Tiles found claimed in the last redraw.
    int claimedReward = 0;
    // The forgiven missed day found in the last redraw; -1 when none.
    int graceDay = -1;
    // The open claim: day 7, its day - 1, the missed day claimed for a video, doubled.
    bool forLastDay = false;
    int dayToCheck = 0;
    bool rewardForOldDay = false;
    bool doubleTheReward = false;

#ifdef BRAMBIX_DEVELOPER
    // How many times the calendar has been redrawn (developer builds; tests read it).
    int redrawCount = 0;
#endif

    // Redraws the week from the daily reward's state.
    void UpdateUI();
    // Opens the claim panel for a day (1 to 7).
    void ClaimPrize(int index, bool isLastDay, bool forOldDay);
    // The claim panel's buttons: double for a rewarded video, go on with the single amounts,
    // claim.
    void Give2xReward();
    void TapToContinue();
    void GiveReward();
    // The whole-week panel's claim: every day the purchase pays, doubled or not.
    void GiveAllDaysReward(bool doublereward);
    // Buys every remaining day of the week ("unlockallrewards").
    void UnlockAll();
    // The store granted the whole week: its panel shows what it pays.
    void PurchasedSuccessful();
    // The double button's icon, by the skip-ticket switch.
    void UpdateButtonIconSprite();
    // The skip-ticket offer for a rewarded video: "Popups/SkipitPopup" on the home scene.
    void SkipItToggleHandler_OnOpenSkipItPopup(std::function<void(bool, bool)> callback);

#ifdef BRAMBIX_DEVELOPER
    // Debug: the reward clock a day ahead (then the calendar closes), an hour ahead, or every
    // claim forgotten.
    void Advance_1_Day();
    void Advance_1_Hour();
    void Reset();
#endif

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    DailyRewardManager* Manager() const;
    void Redraw(bool afterRepair);
    // The purchase button works while the week is not bought (greyed once it is); true when it does.
    bool ShowUnlockButton();
    void Countdown();

    // The calendar could not lay out a week (no manager or no usable table): it closes.
    bool broken_ = false;
    // The countdown reached zero and the redraw it made found no day to claim: no further
    // redraw until the next claim is due again.
    bool dueRedrawn_ = false;
    Engine::ListenerToken weekToken_ = 0, walletToken_ = 0, skipToken_ = 0;
};
