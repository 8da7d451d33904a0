#pragma once
// An ads facade whose rewarded video answers as the test says, at once: (false, false) unless the
// test sets `success` and `reward`. It counts the requests.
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
