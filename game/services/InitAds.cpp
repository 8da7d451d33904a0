/*
 * Answers ad requests with no ad service: a rewarded request gets its answer before the call
 * returns, and the medium rectangle works through static flags and one event.
 */
#include "game/services/InitAds.h"

#include "game/core/SingleInstance.h"
#include "platform/engine/Log.h"

void InitAds::Awake() {
    if (!Ostrevan::Core::ClaimSingleInstance(Instance, this)) return;
}

void InitAds::ShowInterstitial() { Engine::Log::Info("InitAds: interstitial requested; no ad service yet"); }

void InitAds::LoadMRECAdAtLevelStart() {}

void InitAds::ShowRV(RewardedCallback callback) {
    if (callback) callback(false, false);
}

void InitAds::ShowBanner() {}

void InitAds::HideBanner() {}

void InitAds::ShowMrecAd() { ShowHideMRECAd(true); }

// Showing raises the event only if an ad is loaded; otherwise the text stays as it was.
void InitAds::ShowHideMRECAd(bool show) {
    if (!show)
        ShowHideMRECLoadingText.Invoke(true);
    else if (isMRECLoaded)
        ShowHideMRECLoadingText.Invoke(false);
}

void InitAds::DestroyMRECAd() {
    isMRECDestroyed = true;
    isMRECLoaded = false;
}
