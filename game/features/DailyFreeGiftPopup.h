#pragma once
// The shop's daily free gift ("Popups/DailyFreeGiftPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class DailyFreeGiftPopup : public Ostrevan::Core::Popup {};
