#include "game/services/InitAds.h"

#include "platform/engine/Log.h"

void InitAds::Awake() {
    if (Instance && Instance.get() != this) {
        gameObject()->SetActive(false);
        Engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void InitAds::ShowInterstitial() { Engine::Log::Info("InitAds: interstitial requested; no ad service yet"); }

void InitAds::ShowRV(RewardedCallback callback) {
    if (callback) callback(false, false);
}
