/*
 * Fills one day's tile, shows it by state and passes claims on to the popup. SetUp comes first,
 * since it creates the icons and stores the popup that the other methods use. Refresh only reads
 * `state`, so whoever changes the state has to call it again. Claim grants nothing itself: it
 * calls the popup's ClaimPrize, at once or after a rewarded video.
 */
#include "game/features/DailyRewardItemHandler.h"

#include "game/features/DailyRewardPopUp.h"
#include "game/features/RewardHandler.h"
#include "game/services/InitAds.h"
#include "platform/data/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (Engine::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace

// Meant to run once per tile, because icons are added to myRewardsItem and none are removed. The
// tile's own forDay7 has to be set beforehand; it is not taken from the entry.
void DailyRewardItemHandler::SetUp(const PerDayRewardsWrapper& entry, int index, DailyRewardPopUp* popup) {
    rewards = entry;
    myPopUp = popup;
    day = index + 1;
    if (!forDay7) gameObject()->SetName("Day" + std::to_string(day));
    if (Engine::UI::Text* label = daylabel.get()) label->SetText("Day " + Engine::ToString(day, "00"));
    for (const RewardDataWrapper& r : entry.DayRewards) {
        Engine::Object* copy = Engine::Instantiate(myRewards, rewardContainer.get());
        RewardHandler* icon = copy ? copy->GetComponent<RewardHandler>() : nullptr;
        if (!icon) continue;
        const int amount = PaidAmount(r.value, false);
        // The undivided value is kept in myData so that UpdateValue can work out either amount
        // later.
        icon->myData = r;
        icon->SetUp(r.type, amount, "x" + std::to_string(amount));
        myRewardsItem.emplace_back(icon);
    }
}

void DailyRewardItemHandler::UpdateValue(bool doubled) {
    for (const Engine::Ref<RewardHandler>& item : myRewardsItem)
        if (RewardHandler* icon = item.get()) {
            // Computed from the stored value rather than the amount on show, so repeated switching
            // does not drift: a value of 5 goes x2, x4 and back to x2.
            icon->amount = PaidAmount(icon->myData.value, doubled);
            icon->SetText("x" + std::to_string(icon->amount));
        }
}

void DailyRewardItemHandler::Refresh() {
    Engine::UI::Image* background = BGImage.get();
    if (!forDay7 && background) background->SetSprite(notCurrentDate);
    // Everything is first put back to the plain locked look, so each case below only states its
    // differences and nothing remains from an earlier state.
    Show(Claimed, false);
    Show(Collected, false);
    Show(ClaimBtn, false);
    Show(adIcon, false);
    Show(GreyButton, false);  // shown only on a seventh day that waits for the others
    Show(lockedImage, true);
    switch (state) {
        case DailyRewardState::UNCLAIMED_AVAILABLE:
            if (!forDay7) {
                if (background) background->SetSprite(CurrentDate);
                Show(ClaimBtn, true);
                Show(lockedImage, false);
            } else {
                // The seventh day opens only once the six others are claimed.
                const bool open = myPopUp && myPopUp->claimedReward == 6;
                // The claim button is the opposite of the lock and the grey button. A tile whose
                // popup is gone counts as not open.
                Show(ClaimBtn, open);
                Show(lockedImage, !open);
                Show(GreyButton, !open);
            }
            break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE:
            Show(highlight, false);
            break;
        case DailyRewardState::CLAIMED:
            Show(Claimed, true);
            Show(Collected, true);
            Show(lockedImage, false);
            break;
        case DailyRewardState::CAN_BE_CLAIMED:
            Show(adIcon, true);
            Show(ClaimBtn, true);
            Show(lockedImage, false);
            break;
    }
}

void DailyRewardItemHandler::Claim() {
    DailyRewardPopUp* popup = myPopUp.get();
    if (!popup) return;
    // Locked and claimed states are not turned away here; Refresh keeps the claim button hidden in
    // them.
    if (state != DailyRewardState::CAN_BE_CLAIMED) {
        popup->ClaimPrize(day, forDay7, false);
        return;
    }
    // The missed day is claimed for a rewarded video; a video that fails or gives nothing
    // changes nothing.
    Engine::Ref<DailyRewardItemHandler> self = this;
    InitAds* ads = InitAds::Instance.get();
    if (!ads) return;
    // The callback holds a reference instead of `this`, since the tile may be destroyed while the
    // video plays. The popup is looked up again for the same reason.
    ads->ShowRV([self](bool success, bool reward) {
        DailyRewardItemHandler* tile = self.get();
        if (!tile || !success || !reward) return;
        if (DailyRewardPopUp* open = tile->myPopUp.get()) open->ClaimPrize(tile->day, tile->forDay7, true);
    });
}
