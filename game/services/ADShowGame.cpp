#include "game/services/ADShowGame.h"

#include <utility>

void ADShowGame::Show_RewardedAd(InitAds::RewardedCallback onComplete) {
    InitAds* ads = InitAds::Instance.get();
    if (!ads || !ads->AdsActivate) return;
    ads->ShowRV([onComplete = std::move(onComplete)](bool success, bool reward) {
        if (onComplete) onComplete(success, reward);
    });
}
