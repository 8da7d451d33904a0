#pragma once
// Claims a daily mission's reward ("Popups/ClaimReward").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class ClaimRewardPopUp : public Ostrevan::Core::Popup {};
