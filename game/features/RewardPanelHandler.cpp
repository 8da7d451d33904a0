/*
 * Builds a panel's reward icons from an entry and keeps their texts in step with the double. SetUp
 * makes or merges icons, and UpdateValueIfDouble rewrites their amounts later. Both end by showing
 * summed counts in the forIAP case and by rewriting the description otherwise. spawnedRewards is
 * the state they share; it grows over repeated SetUp calls until OnDisable empties it.
 */
#include "game/features/RewardPanelHandler.h"

#include <algorithm>

#include "game/features/RewardHandler.h"
#include "platform/ui/Text.h"

namespace {

std::string Times(int amount) { return "x" + std::to_string(amount); }

}  // namespace

// Each name starts with a blank because it is appended straight to Times: "x50" and " Coins" give
// "x50 Coins". NONE gives an empty name.
std::string RewardPanelHandler::Label(eRewardType type) {
    switch (type) {
        case eRewardType::COINS:
            return " Coins";
        case eRewardType::BOOSTER_1:
            return " Horizontal Booster";
        case eRewardType::BOOSTER_2:
            return " Vertical Booster";
        case eRewardType::BOOSTER_3:
            return " Dynamite Booster";
        case eRewardType::BOOSTER_4:
            return " Color Bomb Booster";
        case eRewardType::LIFE:
            return " Life";
        case eRewardType::ALL_BOOSTER:
            return " All Booster";
        case eRewardType::HINT:
            return " Hint";
        case eRewardType::FREEZE:
            return " Freeze";
        case eRewardType::SKIP_IT:
            return " Skip it";
        case eRewardType::SKIP_LAST_LEVEL:
            return " Skip last level";
        case eRewardType::NONE:
            break;
    }
    return "";
}

void RewardPanelHandler::SetUp(const PerDayRewardsWrapper& entry, bool isdouble, bool forIAPPanel) {
    rewards = entry;
    forIAP = forIAPPanel;
    for (const RewardDataWrapper& r : entry.DayRewards) {
        // The count is summed from undoubled amounts, whatever isdouble says. If two coin rewards
        // are paid as 50 and 20, one icon is left with a count of 70. Only ShowCounts puts that
        // count on screen.
        const int shown = PaidAmount(r.value, false);
        auto same = std::find_if(spawnedRewards.begin(), spawnedRewards.end(), [&](const SpawnedrewardsData& s) {
            return s.spawnedReward && s.spawnedReward->type == r.type;
        });
        if (same != spawnedRewards.end()) {
            same->count += shown;
            continue;
        }
        Engine::Object* copy = Engine::Instantiate(myRewards, rewardContainer.get());
        RewardHandler* icon = copy ? copy->GetComponent<RewardHandler>() : nullptr;
        if (!icon) continue;
        icon->myData = r;
        const int amount = PaidAmount(r.value, isdouble);
        icon->SetUp(r.type, amount, Times(amount) + Label(r.type));
        reward.emplace_back(copy);
        spawnedRewards.push_back({icon, r, shown});
    }
    if (forIAP)
        ShowCounts();
    else
        UpdateDescription();
}

void RewardPanelHandler::UpdateValueIfDouble(bool isdouble) {
    if (forIAP) {
        ShowCounts();
        return;
    }
    for (const SpawnedrewardsData& s : spawnedRewards) {
        RewardHandler* icon = s.spawnedReward.get();
        if (!icon) continue;
        // Worked out again from the stored reward, not from the amount on show, so switching the
        // double on and off does not compound it.
        icon->amount = PaidAmount(icon->myData.value, isdouble);
        icon->SetText(Times(icon->amount));
    }
    UpdateDescription();
}

// Replaces the text SetUp gave the icon, so here the amount stands without the reward's name.
void RewardPanelHandler::ShowCounts() {
    for (const SpawnedrewardsData& s : spawnedRewards)
        if (RewardHandler* icon = s.spawnedReward.get()) icon->SetText(Times(s.count));
}

// "you get " and a line per icon, with the amount it shows and the reward's name.
void RewardPanelHandler::UpdateDescription() {
    std::string text = "you get ";
    for (const SpawnedrewardsData& s : spawnedRewards)
        if (const RewardHandler* icon = s.spawnedReward.get()) text += Times(icon->amount) + Label(icon->type) + "\n";
    if (Engine::UI::Text* label = description.get()) label->SetText(text);
}

void RewardPanelHandler::ClosePopUp() { gameObject()->SetActive(false); }

void RewardPanelHandler::OnDisable() {
    for (const Engine::Ref<Engine::Object>& icon : reward)
        if (icon) Engine::Destroy(icon.get());
    // Both lists must go together: a leftover entry in spawnedRewards would let the next SetUp add
    // to an old count.
    reward.clear();
    spawnedRewards.clear();
}
