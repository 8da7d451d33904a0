#pragma once
// An ads facade whose rewarded-video answer the test sets: (success, reward) as the ads facade
// calls back, and the number of requests.
#include "game/services/InitAds.h"

namespace TestSupport {

class ScriptedAds : public InitAds {
public:
    bool success = false;
    bool reward = false;
    int requests = 0;
    void ShowRV(RewardedCallback callback) override {
        ++requests;
        if (callback) callback(success, reward);
    }
};

}  // namespace TestSupport
