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
