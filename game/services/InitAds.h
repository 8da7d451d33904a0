#pragma once
// The ads facade: the game's one gateway to the ad-mediation service (banner, medium rectangle,
// interstitials, rewarded videos). For now it holds the single instance, the master switch that
// the interstitial callers read, and an interstitial that shows nothing yet.
//
// One instance lives across scene loads; a copy made while it exists destroys itself.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

class InitAds : public Engine::Component {
public:
    static inline Engine::Ref<InitAds> Instance;

    // The master switch of interstitials and the level-end rewarded videos, set on the object.
    bool AdsActivate = false;

    // Shows an interstitial. The callers decide whether one is due.
    void ShowInterstitial();

protected:
    void Awake() override;
};
