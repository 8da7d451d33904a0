#pragma once
// The rewarded-video routine of the level-end popups: a video for the win popup's reward, asked
// for only while the ads are switched on (InitAds::AdsActivate); otherwise nothing is shown and
// the answer never comes.
#include "game/services/InitAds.h"
#include "platform/engine/Object.h"

class ADShowGame : public Engine::Component {
public:
    // Asks the ads facade for a rewarded video (with the skip-ticket rules) and hands its answer
    // (success, reward) to onComplete; nothing happens while the ads are off.
    static void Show_RewardedAd(InitAds::RewardedCallback onComplete);
};
