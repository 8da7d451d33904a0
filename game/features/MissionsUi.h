#pragma once
// What the missions' screens share: a button shown as off (greyed, not pressable), and the
// rewarded video they ask for with its error message.
#include "game/services/InitAds.h"

namespace Ostrevan::Core {
class AnimatedButton;
class BaseScene;
}  // namespace Ostrevan::Core

namespace Missions {

// Turns a button on or off; an off button is drawn greyed.
void SetButtonEnabled(Ostrevan::Core::AnimatedButton* button, bool enabled);

// Asks the ads facade for a rewarded video; without one nothing can be shown: (false, false).
void RequestRewardedVideo(InitAds::RewardedCallback answer);

// The alert a failed video opens on the scene: "Error", "Error loading rewarded video".
void OpenVideoErrorAlert(Ostrevan::Core::BaseScene* scene);

}  // namespace Missions
