#pragma once
// Offers a Skip'It ticket in place of a video ("Popups/SkipitPopup").
// For now the popup holds the reward's callback that its opener hands it; its contents come with
// its own feature.
#include <functional>

#include "game/core/Popup.h"

class SkipItPopup : public Ostrevan::Core::Popup {
public:
    // The reward's callback (success, rewarded), through which the popup reports the choice.
    std::function<void(bool, bool)> savedcallback;
};
