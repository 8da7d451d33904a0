#pragma once
// An ads facade whose rewarded video answers as the test says: (false, false) unless the test
// sets `success` and `reward`; at once, or, with `answerLater`, when the test calls Answer (as a
// video that plays for a while would). It counts the requests.
#include <utility>

#include "game/services/InitAds.h"

namespace TestSupport {

class ScriptedAds : public InitAds {
public:
    bool success = false;
    bool reward = false;
    bool answerLater = false;
    int requests = 0;
    RewardedCallback pending;
    void ShowRV(RewardedCallback callback) override {
        ++requests;
        if (answerLater) {
            pending = std::move(callback);
            return;
        }
        if (callback) callback(success, reward);
    }
    // Answers the video that waits.
    void Answer(bool answerSuccess, bool answerReward) {
        RewardedCallback callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(answerSuccess, answerReward);
    }
};

}  // namespace TestSupport
