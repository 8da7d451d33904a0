#pragma once
// Sells one kind of booster ("Popups/BuyBoostersPopup").
// For now only the popup itself: its contents come with its own feature.
#include "game/core/Popup.h"

class BuyBoostersPopup : public Ostrevan::Core::Popup {};
