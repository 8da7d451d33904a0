#pragma once
// The skip-ticket switch: whether Skip'It tickets stand in for rewarded videos. The switch is
// persisted under "EnabledSkipIt"; the wallet turns it on when tickets are added from level 10 on
// and then raises OnSkipItToogleChange.
#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class SkipItToggleHandler : public Engine::Component {
public:

    // Raised to offer the Skip'It popup in place of a rewarded video, with the reward's callback
    // (success, rewarded); the screen that listens opens the popup and hands it the callback.
    static inline Engine::Event<std::function<void(bool, bool)>> OnOpenSkipItPopup;
    // Raised when tickets were added (the wallet's BuySkipIt).
    static inline Engine::Event<> OnSkipItToogleChange;
    // The win popup is asking for its reward, and that reward in coins (read by the Skip'It popup
    // when it answers the video request in place of a video).
    static inline bool IsRewardGivenOnWin = false;
    static inline int RewardedOnResultScreen = 0;
    // The switch as last read or written.
    static inline bool isSkipItToggleEnabled = false;

    // Reads the switch from the store (and caches it).
    static bool IsSkipItToggleEnabled();
    // Sets the switch, stores it and saves the store at once.
    static void SetIsSkipItToggleEnabled(bool value);
};
