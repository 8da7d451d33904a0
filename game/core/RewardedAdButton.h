#pragma once
// A button that appears once the rewarded-video placement is ready. Nothing calls it. Developer
// builds only.
#ifdef BRAMBIX_DEVELOPER

#include <string>

#include "platform/engine/Object.h"

class RewardedAdButton : public Engine::Component {
public:
    static inline std::string PlacementId = "rewardedVideo";

    // Shows the button's object when the placement is "rewardedVideo".
    void OnAdsReady(const std::string& placementId);
};

#endif  // BRAMBIX_DEVELOPER
