/*
 * Reveals its object when the rewarded video is reported ready; other placements change nothing.
 */
#include "game/core/RewardedAdButton.h"

#ifdef BRAMBIX_DEVELOPER

void RewardedAdButton::OnAdsReady(const std::string& placementId) {
    if (placementId == "rewardedVideo") gameObject()->SetActive(true);
}

#endif  // BRAMBIX_DEVELOPER
