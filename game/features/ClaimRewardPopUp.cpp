/*
 * Init stores the reward and fills in the popup, after which two paths can pay it. TapToContinue
 * pays at once, while OnRVButtonPressed waits for the video's answer and ends in GiveRVReward.
 * Both share paid_, set before any coins move, so whichever path gets there first shuts out the
 * other.
 */
#include "game/features/ClaimRewardPopUp.h"

#include "game/core/CoinsSystem.h"
#include "game/core/VarnockManager.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/MissionsUi.h"
#include "game/services/AnalyticsEvents.h"
#include "platform/data/DateTime.h"
#include "platform/data/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void PayCoins(int amount) {
    auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get();
    if (auto* wallet = manager ? manager->coinsSystem.get() : nullptr) wallet->BuyCoins(amount);
}

}  // namespace

std::string ClaimRewardPopUp::ClaimText(eRewardType rewardType, int amount) {
    const char* text = "";
    switch (rewardType) {
        case eRewardType::COINS: text = "YOUT GET:\n {0} COINS"; break;
        case eRewardType::BOOSTER_1: text = "YOUT GET:\n {0} HORIZONTAL BOOSTER"; break;
        case eRewardType::BOOSTER_2: text = "YOUT GET:\n {0} VERTICAL BOOSTER"; break;
        case eRewardType::BOOSTER_3: text = "YOUT GET:\n {0} DYNAMITE BOOSTER"; break;
        case eRewardType::BOOSTER_4: text = "YOUT GET:\n {0} COLOR BOMB BOOSTER"; break;
        case eRewardType::LIFE: text = "YOUT GET:\n {0} LIFE"; break;
        default: return "";
    }
    return Engine::Format(text, amount);
}

void ClaimRewardPopUp::Init(int reward, eRewardType rewardType) {
    rewardAmount = reward;
    type = rewardType;
    if (Engine::UI::Text* label = info.get()) label->SetText(ClaimText(rewardType, reward));
    // The enum value doubles as the picture's index; a type outside the list leaves the current
    // sprite in place.
    const int slot = static_cast<int>(rewardType);
    if (Engine::UI::Image* image = rewardImage.get(); image && slot >= 0 && slot < static_cast<int>(allRewards.size()))
        image->SetSprite(allRewards[slot]);
    const DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get();
    // Only the day number is compared, and a SelectedMission of 0 never matches because days start
    // at 1.
    const bool today = missions && Engine::DateTime::Now().Day() == missions->SelectedMission;
    if (Engine::Object* twice = twoXReward.get()) twice->SetActive(today);
}

void ClaimRewardPopUp::TapToContinue() {
    if (paid_) return;
    paid_ = true;
    if (type == eRewardType::COINS) PayCoins(rewardAmount);
    Close();
}

void ClaimRewardPopUp::OnRVButtonPressed() {
    if (paid_) return;
    // The answer may come after the popup is gone, so the callback holds a Ref and checks it
    // before touching any member.
    Engine::Ref<ClaimRewardPopUp> self = this;
    Missions::RequestRewardedVideo([self](bool success, bool reward) {
        ClaimRewardPopUp* popup = self.get();
        if (!popup) return;
        if (!success) {
            Missions::OpenVideoErrorAlert(popup->parentScene.get());
            return;
        }
        // A video that ran without earning the reward leaves paid_ unset and the popup open, so
        // the plain reward can still be taken.
        if (!reward) return;
        AnalyticsEvents::NewCustomEvent("PopUp_Hints_RV", {{"ad_Hint", "Hints"}});
        popup->GiveRVReward();
    });
}

void ClaimRewardPopUp::GiveRVReward() {
    // Checked again because the player may have tapped to continue while the video was pending.
    if (paid_) return;
    paid_ = true;
    // This is the whole payment, not a top-up: a reward of 50 pays 100 here.
    PayCoins(2 * rewardAmount);
    Close();
}
