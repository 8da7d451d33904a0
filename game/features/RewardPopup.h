#pragma once
// Offers a won level's reward ("Popups/RewardPopup" and "Popups/RewardPopup_MREC").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class RewardPopup : public Ostrevan::Core::Popup {};
