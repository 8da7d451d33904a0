#pragma once
// A panel that shows what a claim pays: one icon per kind of reward (rewards of a kind already
// shown add to its count) and a description ("you get x50 Coins ..."). The daily reward's
// calendar has two: the one-day claim and the whole week bought at once (`forIAP`, whose icons
// show the summed counts). Hiding the panel takes its icons away.
#include <string>
#include <vector>

#include "game/features/DailyRewardData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Engine::UI {
class Text;
}

class RewardHandler;

// An icon the panel made, the reward it was made for and the summed shown amount of its kind.
struct SpawnedrewardsData {
    Engine::Ref<RewardHandler> spawnedReward;
    RewardDataWrapper reward;
    int count = 0;
};

class RewardPanelHandler : public Engine::Component {
public:
    // The template of one icon, made under `rewardContainer`.
    Engine::Template myRewards;
    Engine::Ref<Engine::Object> rewardContainer;
    // The last entry set up.
    PerDayRewardsWrapper rewards;
    // The icons made.
    std::vector<Engine::Ref<Engine::Object>> reward;
    Engine::Ref<Engine::UI::Text> description;
    std::vector<SpawnedrewardsData> spawnedRewards;
    bool forIAP = false;

    // Adds an entry's rewards: a new icon per kind not shown yet (its amount doubled when
    // `isdouble`), or the shown amount added to the count of the kind's icon.
    void SetUp(const PerDayRewardsWrapper& entry, bool isdouble, bool forIAP);
    // Shows the amounts as they are paid with or without the double.
    void UpdateValueIfDouble(bool isdouble);
    // Hides the panel.
    void ClosePopUp();

    // The name of a reward kind after its amount (" Coins", " Horizontal Booster", ...).
    static std::string Label(eRewardType type);

protected:
    void OnDisable() override;

private:
    void ShowCounts();
    void UpdateDescription();
};
