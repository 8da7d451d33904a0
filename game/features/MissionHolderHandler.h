#pragma once
// One row of the missions popup: the goal (and the sub-goal) with its progress bar and count, a
// tick on each goal reached, whether it must be reached within one level, the coins it pays and
// the claim button, which opens "Popups/ClaimReward" over the missions popup's own scene.
#include <string>

#include "game/core/AnimatedButton.h"
#include "game/core/BaseScene.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

class MissionHolderHandler : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> missionDescription, progressLabel, claimText, rewardText, sub_missionDescription,
        sub_progressLabel;
    Engine::Ref<Engine::UI::Image> progressBar, sub_progressBar;
    Engine::Ref<Engine::Object> missionClaimed, subMissionClaimed, stageMission, mileStoneMission;
    Engine::Ref<Ostrevan::Core::AnimatedButton> ClaimBttn;
    int reward = 0;
    int index = 0;
    // The scene the claim popup opens over: the missions popup's own.
    Engine::Ref<Ostrevan::Core::BaseScene> levelScene;

    void SetUp(int missionIndex, const std::string& description, int coins, int progress, int target, bool claimed,
               bool hasSubMission, int subTarget, int subProgress, bool isStage);
    void ClaimButton();

    // How full a bar is: progress over target within 0..1; a target of 0 or less is reached.
    static float Fill(int progress, int target);
};
