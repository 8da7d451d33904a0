/*
 * Fills one mission row from plain values and handles its claim. SetUp stores the index and coins
 * that ClaimButton later pays out and marks, so it must run before the button is pressed. A claim
 * opens the reward popup first, then marks the mission in the manager's working record, updates
 * the day's plan once nothing is left to claim, and saves.
 */
#include "game/features/MissionHolderHandler.h"

#include <algorithm>

#include "game/core/PopupTable.h"
#include "game/features/ClaimRewardPopUp.h"
#include "game/features/DailyMissionManager.h"
#include "game/features/DailyMissionPopUp.h"
#include "game/features/MissionsUi.h"
#include "platform/data/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void SetText(const Engine::Ref<Engine::UI::Text>& label, const std::string& text) {
    if (Engine::UI::Text* l = label.get()) l->SetText(text);
}

void Show(const Engine::Ref<Engine::Object>& object, bool shown) {
    if (Engine::Object* o = object.get()) o->SetActive(shown);
}

// One goal's bar and count; true when it is reached.
bool ShowGoal(const Engine::Ref<Engine::UI::Image>& bar, const Engine::Ref<Engine::UI::Text>& label, int progress,
              int target) {
    // The bar is clamped but the count is not: progress 7 of 5 gives a full bar and "7/5".
    const float fill = MissionHolderHandler::Fill(progress, target);
    if (Engine::UI::Image* b = bar.get()) b->SetFillAmount(fill);
    SetText(label, Engine::Format("{0}/{1}", progress, target));
    return fill >= 1;
}

}  // namespace

float MissionHolderHandler::Fill(int progress, int target) {
    // Also keeps the division below from dividing by zero.
    if (target <= 0) return 1;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
}

void MissionHolderHandler::SetUp(int missionIndex, const std::string& description, int coins, int progress, int target,
                                 bool claimed, bool hasSubMission, int subTarget, int subProgress, bool isStage) {
    index = missionIndex;
    reward = coins;
    Show(stageMission, isStage);
    Show(mileStoneMission, !isStage);
    SetText(claimText, claimed ? "Claimed!" : "Claim!");
    SetText(rewardText, Engine::Format("<sprite=0> {0}", coins));
    bool ready = false;
    if (!hasSubMission) {
        SetText(missionDescription, description);
        ready = ShowGoal(progressBar, progressLabel, progress, target);
        Show(missionClaimed, ready);
    } else {
        // "Win 2 levels and Earn 5 stars": the goal, then the sub-goal. A text without " and "
        // reads as one goal.
        const size_t cut = description.find(" and ");
        // For the example above, cut is 12, so the goal is the first 12 characters and the
        // sub-goal starts at 17, past the five characters of " and ". Only the first " and "
        // splits.
        SetText(missionDescription, cut == std::string::npos ? description : description.substr(0, cut));
        SetText(sub_missionDescription, cut == std::string::npos ? "" : description.substr(cut + 5));
        // Both results are stored before they are combined, since && on the calls would leave the
        // second bar undrawn when the first goal is unmet.
        const bool main = ShowGoal(progressBar, progressLabel, progress, target);
        const bool sub = ShowGoal(sub_progressBar, sub_progressLabel, subProgress, subTarget);
        Show(missionClaimed, main);
        Show(subMissionClaimed, sub);
        ready = main && sub;
    }
    Missions::SetButtonEnabled(ClaimBttn.get(), ready && !claimed);
}

void MissionHolderHandler::ClaimButton() {
    DailyMissionManager* missions = DailyMissionManager::dailyMissionManageInstance.get();
    Ostrevan::Core::AnimatedButton* button = ClaimBttn.get();
    // A press does nothing when the button is off or the mission is already marked collected, so a
    // reward is not offered twice.
    if (!missions || (button && !button->interactable) || missions->GetMissionCollectedStatus(index)) return;
    // Over the scene the missions popup is open on (home or map); without one the row stays
    // claimable.
    auto* popup = GetComponentInParent<DailyMissionPopUp>(true);
    levelScene = popup ? popup->parentScene.get() : nullptr;
    Ostrevan::Core::BaseScene* scene = levelScene.get();
    if (!scene) return;
    // Copied to a local so that the callback holds the amount itself and not this row.
    const int coins = reward;
    scene->OpenPopup(PopupTable::ClaimReward, [coins](ClaimRewardPopUp* claim) {
        if (claim) claim->Init(coins, eRewardType::COINS);
    });

    if (index >= 0 && index < static_cast<int>(missions->mission.colleced.size())) missions->mission.colleced[index] = true;
    SetText(claimText, "Claimed!");
    Missions::SetButtonEnabled(button, false);
    // std::all_of is true for an empty list, so emptiness is tested first; otherwise a day without
    // missions would count as fully claimed.
    const bool allClaimed = !missions->mission.colleced.empty() &&
                            std::all_of(missions->mission.colleced.begin(), missions->mission.colleced.end(),
                                        [](bool claimed) { return claimed; });
    if (allClaimed)
        if (MissionIndexPerDay* day = missions->thisMonthMissions.Day(missions->SelectedMission)) day->collected = true;
    // Stored at once: a game that dies now still knows the mission was claimed.
    missions->SaveMissions();
    // Raised after the save, and only by the claim that completes the day.
    if (allClaimed) DailyMissionManager::missionUpdated.Invoke();
}
