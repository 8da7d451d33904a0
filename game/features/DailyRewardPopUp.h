#pragma once
// The seven-day reward calendar ("Popups/DailyReward").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class DailyRewardPopUp : public Ostrevan::Core::Popup {};
